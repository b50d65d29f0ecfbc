#!/usr/bin/env node
'use strict';
// Persons and events from the German files of Debian's calendar package ->
// personen-debian.tsv, ereignisse-debian.tsv, orte-debian.tsv.
// Usage: kalender.js OUTDIR TEAM_DATA_DIR [CALENDAR_DIR]
const fs = require('fs');
const path = require('path');
const { storable, foldKey } = require('./lib/text');
const { writeTable, readTable, tableFiles } = require('./lib/tsv');

const DEFAULT_DIR = '/usr/share/calendar/de_DE';

// What each file is about decides the profession of the persons it names; the few persons that
// do not share their file's subject are listed by surname.
const FILES = {
  'calendar.musik': { beruf: 'Komponist', gruppen: 'Kultur' },
  'calendar.literatur': { beruf: 'Schriftsteller', gruppen: 'Kultur' },
  'calendar.wissenschaft': { beruf: null, gruppen: 'Wissenschaft' },
  'calendar.geschichte': { beruf: null, gruppen: 'Politik', eventsOnly: true },
};
const BERUF_BY_SURNAME = {
  Kant: ['Philosoph'], Hegel: ['Philosoph'], Grimm: ['Sprachforscher', 'Märchensammler'],
  Hendrix: ['Rockmusiker'], Zuse: ['Ingenieur', 'Erfinder'],
};
// Surnames of more than one word.
const SURNAMES = ['Mendelssohn Bartholdy'];

// Event groups by what the text names; the file's subject where nothing matches.
const EVENT_GROUPS = [
  [/Eisenbahn|Kanal|Satellit|Sputnik|Mann im All/, 'Technik'],
  [/Atombomben|GAU\b|Tschernobyl|Reichstagsbrand/, 'Unglueck'],
  [/Konzil|Vatikan|Dogma|Konkordat/, 'Kirche'],
  [/olympischen Spiele/, 'Sport'],
  [/Zeitung|tageszeitung/, 'Kultur'],
];
// Slips of the source that would show as such: spelling, and one date given as day/month.
const TEXT_FIXES = [
  [/zwisch Rußland/, 'zwischen Rußland'], [/Begin der Korea-Krieges/, 'Beginn des Korea-Krieges'],
  [/Auflösung der Landes/, 'Auflösung des Landes'], [/Gründung der Warschauer Paktes/, 'Gründung des Warschauer Paktes'],
  [/Großbritaniens/, 'Großbritanniens'], [/in Leben gerufen/, 'ins Leben gerufen'], [/\s*:-\)/, ''],
];
const DATE_FIXES = [
  [/^Eröffnung der olympischen Spiele in Berlin/, { m: 8, d: 1 }],
  [/^Volksabstimmung in Oberschlesien/, { m: 3, d: 20 }], // held on Sunday, 20 March 1921
];
// Entries dated a day off that the team's tables hold on the right day in other words.
const DROPPED = [/^Gründung des Rheinbundes/]; // the Rheinbundakte was signed on 12.07.1806
// A birth or a death ("Mussolini geboren.") belongs to the person, not to the events.
const BIRTH_OR_DEATH = /\s(geboren|gestorben)\.$/;

// Two wordings name the same thing when they share a long word, compared by its first letters
// so that "Rheinbundes" meets "Rheinbundakte"; a few long words say nothing of the event.
const WORD_PREFIX = 7;
const GENERIC = new Set(['GRUNDUN', 'DEUTSCH', 'VERABSC', 'ZWISCHE', 'WAHREND', 'OFFIZIE', 'ERSTMAL', 'UNTERZE']);
function eventWords(text) {
  return new Set(foldKey(text).split(/[^A-Z]+/).filter((w) => w.length >= WORD_PREFIX)
    .map((w) => w.slice(0, WORD_PREFIX)).filter((w) => !GENERIC.has(w)));
}
// "dd.mm.yyyy" moved by some days, in the same form.
function shiftDate(datum, days) {
  const [d, m, y] = datum.split('.').map(Number);
  const t = new Date(0);
  t.setUTCFullYear(y, m - 1, d + days); // Date.UTC would take years below 100 as 19xx
  return `${two(t.getUTCDate())}.${two(t.getUTCMonth() + 1)}.${String(t.getUTCFullYear()).padStart(4, '0')}`;
}

const two = (n) => String(n).padStart(2, '0');

// Dated entries of one file: { m, d, text } with continuation lines joined.
function readEntries(text) {
  const entries = [];
  let inComment = false;
  for (const raw of text.split('\n')) {
    const line = raw.replace(/\r$/, '');
    if (inComment) { if (line.includes('*/')) inComment = false; continue; }
    if (/^\s*\/\*/.test(line)) { if (!line.includes('*/')) inComment = true; continue; }
    if (/^#|^LANG=/.test(line) || line.trim() === '') continue;
    let cap;
    if ((cap = /^(\d\d)\/(\d\d)\s+(.*)$/.exec(line))) {
      entries.push({ m: +cap[1], d: +cap[2], text: cap[3].trim() });
    } else if (/^\s/.test(line) && entries.length && !/^\d/.test(line.trim())) {
      // A continuation belongs to the last dated line only if that line had a date.
      entries[entries.length - 1].text += ` ${line.trim()}`;
    } else {
      entries.push({ m: 0, d: 0, text: line.trim() }); // month-only or rule lines, never used
    }
  }
  return entries.filter((e) => e.m >= 1 && e.m <= 12 && e.d >= 1 && e.d <= 31);
}

// "Georg Friedrich Händel in Halle an der Saale geboren, 1685" and the like.
const PERSON = /^(.+?)(?: in (.+?))? (geboren|gestorben)(?: in (.+?))?,\s*(\d{4})$/;

function storedName(full) {
  const clean = full.replace(/^\([^)]*\)\s*/, '').trim();
  for (const s of SURNAMES) {
    if (clean.endsWith(` ${s}`)) return { name: `${s}, ${clean.slice(0, -s.length - 1)}`, surname: s };
  }
  const words = clean.split(' ');
  if (words.length < 2) return { name: null, surname: clean };
  const surname = words[words.length - 1];
  return { name: `${surname}, ${words.slice(0, -1).join(' ')}`, surname };
}

function eventText(text) {
  let t = text;
  for (const [re, by] of TEXT_FIXES) t = t.replace(re, by);
  t = t.replace(/(,\s*|\s+)(\d{4})$/, '').trim();
  if (!/[.!?]$/.test(t)) t += '.';
  return t;
}

function build(calendarDir, teamDir) {
  const persons = new Map(); // stored name -> person
  const bySurname = new Map();
  const pending = []; // surname-only mentions, resolved after all full names are known
  const events = [];
  const stats = { personen: 0, ereignisse: 0, ohneVorname: 0, ohneBeruf: 0, team: 0, ohneJahr: 0, lebensdaten: 0 };
  for (const file of Object.keys(FILES)) {
    const subject = FILES[file];
    const full = path.join(calendarDir, file);
    if (!fs.existsSync(full)) throw new Error(`${full} is missing: install the Debian package calendar`);
    for (const e of readEntries(fs.readFileSync(full, 'utf8'))) {
      const cap = subject.eventsOnly ? null : PERSON.exec(e.text);
      if (cap) {
        const year = +cap[5];
        const place = cap[2] || cap[4] || '';
        const { name, surname } = storedName(cap[1]);
        const fact = { kind: cap[3], date: `${two(e.d)}.${two(e.m)}.${year}`, place: place.trim(), surname, file };
        if (!name) { pending.push(fact); continue; }
        if (!persons.has(name)) persons.set(name, { name, surname, file, geboren: '', gestorben: '', geburtsort: '', sterbeort: '' });
        const p = persons.get(name);
        bySurname.set(surname, p);
        if (fact.kind === 'geboren') { p.geboren = fact.date; p.geburtsort = fact.place; } else { p.gestorben = fact.date; p.sterbeort = fact.place; }
        continue;
      }
      const year = /(\d{4})$/.exec(e.text);
      if (!year) { stats.ohneJahr++; continue; }
      let { m, d } = e;
      for (const [re, fix] of DATE_FIXES) if (re.test(e.text)) ({ m, d } = fix);
      let gruppen = subject.gruppen;
      for (const [re, g] of EVENT_GROUPS) if (re.test(e.text)) { gruppen = g; break; }
      // Quotation marks as German typesetting has them (storable() makes every quote plain).
      const plain = storable(eventText(e.text));
      const text = plain && plain.replace(/"([^"]+)"/g, '»$1«');
      if (!text || text.length > 230) continue;
      if (BIRTH_OR_DEATH.test(text)) { stats.lebensdaten++; continue; }
      if (DROPPED.some((re) => re.test(text))) continue;
      events.push({ datum: `${two(d)}.${two(m)}.${year[1]}`, gruppen, text });
    }
  }
  for (const fact of pending) {
    const p = bySurname.get(fact.surname);
    if (!p) { stats.ohneVorname++; continue; }
    if (fact.kind === 'geboren' && !p.geboren) { p.geboren = fact.date; p.geburtsort = fact.place; }
    if (fact.kind === 'gestorben' && !p.gestorben) { p.gestorben = fact.date; p.sterbeort = fact.place; }
  }

  // The team's own tables win: no imported person or event that they already hold.
  // A person is matched by name, or by surname and birth date where the spelling of a first name
  // differs (Jacob/Jakob Grimm).
  const teamNames = new Set();
  const teamBirths = new Set();
  for (const f of tableFiles(teamDir, 'personen')) {
    for (const r of readTable(f)) {
      teamNames.add(foldKey(r.name || ''));
      if (r.geboren) teamBirths.add(`${foldKey((r.name || '').split(',')[0])}\t${r.geboren}`);
    }
  }
  // An event is matched by its full date: the team's wording of the same event differs from the
  // calendar's, and the day view must not show it twice. A day before or after, it is matched
  // when both wordings name the same thing: the calendar's dates are sometimes a day off.
  const teamEventDates = new Set();
  const teamEventWords = new Map(); // date -> word sets of the team's events on that day
  for (const f of tableFiles(teamDir, 'ereignisse')) {
    for (const r of readTable(f)) {
      teamEventDates.add(r.datum);
      if (!teamEventWords.has(r.datum)) teamEventWords.set(r.datum, []);
      teamEventWords.get(r.datum).push(eventWords(r.text || ''));
    }
  }
  const nearTeamEvent = (e) => {
    const words = eventWords(e.text);
    return [-1, 1].some((off) => (teamEventWords.get(shiftDate(e.datum, off)) || [])
      .some((team) => [...words].some((w) => team.has(w))));
  };

  const berufFiles = tableFiles(teamDir, 'berufe');
  const knownBerufe = berufFiles.length ? new Set(berufFiles.flatMap((f) => readTable(f).map((r) => r.beruf))) : null;
  const personRows = [];
  const places = new Set();
  for (const p of persons.values()) {
    // Only professions the team's table knows; the compiler refuses any other.
    const berufe = (BERUF_BY_SURNAME[p.surname] || (FILES[p.file].beruf ? [FILES[p.file].beruf] : []))
      .filter((b) => knownBerufe === null || knownBerufe.has(b));
    if (berufe.length === 0) { stats.ohneBeruf++; continue; }
    if (teamNames.has(foldKey(p.name))) { stats.team++; continue; }
    if (p.geboren && teamBirths.has(`${foldKey(p.surname)}\t${p.geboren}`)) { stats.team++; continue; }
    const name = storable(p.name);
    if (!name || name.length > 31) continue;
    for (const o of [p.geburtsort, p.sterbeort]) if (o) places.add(o);
    personRows.push({
      name, geboren: p.geboren, gestorben: p.gestorben, geburtsort: p.geburtsort, sterbeort: p.sterbeort,
      beruf1: berufe[0], beruf2: berufe[1] || '', bemerkung: '',
    });
  }
  const eventRows = [];
  const seen = new Set();
  for (const e of events) {
    const key = `${e.datum}\t${foldKey(e.text)}`;
    if (seen.has(key)) continue;
    seen.add(key);
    if (teamEventDates.has(e.datum) || nearTeamEvent(e)) { stats.team++; continue; }
    eventRows.push(e);
  }
  stats.personen = personRows.length;
  stats.ereignisse = eventRows.length;
  return { personRows, eventRows, placeRows: [...places].map((ort) => ({ ort })), stats };
}

function main() {
  const [outDir, teamDir, calDir] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
  if (!outDir || !teamDir) { console.error('usage: kalender.js OUTDIR TEAM_DATA_DIR [CALENDAR_DIR]'); process.exit(2); }
  const { personRows, eventRows, placeRows, stats } = build(calDir || DEFAULT_DIR, teamDir);
  writeTable(path.join(outDir, 'personen-debian.tsv'),
    ['name', 'geboren', 'gestorben', 'geburtsort', 'sterbeort', 'nationalitaet1', 'nationalitaet2',
      'beruf1', 'beruf2', 'beruf3', 'bemerkung', 'ton', 'bilder', 'texte'], personRows);
  writeTable(path.join(outDir, 'ereignisse-debian.tsv'), ['datum', 'gruppen', 'text', 'ton', 'bilder', 'texte'], eventRows);
  writeTable(path.join(outDir, 'orte-debian.tsv'), ['ort'], placeRows);
  if (process.argv.includes('--stats')) console.log(JSON.stringify(stats, null, 1));
  else console.log(`kalender: ${stats.personen} persons, ${stats.ereignisse} events`);
}

if (require.main === module) {
  try { main(); } catch (e) { console.error(`kalender: ${e.message}`); process.exit(1); }
}
module.exports = { build, readEntries, storedName, eventText, shiftDate };
