#!/usr/bin/env node
'use strict';
// Compares the converted holidays with date-holidays itself, day by day: the days on which the
// program's day display lists a converted holiday (kalvoraw's day page, category "Feiertage",
// over the built data) must be the days date-holidays computes for the original rule (its
// substitute days aside), in both directions. Years in which date-holidays does not keep the
// holiday at all (not yet introduced, abolished, suspended) are not compared.
// Usage: check-feiertage.js [FIRST_YEAR LAST_YEAR] [--kalvoraw PATH] [--data DIR] [--verbose]
//        check-feiertage.js ... --rules   (the almanac rules evaluated here instead of by the program)
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const Holidays = require('date-holidays');
const { convertAll, loadHolidayData } = require('./feiertage');
const { compile } = require('./lib/almanac_rules');
const { dayNumber, dateOf } = require('./lib/holiday_rules');

const iso = (y, m, d) => `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
const groupKey = (land, fest) => `${land}\t${fest}`;

// Every type the data uses: date-holidays lists only its five types, and so would never show
// the two holidays whose type is misspelt ("observence", "Observance"), which the conversion
// takes as observances.
function typesOf(data) {
  const types = new Set();
  const add = (days) => { for (const d of Object.values(days || {})) if (d && d.type) types.add(d.type); };
  for (const c of Object.values(data.holidays)) {
    add(c.days);
    for (const st of Object.values(c.states || {})) add(st.days);
  }
  return [...types].sort();
}

// The days date-holidays gives each row, and the years in which it keeps the holiday.
function theirDates(rows, first, last, types) {
  const cache = new Map();
  const yearsOf = (key, make, year) => {
    if (!cache.has(key)) cache.set(key, { hd: make(), years: new Map() });
    const c = cache.get(key);
    if (!c.years.has(year)) {
      // date-holidays can fail on its own lunar calendars; such a year has no list.
      let list = null;
      try { list = c.hd.getHolidays(year); } catch (e) { list = null; }
      c.years.set(year, list);
    }
    return c.years.get(year);
  };
  const ruleAlone = (rule, year) => yearsOf(`rule ${rule}`, () => {
    const hd = new Holidays();
    hd.setHoliday(rule, { name: { en: 'x' }, type: 'public' });
    return hd;
  }, year);
  const failedCountries = new Set();
  const unreachableStates = new Set();
  const out = rows.map((row) => {
    const dates = new Set();
    const substitutes = new Set();
    const active = new Set();
    let failed = 0;
    for (let y = first; y <= last; y++) {
      let list = yearsOf(`${row.country}/${row.state || ''}`, () => new Holidays(row.country, row.state || undefined, { types }), y);
      // date-holidays looks a state up by its code in capitals; a state whose code in the data
      // is not (the islands of the Cook Islands: "Atiu") cannot be reached, so its holidays are
      // computed by their rule alone, without years of validity.
      if (row.corrected) {
        // A rule we corrected is compared with the corrected rule, not the data's entry.
        list = ruleAlone(row.rule, y);
      } else if (row.state && row.state !== row.state.toUpperCase()) {
        unreachableStates.add(`${row.country}.${row.state}`);
        list = ruleAlone(row.rule, y);
      } else if (list === null) {
        // The country's own calendar cannot be computed here: the rule alone, without the
        // entry's years of validity, stands in for it.
        failedCountries.add(row.country);
        list = ruleAlone(row.rule, y);
        if (list === null) { failed++; continue; }
      }
      // Where the data adds a substitute day, date-holidays mostly lists it under the same rule
      // without marking it; the holiday's own days are those of the rule without its "and if"
      // part. The conversion leaves the substitute days out.
      // A holiday the data moves off a weekend is kept at its own date: in a year the data keeps
      // it, its own days are the days to show, and a day it was moved to is left out.
      const ownRule = row.moved ? row.rule.split(/\s+(?:and\s+)?if\s+[a-z, ]+\s+then\s+(?:next|previous)\b/i)[0] : row.rule.split(/\s+and\s+if\b/i)[0];
      const own = row.substitute || row.moved ? new Set((ruleAlone(ownRule, y) || []).map((h) => h.date.slice(0, 10))) : null;
      let kept = false;
      for (const h of list) {
        if (h.rule !== row.rule) continue;
        const x = h.date.slice(0, 10);
        if (h.substitute || (own && !own.has(x))) substitutes.add(x);
        else dates.add(x);
        active.add(y);
        kept = true;
      }
      if (row.moved && kept) for (const x of own) dates.add(x);
    }
    for (const x of dates) substitutes.delete(x);
    return { dates, substitutes, active, uncomputable: failed === last - first + 1 };
  });
  return { perRow: out, failedCountries: [...failedCountries].sort(), unreachableStates: [...unreachableStates].sort() };
}

// The holidays of one line of `kalvoraw --json --rubrik 6`: a heading line (left column = the
// country), the feast's line, and for a rule other than a fixed date a line "(rule)".
function holidaysOfDayLine(line) {
  const day = JSON.parse(line);
  const lines = (day.categories && day.categories.Feiertage) || [];
  const entries = [];
  for (const l of lines) {
    if (l.left !== '') entries.push({ land: l.left, fest: null, rule: '' });
    else if (entries.length && entries[entries.length - 1].fest === null) entries[entries.length - 1].fest = l.text;
    else if (entries.length && /^\(.*\)$/.test(l.text)) entries[entries.length - 1].rule = l.text.slice(1, -1);
    else throw new Error(`${day.date}: unexpected holiday line ${JSON.stringify(l)}`);
  }
  return { date: day.date, entries };
}

// Starts the program's day page over the whole span, its output into a file, so that it runs
// while date-holidays computes; the promise gives the days shown per country and feast name.
function shownByProgram(first, last, kalvoraw, dataDir) {
  const args = ['--von', `01.01.${first}`, '--bis', `31.12.${last}`, '--json', '--rubrik', '6', '--breite', '1000'];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'check-feiertage-'));
  const file = path.join(dir, 'tage.jsonl');
  const fd = fs.openSync(file, 'w');
  const child = spawn(kalvoraw, args, { env: { ...process.env, KALVORA_DIR: dataDir }, stdio: ['ignore', fd, 'pipe'] });
  fs.closeSync(fd);
  let stderr = '';
  child.stderr.on('data', (b) => { stderr += b; });
  return new Promise((resolve, reject) => {
    child.on('error', (e) => reject(new Error(`${kalvoraw}: ${e.message}`)));
    child.on('close', (code) => {
      try {
        if (code !== 0) throw new Error(`${kalvoraw} ${args.join(' ')}: exit ${code}: ${stderr.trim()}`);
        resolve(shownOfDayLines(fs.readFileSync(file, 'utf8'), first, last));
      } catch (e) {
        reject(e);
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });
  });
}

function shownOfDayLines(text, first, last) {
  const shown = new Map();
  let days = 0;
  for (const line of text.split('\n')) {
    if (!line) continue;
    days++;
    const { date, entries } = holidaysOfDayLine(line);
    for (const e of entries) {
      const k = groupKey(e.land, e.fest);
      if (!shown.has(k)) shown.set(k, new Set());
      shown.get(k).add(date);
    }
  }
  const expectedDays = dayNumber(last, 12, 31) - dayNumber(first, 1, 1) + 1;
  if (days !== expectedDays) throw new Error(`the day page printed ${days} days, not ${expectedDays}`);
  return shown;
}

// The same, with the almanac rules evaluated by this file's own reading of them.
function shownByRules(rows, first, last) {
  const shown = new Map();
  for (let n = dayNumber(first, 1, 1); n <= dayNumber(last, 12, 31); n++) {
    const { y, m, d } = dateOf(n);
    for (const row of rows) {
      if (!row.applies) row.applies = compile(row.regel);
      if (!row.applies(y, m, d)) continue;
      const k = groupKey(row.land, row.fest);
      if (!shown.has(k)) shown.set(k, new Set());
      shown.get(k).add(iso(y, m, d));
    }
  }
  return shown;
}

// Rows with the same country and name are told apart on the day display only by their rule
// line, so they are compared together: the union of their days, in the years that every one
// of them is kept by date-holidays.
function compare(rows, theirs, shown, first, last) {
  const groups = new Map();
  rows.forEach((row, i) => {
    const k = groupKey(row.land, row.fest);
    if (!groups.has(k)) groups.set(k, []);
    groups.get(k).push(i);
  });
  const result = {
    rows: rows.length, groups: groups.size, groupsAgree: 0, groupsDiffer: 0,
    neverKept: 0, notCheckable: 0,
    datesCompared: 0, datesAgree: 0, onlyShown: 0, onlyDateHolidays: 0,
    substitutesLeftOut: 0, shownNotCompared: 0, shownNotImported: 0, differences: [], notCompared: [],
  };
  const yearOf = (x) => +x.slice(0, 4);
  for (const [k, members] of groups) {
    const their = new Set();
    const substitutes = new Set();
    let active = null;
    for (const i of members) {
      for (const x of theirs[i].dates) their.add(x);
      for (const x of theirs[i].substitutes) substitutes.add(x);
      active = active === null ? new Set(theirs[i].active) : new Set([...active].filter((y) => theirs[i].active.has(y)));
    }
    const ours = shown.get(k) || new Set();
    if (active.size === 0) {
      if (members.every((i) => theirs[i].uncomputable)) result.notCheckable++; else result.neverKept++;
      result.shownNotCompared += ours.size;
      result.notCompared.push({ land: rows[members[0]].land, fest: rows[members[0]].fest, shownDays: ours.size, yearsKept: '' });
      continue;
    }
    // A day of the last days of December may belong to the next year's holiday (a span across
    // New Year); when that next year is not compared, neither is the day.
    const compared = (x) => yearOf(x) <= last && active.has(yearOf(x)) && !(x.slice(5) > '12-24' && !active.has(yearOf(x) + 1));
    for (const x of their) substitutes.delete(x);
    for (const x of substitutes) if (compared(x) && !ours.has(x)) result.substitutesLeftOut++;
    const all = new Set([...their, ...ours]);
    const before = result.shownNotCompared;
    const missing = [];
    const extra = [];
    for (const x of all) {
      if (!compared(x)) { if (ours.has(x)) result.shownNotCompared++; continue; }
      result.datesCompared++;
      if (ours.has(x) && their.has(x)) result.datesAgree++;
      else if (ours.has(x)) extra.push(x);
      else missing.push(x);
    }
    if (result.shownNotCompared > before) {
      const kept = [...active].filter((y) => y <= last).sort((a, b) => a - b);
      result.notCompared.push({ land: rows[members[0]].land, fest: rows[members[0]].fest, shownDays: result.shownNotCompared - before, yearsKept: `${kept.length}: ${kept[0]}-${kept[kept.length - 1]}` });
    }
    result.onlyShown += extra.length;
    result.onlyDateHolidays += missing.length;
    if (missing.length === 0 && extra.length === 0) { result.groupsAgree++; continue; }
    result.groupsDiffer++;
    result.differences.push({
      land: rows[members[0]].land, fest: rows[members[0]].fest,
      regel: members.map((i) => rows[i].regel), rule: members.map((i) => rows[i].rule),
      onlyShown: extra.sort().slice(0, 3), onlyDateHolidays: missing.sort().slice(0, 3),
    });
  }
  const imported = new Set(groups.keys());
  const unknown = [...shown.keys()].filter((k) => !imported.has(k));
  for (const k of unknown) result.shownNotImported += shown.get(k).size;
  result.entriesNotImported = unknown.slice(0, 20).map((k) => k.replace('\t', ' / '));
  return result;
}

async function check(first, last, options = {}) {
  const data = loadHolidayData();
  const all = convertAll(data).rows;
  const rows = options.countries ? all.filter((r) => options.countries.includes(r.country)) : all;
  const program = options.rules ? null : shownByProgram(first, last, options.kalvoraw, options.dataDir);
  // One year more, so that the last days of December can be told apart from the next year's.
  const theirs = theirDates(rows, first, last + 1, typesOf(data));
  const shown = program ? await program : shownByRules(rows, first, last);
  const result = compare(rows, theirs.perRow, shown, first, last);
  result.span = `${first}-${last}`;
  result.failedCountries = theirs.failedCountries;
  result.unreachableStates = theirs.unreachableStates;
  result.notCompared.sort((a, b) => b.shownDays - a.shownDays);
  if (!options.verbose) {
    result.differences = result.differences.slice(0, 20);
    result.notCompared = result.notCompared.slice(0, 20);
  }
  return result;
}

async function main() {
  const argv = process.argv.slice(2);
  const valueOf = (name, fallback) => {
    const i = argv.indexOf(name);
    return i >= 0 && i + 1 < argv.length ? argv.splice(i, 2)[1] : fallback;
  };
  const root = path.join(__dirname, '..', '..');
  const kalvoraw = path.resolve(valueOf('--kalvoraw', path.join(root, 'build', 'kalvoraw')));
  const dataDir = path.resolve(valueOf('--data', path.join(root, 'build', 'data')));
  const nums = argv.filter((a) => /^\d+$/.test(a)).map(Number);
  const [first, last] = nums.length === 2 ? nums : [1990, 2030];
  const r = await check(first, last, { kalvoraw, dataDir, rules: argv.includes('--rules'), verbose: argv.includes('--verbose') });
  console.log(JSON.stringify(r, null, 1));
  process.exitCode = r.groupsDiffer === 0 ? 0 : 1;
}

if (require.main === module) {
  main().catch((e) => { console.error(`check-feiertage: ${e.message}`); process.exit(2); });
}
module.exports = { check, compare, holidaysOfDayLine };
