'use strict';
// Turns a rule of the date-holidays data into one of the almanac's holiday rules, or tells why it
// cannot be expressed. The almanac knows four calendar-independent kinds of rule:
//   "TT.MM"          a fixed date
//   "n. WT im MM"    the n-th (1-4) or last ("L") weekday of a month
//   "WT nach TT.MM"  the first such weekday on or after a date (the date itself counts)
//   "Ostern +N"      an offset from Easter Sunday
// A weekday rule of date-holidays always names one weekday inside a span of seven days; it is
// expressible when that span starts on the same calendar day in common and in leap years.

const WEEKDAYS = ['sunday', 'monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday'];
const WT = ['So', 'Mo', 'Di', 'Mi', 'Do', 'Fr', 'Sa'];
const MONTHS = ['january', 'february', 'march', 'april', 'may', 'june', 'july', 'august',
  'september', 'october', 'november', 'december'];

// Year from which on a holiday counts as no longer kept when the data says "prior to" it. Fixed,
// so that the same data always gives the same table.
const REFERENCE_YEAR = 2026;
const MAX_EASTER_OFFSET = 99;

const DAY_MS = 86400000;
const dayNumber = (y, m, d) => Math.round(Date.UTC(y, m - 1, d) / DAY_MS);
function dateOf(n) {
  const t = new Date(n * DAY_MS);
  return { y: t.getUTCFullYear(), m: t.getUTCMonth() + 1, d: t.getUTCDate() };
}
const daysInMonth = (y, m) => new Date(Date.UTC(y, m, 0)).getUTCDate();
const two = (n) => String(n).padStart(2, '0');

const WD = '(sunday|monday|tuesday|wednesday|thursday|friday|saturday)';
const COUNT = '(?:(\\d+)(?:st|nd|rd|th) )?';

// Parses the date part; gives { date, rest } or { skip } (a reason why it is left out).
// date: { kind: 'fixed', m, d } | { kind: 'easter', offset } |
//       { kind: 'span', m, d, delta, weekday }  (weekday in [m-d + delta, m-d + delta + 6])
function parseDate(s) {
  let cap;
  if ((cap = /^(\d{4})-\d\d?-\d\d?/.exec(s))) return { skip: 'einmalig' };
  if ((cap = /^(\d\d)-(\d\d)/.exec(s))) {
    return { date: { kind: 'fixed', m: +cap[1], d: +cap[2] }, rest: s.slice(cap[0].length) };
  }
  if ((cap = /^easter(?: ([-+]?\d+))?/.exec(s))) {
    const offset = cap[1] === undefined ? 0 : parseInt(cap[1], 10);
    if (Math.abs(offset) > MAX_EASTER_OFFSET) return { skip: 'nicht ausdrückbar' };
    return { date: { kind: 'easter', offset }, rest: s.slice(cap[0].length) };
  }
  if (/^orthodox\b/.test(s)) return { skip: 'orthodoxes Ostern' };
  if (/^julian\b/.test(s)) return { skip: 'julianischer Kalender' };
  if (/^(chinese|korean|vietnamese|tibetan|mongolian|bhutanese)\b/.test(s)) return { skip: 'Mondkalender (ostasiatisch)' };
  if (/^bengali-revised\b/.test(s)) return { skip: 'bengalischer Kalender' };
  if (/^(march|june|september|december) (equinox|solstice)/.test(s)) return { skip: 'Sonnenwende/Tagundnachtgleiche' };
  if (/^\d+ (Muharram|Safar|Rabi|Jumada|Rajab|Shaban|Ramadan|Shawwal|Dhu)/i.test(s)) return { skip: 'islamischer Kalender' };
  if (/^\d+ (Nisan|Iyyar|Sivan|Tamuz|Av|Elul|Tishrei|Cheshvan|Kislev|Tevet|Shvat|Adar)/i.test(s)) return { skip: 'hebräischer Kalender' };
  if (/^\d+ (Farvardin|Ordibehesht|Khordad|Tir|Mordad|Shahrivar|Mehr|Aban|Azar|Dey|Bahman|Esfand)\b/i.test(s)) return { skip: 'persischer Kalender' };
  if ((cap = new RegExp(`^${COUNT}${WD} (before|after|in) `).exec(s))) {
    const n = cap[1] === undefined ? 1 : parseInt(cap[1], 10);
    const weekday = WEEKDAYS.indexOf(cap[2]);
    const dir = cap[3];
    const after = s.slice(cap[0].length);
    if (dir === 'in') {
      const mon = /^(January|February|March|April|May|June|July|August|September|October|November|December)/i.exec(after);
      if (!mon) return { skip: 'sonstige Regel' };
      if (n < 1 || n > 4) return { skip: 'nicht ausdrückbar' };
      return {
        date: { kind: 'span', m: MONTHS.indexOf(mon[1].toLowerCase()) + 1, d: 1, delta: 7 * (n - 1), weekday },
        rest: after.slice(mon[0].length),
      };
    }
    const mon = /^(january|february|march|april|may|june|july|august|september|october|november|december)\b/.exec(after);
    const inner = mon ? { date: { kind: 'fixed', m: MONTHS.indexOf(mon[1]) + 1, d: 1 }, rest: after.slice(mon[0].length) }
      : parseDate(after);
    if (inner.skip) return inner;
    const base = inner.date;
    if (base.kind === 'fixed') {
      const delta = dir === 'after' ? 7 * (n - 1) : -7 * n;
      return { date: { kind: 'span', m: base.m, d: base.d, delta, weekday }, rest: inner.rest };
    }
    if (base.kind === 'span') {
      // The base day's weekday is known, so the step to the wanted weekday is a constant.
      let step;
      if (dir === 'after') step = ((weekday - base.weekday + 7) % 7) + 7 * (n - 1);
      else step = -((((base.weekday - weekday + 7) % 7) || 7) + 7 * (n - 1));
      return { date: { kind: 'span', m: base.m, d: base.d, delta: base.delta + step, weekday }, rest: inner.rest };
    }
    // Easter is a Sunday, so a weekday before or after a day counted from it is a fixed offset too.
    const baseWeekday = ((base.offset % 7) + 7) % 7;
    let step;
    if (dir === 'after') step = ((weekday - baseWeekday + 7) % 7) + 7 * (n - 1);
    else step = -((((baseWeekday - weekday + 7) % 7) || 7) + 7 * (n - 1));
    const offset = base.offset + step;
    if (Math.abs(offset) > MAX_EASTER_OFFSET) return { skip: 'nicht ausdrückbar' };
    return { date: { kind: 'easter', offset }, rest: inner.rest };
  }
  return { skip: 'sonstige Regel' };
}

// Reads the modifiers after the date; gives { substitute, moved } or { skip }. A holiday the
// data moves off a weekend ("if sunday then next monday", without "and") is kept at its own
// date: the almanac's rules cannot move a day, and its own date is the one people name.
function parseModifiers(rest) {
  let s = rest.replace(/\s*#\d+\s*$/, '');
  let substitute = false;
  let moved = false;
  const WDS = `${WD}(?:,\\s?${WD})*`;
  while (s.length) {
    let cap;
    if ((cap = /^\s+/.exec(s))) { s = s.slice(cap[0].length); continue; }
    if ((cap = /^t?\d\d?:\d\d/.exec(s))) { s = s.slice(cap[0].length); continue; }
    // A different starting hour on some weekdays leaves the day alone.
    if ((cap = new RegExp(`^if ${WDS} then \\d\\d?:\\d\\d`).exec(s))) { s = s.slice(cap[0].length); continue; }
    if ((cap = new RegExp(`^and if ${WDS} then (next|previous) ${WD}`).exec(s))) {
      substitute = true;
      s = s.slice(cap[0].length);
      // Further "if ... then" parts belong to the same substitute day.
      let more;
      while ((more = new RegExp(`^\\s*if ${WDS} then (next|previous) ${WD}`).exec(s))) s = s.slice(more[0].length);
      continue;
    }
    if ((cap = new RegExp(`^if ${WDS} then (next|previous) ${WD}`).exec(s))) {
      moved = true;
      s = s.slice(cap[0].length);
      let more;
      while ((more = new RegExp(`^\\s*if ${WDS} then (next|previous) ${WD}`).exec(s))) s = s.slice(more[0].length);
      continue;
    }
    // As in date-holidays, "since ... and" takes the "and" along: a following "if" moves the day.
    if ((cap = /^since 0*\d{1,4}(-\d\d?(-\d\d?)?)?( and\b)?/.exec(s))) { s = s.slice(cap[0].length); continue; }
    if ((cap = /^and\b/.exec(s))) { s = s.slice(cap[0].length); continue; }
    if ((cap = /^prior to 0*(\d{1,4})(-\d\d?(-\d\d?)?)?/.exec(s))) {
      if (parseInt(cap[1], 10) <= REFERENCE_YEAR) return { skip: 'nicht mehr begangen' };
      s = s.slice(cap[0].length);
      continue;
    }
    if ((cap = /^p(?:(\d+)d)?(?:t(?:(\d+)h)?(?:(\d+)m)?)?/.exec(s)) && cap[0].length > 1) {
      // A duration of up to one day still names one day.
      const hours = 24 * (cap[1] ? +cap[1] : 0) + (cap[2] ? +cap[2] : 0) + (cap[3] ? +cap[3] / 60 : 0);
      if (hours > 24) return { skip: 'mehrtägig' };
      s = s.slice(cap[0].length);
      continue;
    }
    if (/^(in (even|odd|leap|non-leap) years|every \d+ years?)/.test(s)) return { skip: 'nicht jedes Jahr' };
    if (/^(not )?on /.test(s)) return { skip: 'nur an bestimmten Wochentagen' };
    if (/^(if )?is .*holiday/.test(s)) return { skip: 'abhängig von anderen Feiertagen' };
    return { skip: 'sonstige Regel' };
  }
  return { substitute, moved };
}

// The almanac rule of a span: where it starts in a common year and in a leap year must agree,
// except for the last seven days of a month, which the last-weekday rule covers.
function spanRule(span) {
  const starts = [2023, 2024].map((y) => dateOf(dayNumber(y, span.m, span.d) + span.delta));
  const wt = WT[span.weekday];
  const lastWeek = starts.every((st) => st.d === daysInMonth(st.y, st.m) - 6);
  if (lastWeek && starts[0].m === starts[1].m) return `L. ${wt} im ${two(starts[0].m)}`;
  if (starts[0].m !== starts[1].m || starts[0].d !== starts[1].d) return null;
  const { m, d } = starts[0];
  if ((d - 1) % 7 === 0 && d <= 22) return `${(d - 1) / 7 + 1}. ${wt} im ${two(m)}`;
  return `${wt} nach ${two(d)}.${two(m)}`;
}

// Rule of date-holidays -> { regel, typ, substitute, moved } or { skip }.
function convertRule(rule) {
  const text = rule.trim().toLowerCase().replace(/\s+/g, ' ');
  if (/^substitutes\b/.test(text)) return { skip: 'nur Ersatztag' };
  const parsed = parseDate(text);
  if (parsed.skip) return { skip: parsed.skip };
  const mods = parseModifiers(parsed.rest);
  if (mods.skip) return { skip: mods.skip };
  const dt = parsed.date;
  let regel;
  let typ;
  if (dt.kind === 'fixed') {
    if (dt.m < 1 || dt.m > 12 || dt.d < 1 || dt.d > daysInMonth(2024, dt.m)) return { skip: 'sonstige Regel' };
    regel = `${two(dt.d)}.${two(dt.m)}`;
    typ = 1;
  } else if (dt.kind === 'easter') {
    regel = `Ostern ${dt.offset < 0 ? '-' : '+'}${Math.abs(dt.offset)}`;
    typ = 4;
  } else {
    regel = spanRule(dt);
    if (!regel) return { skip: 'nicht ausdrückbar' };
    typ = regel.includes(' im ') ? 2 : 3;
  }
  return { regel, typ, substitute: mods.substitute, moved: mods.moved };
}

module.exports = { convertRule, REFERENCE_YEAR, WT, dayNumber, dateOf, daysInMonth };
