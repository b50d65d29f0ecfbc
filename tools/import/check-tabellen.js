#!/usr/bin/env node
'use strict';
// The almanac's tables against what the almanac promises its readers: counts, the spread over
// the days of the year, the share of women, duplicates, and rows that break the writing rules.
// Reads the team's tables (data/) and the imported ones (build/data-src/) as kalvora-mkdata
// does. Usage:
//   check-tabellen.js [--data DIR] [--src DIR] [--strict] [--verbose] [--json]
// Without --strict only the rules fail (exit 1): duplicates, sayings missing on a day, coarse
// words, chat nicknames as sources. With --strict every promise of PROMISES fails as well;
// `make check-data` runs the first, `make check-almanac` the second.
const fs = require('fs');
const path = require('path');
const { readTable, tableFiles } = require('./lib/tsv');

// What the full almanac promises. The figures are targets of the content plan; until the
// tables reach them `make check-almanac` fails and says which.
const PROMISES = {
  persons: 6900,
  events: 7200,
  patrons: 2200,
  nameForms: 7400,
  womenShare: 0.25,
  personsPerGroup: 150,
  birthsPerDay: 8,
  deathsPerDay: 6,
  eventsPerDay: 10,
  distinctSayingsPerKind: 366, // Bauernregeln and Bibel, the kinds the team writes
  sayingsPerAuthor: 3,
};
const TEAM_KINDS = ['5', '6'];

// First names common in Germany, Austria and Switzerland today (births of the last sixty
// years); each must reach a name-day patron or a name form.
const COMMON_NAMES = {
  w: ['Anna', 'Andrea', 'Angelika', 'Anja', 'Barbara', 'Birgit', 'Brigitte', 'Carina', 'Christina', 'Christine', 'Claudia',
    'Daniela', 'Doris', 'Elke', 'Emilia', 'Emma', 'Eva', 'Franziska', 'Gabriele', 'Hannah', 'Heike', 'Ines', 'Jana', 'Jasmin',
    'Jessica', 'Johanna', 'Julia', 'Jutta', 'Karin', 'Katharina', 'Kathrin', 'Katja', 'Kerstin', 'Laura', 'Lea', 'Lena', 'Lisa',
    'Manuela', 'Maria', 'Marion', 'Martina', 'Melanie', 'Mia', 'Michaela', 'Monika', 'Nadine', 'Nicole', 'Petra', 'Renate',
    'Sabine', 'Sandra', 'Sarah', 'Silke', 'Simone', 'Sofia', 'Sonja', 'Stefanie', 'Susanne', 'Tanja', 'Ursula', 'Vanessa',
    'Verena'],
  m: ['Alexander', 'Andreas', 'Benjamin', 'Bernd', 'Christian', 'Daniel', 'David', 'Dennis', 'Dieter', 'Dominik', 'Elias',
    'Felix', 'Florian', 'Frank', 'Jan', 'Jens', 'Jonas', 'Jörg', 'Jürgen', 'Kai', 'Karl', 'Klaus', 'Leon', 'Luca', 'Lukas',
    'Manfred', 'Marco', 'Marcel', 'Mario', 'Markus', 'Martin', 'Matthias', 'Maximilian', 'Michael', 'Noah', 'Oliver', 'Patrick',
    'Paul', 'Peter', 'Philipp', 'Ralf', 'René', 'Robert', 'Rudolf', 'Sascha', 'Sebastian', 'Simon', 'Stefan', 'Sven', 'Thomas',
    'Thorsten', 'Tim', 'Tobias', 'Torsten', 'Uwe', 'Werner', 'Wolfgang'],
};

const COARSE = /[aä]rsch|schei(ß|ss)|fick|kotz|furz|pisse|titten|porno|wichs|hure|nutte|neger|kack/i;
const CHAT_SOURCE = /#|\bin de\.|Newsgroup/;

const DAYS_BEFORE = [0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335];
const dayIndex = (day, month) => DAYS_BEFORE[month - 1] + day - 1;
const leapShare = (perDay) => Math.ceil(perDay / 4);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fold = (s) => s.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().replace(/\s+/g, '');

function readAll(dirs, base) {
  return dirs.flatMap((dir) => tableFiles(dir, base).flatMap((f) => readTable(f).map((r) => ({ ...r, file: path.basename(f) }))));
}

// Per day of a leap year: how many dates fall on it; dates "TT.MM.JJJJ" with day 00 count nowhere.
function spread(dates) {
  const days = new Array(366).fill(0);
  for (const d of dates) {
    const m = /^(\d\d)\.(\d\d)/.exec(d || '');
    if (!m || m[1] === '00' || m[2] === '00') continue;
    days[dayIndex(Number(m[1]), Number(m[2]))]++;
  }
  // 29 February comes once in four years, and so do its births, deaths and events: it is held to a
  // quarter of the daily minimum (rounded up) and left out of the minimum of the other days.
  const LEAP_DAY = dayIndex(29, 2);
  const ordinary = days.filter((_, i) => i !== LEAP_DAY);
  return { min: Math.min(...ordinary), leapDay: days[LEAP_DAY], median: median(days), emptyDays: days.filter((n) => n === 0).length, thinDays: (k) => ordinary.filter((n) => n < k).length };
}

function duplicates(rows, key) {
  const seen = new Map();
  const dups = [];
  for (const r of rows) {
    const k = key(r);
    if (seen.has(k)) dups.push(`${r.file}: ${k.replace(/\t/g, ' | ')}`);
    else seen.set(k, r);
  }
  return dups;
}

function isWoman(p) {
  const feminineNation = (n) => /e$/.test(n || '');
  const feminineJob = (j) => /(in|frau)$/.test(j || '');
  return feminineNation(p.nationalitaet1) || feminineNation(p.nationalitaet2) || feminineJob(p.beruf1);
}

function checkTables(dataDir, srcDir) {
  const dirs = [dataDir, srcDir].filter((d) => d && fs.existsSync(d));
  const report = { tables: {}, rules: [], promises: [] };
  const rule = (table, what, rows) => { if (rows.length) report.rules.push({ table, what, count: rows.length, rows }); };
  const promise = (table, what, have, want, met) => report.promises.push({ table, what, have, want, met });

  // Persons.
  const groupsOf = new Map(readAll(dirs, 'berufe').map((b) => [b.beruf, b.gruppen.split(',')]));
  const persons = readAll(dirs, 'personen');
  const women = persons.filter(isWoman).length;
  const byGroup = {};
  for (const p of persons) {
    const groups = new Set([p.beruf1, p.beruf2, p.beruf3].filter(Boolean).flatMap((b) => groupsOf.get(b) || []));
    for (const g of groups) byGroup[g] = (byGroup[g] || 0) + 1;
  }
  const yearOf = (d) => Number((/(\d{4})$/.exec(d || '') || [])[1] || 0);
  const before1500 = persons.filter((p) => { const y = yearOf(p.geboren) || yearOf(p.gestorben); return y && y < 1500; }).length;
  const births = spread(persons.map((p) => p.geboren));
  const deaths = spread(persons.map((p) => p.gestorben));
  report.tables.persons = { rows: persons.length, women, womenShare: +(women / persons.length).toFixed(3), before1500, byGroup, births: { min: births.min, median: births.median }, deaths: { min: deaths.min, median: deaths.median } };
  // The same words of the name in any order ("Siena, Katharina von" and "Katharina von Siena")
  // and the same birth date, or death date where the birth is unknown.
  const nameWords = (n) => n.replace(/,/g, ' ').split(/\s+/).filter(Boolean).map(fold).sort().join(' ');
  rule('persons', 'the same person twice (name and birth date)', duplicates(persons, (p) => `${nameWords(p.name)}\t${p.geboren || p.gestorben}`));
  rule('persons', 'remark only repeats the profession', persons.filter((p) => p.bemerkung && [p.beruf1, p.beruf2, p.beruf3].some((b) => b && fold(b) === fold(p.bemerkung))).map((p) => `${p.file}: ${p.name}`));
  rule('persons', 'title in the name', persons.filter((p) => /^(Deutscher |Römischer )?(Kaiser|König|Königin|Papst|Zar|Sultan|Fürst|Herzog|Graf|Prinz)\b[^,]*$/.test(p.name)).map((p) => `${p.file}: ${p.name}`));
  promise('persons', 'rows', persons.length, PROMISES.persons, persons.length >= PROMISES.persons);
  promise('persons', 'share of women', +(women / persons.length).toFixed(3), PROMISES.womenShare, women / persons.length >= PROMISES.womenShare);
  for (const g of [...groupsOf.values()].flat().filter((g, i, a) => a.indexOf(g) === i).sort()) {
    promise('persons', `group ${g}`, byGroup[g] || 0, PROMISES.personsPerGroup, (byGroup[g] || 0) >= PROMISES.personsPerGroup);
  }
  promise('persons', 'births on the thinnest day', births.min, PROMISES.birthsPerDay, births.min >= PROMISES.birthsPerDay);
  promise('persons', 'deaths on the thinnest day', deaths.min, PROMISES.deathsPerDay, deaths.min >= PROMISES.deathsPerDay);
  promise('persons', 'births on 29 February', births.leapDay, leapShare(PROMISES.birthsPerDay), births.leapDay >= leapShare(PROMISES.birthsPerDay));
  promise('persons', 'deaths on 29 February', deaths.leapDay, leapShare(PROMISES.deathsPerDay), deaths.leapDay >= leapShare(PROMISES.deathsPerDay));
  const straightQuotes = persons.filter((p) => /"/.test(p.bemerkung || ''));
  promise('persons', 'remarks with plain quotes instead of »…«', straightQuotes.length, 0, straightQuotes.length === 0);

  // Events.
  const events = readAll(dirs, 'ereignisse');
  const ev = spread(events.map((e) => e.datum));
  report.tables.events = { rows: events.length, perDay: { min: ev.min, median: ev.median } };
  rule('events', 'the same event twice (date and text)', duplicates(events, (e) => `${e.datum}\t${e.text}`));
  promise('events', 'rows', events.length, PROMISES.events, events.length >= PROMISES.events);
  promise('events', 'events on the thinnest day', ev.min, PROMISES.eventsPerDay, ev.min >= PROMISES.eventsPerDay);
  promise('events', 'events on 29 February', ev.leapDay, leapShare(PROMISES.eventsPerDay), ev.leapDay >= leapShare(PROMISES.eventsPerDay));
  const evQuotes = events.filter((e) => /"/.test(e.text || ''));
  promise('events', 'texts with plain quotes instead of »…«', evQuotes.length, 0, evQuotes.length === 0);

  // Name-day patrons and name forms.
  const patrons = readAll(dirs, 'namenstage');
  const forms = readAll(dirs, 'namensformen');
  const pd = spread(patrons.map((p) => `${p.tag}.2000`));
  const women_ = patrons.filter((p) => p.geschlecht === 'w').length;
  report.tables.patrons = { rows: patrons.length, women: women_, perDay: { min: pd.min, median: pd.median } };
  report.tables.nameForms = { rows: forms.length };
  rule('patrons', 'the same patron twice (day, sex, name and description)', duplicates(patrons, (p) => `${p.tag}\t${p.geschlecht}\t${p.name}\t${p.beschreibung}`));
  rule('patrons', 'a day of the leap year without a patron', pd.emptyDays ? [`${pd.emptyDays} days`] : []);
  rule('nameForms', 'the same link twice', duplicates(forms, (f) => `${f.geschlecht}\t${f.name}\t${f.form}`));
  promise('patrons', 'rows', patrons.length, PROMISES.patrons, patrons.length >= PROMISES.patrons);
  promise('nameForms', 'rows', forms.length, PROMISES.nameForms, forms.length >= PROMISES.nameForms);
  const known = new Set([...patrons, ...forms].map((r) => `${r.geschlecht}\t${r.name}`));
  const unreached = Object.entries(COMMON_NAMES).flatMap(([g, names]) => names.filter((n) => !known.has(`${g}\t${n}`)));
  report.tables.nameForms.commonNamesUnreached = unreached;
  promise('nameForms', 'common first names without patron or name form', unreached.length, 0, unreached.length === 0);

  // Sayings.
  const sayings = readAll(dirs, 'sprueche');
  const kinds = {};
  for (const s of sayings) (kinds[s.typ] = kinds[s.typ] || []).push(s);
  report.tables.sayings = {};
  for (let t = 0; t <= 8; t++) {
    const rows = kinds[String(t)] || [];
    const days = new Set(rows.map((r) => r.tag));
    const authors = {};
    for (const r of rows) {
      const src = r.text.split('@')[1];
      if (src && t !== 6) authors[src] = (authors[src] || new Set()).add(r.text);
    }
    const maxAuthor = Math.max(0, ...Object.values(authors).map((set) => set.size));
    const distinct = new Set(rows.map((r) => r.text)).size;
    report.tables.sayings[t] = { days: days.size, distinct, maxPerSource: maxAuthor };
    rule('sayings', `kind ${t}: days without a saying`, days.size === 366 ? [] : [`${366 - days.size} days`]);
    rule('sayings', `kind ${t}: coarse words`, rows.filter((r) => COARSE.test(r.text)).map((r) => `${r.tag}: ${r.text}`));
    rule('sayings', `kind ${t}: chat nickname or newsgroup as source`, rows.filter((r) => CHAT_SOURCE.test(r.text.split('@')[1] || '')).map((r) => `${r.tag}: ${r.text}`));
    if (t === 4) promise('sayings', `kind ${t}: sayings of one author`, maxAuthor, PROMISES.sayingsPerAuthor, maxAuthor <= PROMISES.sayingsPerAuthor);
    if (TEAM_KINDS.includes(String(t))) promise('sayings', `kind ${t}: different sayings`, distinct, PROMISES.distinctSayingsPerKind, distinct >= PROMISES.distinctSayingsPerKind);
  }
  if (kinds['6']) rule('sayings', 'kind 6: a verse without its reference', kinds['6'].filter((r) => !/@.+ \d+,\d+$/.test(r.text)).map((r) => `${r.tag}: ${r.text}`));
  return report;
}

function print(report, verbose) {
  const t = report.tables;
  const p = t.persons;
  console.log(`persons: ${p.rows} rows, ${p.women} women (${(100 * p.womenShare).toFixed(1)} %), ${p.before1500} before 1500; births per day min ${p.births.min} median ${p.births.median}, deaths min ${p.deaths.min} median ${p.deaths.median}`);
  console.log(`  groups: ${Object.entries(p.byGroup).sort().map(([g, n]) => `${g} ${n}`).join(', ')}`);
  console.log(`events: ${t.events.rows} rows; per day min ${t.events.perDay.min} median ${t.events.perDay.median}`);
  console.log(`name-day patrons: ${t.patrons.rows} rows (${t.patrons.women} women); per day min ${t.patrons.perDay.min} median ${t.patrons.perDay.median}`);
  console.log(`name forms: ${t.nameForms.rows} rows; common names unreached: ${t.nameForms.commonNamesUnreached.join(', ') || 'none'}`);
  for (const [k, s] of Object.entries(t.sayings)) console.log(`sayings kind ${k}: ${s.days} days, ${s.distinct} different, at most ${s.maxPerSource} of one source`);
  console.log(`rules: ${report.rules.length ? '' : 'all kept'}`);
  for (const r of report.rules) {
    console.log(`  FAILED ${r.table}: ${r.what}: ${r.count}`);
    for (const row of r.rows.slice(0, verbose ? Infinity : 5)) console.log(`    ${row}`);
  }
  const open = report.promises.filter((x) => !x.met);
  console.log(`promises: ${report.promises.length - open.length} of ${report.promises.length} met`);
  for (const x of open) console.log(`  NOT MET ${x.table}: ${x.what}: ${x.have} (promised ${x.want})`);
}

function main() {
  const argv = process.argv.slice(2);
  const opt = (name, dflt) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : dflt; };
  const root = path.join(__dirname, '..', '..');
  const report = checkTables(opt('--data', path.join(root, 'data')), opt('--src', path.join(root, 'build', 'data-src')));
  if (argv.includes('--json')) console.log(JSON.stringify(report, null, 1));
  else print(report, argv.includes('--verbose'));
  const failed = report.rules.length > 0 || (argv.includes('--strict') && report.promises.some((x) => !x.met));
  process.exit(failed ? 1 : 0);
}

if (require.main === module) main();
module.exports = { checkTables, spread, isWoman, PROMISES };
