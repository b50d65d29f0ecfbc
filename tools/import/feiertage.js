#!/usr/bin/env node
'use strict';
// Holidays world-wide from the data of the npm package date-holidays -> feiertage-world.tsv.
// Usage: feiertage.js OUT.tsv [TEAM_DATA_DIR] [--stats]
const fs = require('fs');
const path = require('path');
const { convertRule, REFERENCE_YEAR } = require('./lib/holiday_rules');
const { storable, storableFolded, foldKey, packedSizeEstimate } = require('./lib/text');
const { writeTable, readTable, tableFiles } = require('./lib/tsv');

const LAND_MAX = 22;
const FEST_MAX = 49;

// A name must fit its field packed, not only by its length: upper-case state codes and commas
// are rare characters and take three codes each. The estimate keeps a small margin.
function fitsField(text, max) {
  return text.length <= max && packedSizeEstimate(text) <= max - 2;
}

function loadHolidayData() {
  const file = path.join(__dirname, 'node_modules', 'date-holidays', 'data', 'holidays.json');
  if (!fs.existsSync(file)) {
    throw new Error(`${file} is missing: run 'npm ci' in tools/import (make data does it)`);
  }
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

function countryNames() {
  const names = new Map();
  for (const row of readTable(path.join(__dirname, 'laender-de.tsv'))) names.set(row.code, row.land);
  return names;
}

// A holiday whose every period of validity has ended is no longer kept.
function ended(day) {
  if (!Array.isArray(day.active) || day.active.length === 0) return false;
  return day.active.every((p) => p.to && parseInt(String(p.to).slice(0, 4), 10) <= REFERENCE_YEAR);
}

// Our own German names for holidays that the data names only in English or a local language,
// keyed by the name as stored. Exact names only: a rule like "X Day" -> "Tag des X" goes wrong
// too often to be worth it.
const GERMAN_NAMES_FILE = path.join(__dirname, 'feiertage-namen.tsv');
let germanNamesCache = null;
function germanNames(file = GERMAN_NAMES_FILE) {
  if (file === GERMAN_NAMES_FILE && germanNamesCache) return germanNamesCache;
  const map = new Map();
  readTable(file).forEach((r, i) => {
    const where = `${path.basename(file)}: row ${i + 1} (${r.name})`;
    if (!r.name || !r.deutsch) throw new Error(`${where}: name and German name are both needed`);
    if (storable(r.deutsch) !== r.deutsch || !fitsField(r.deutsch, FEST_MAX)) {
      throw new Error(`${where}: "${r.deutsch}" cannot be stored or does not fit`);
    }
    if (map.has(r.name) && map.get(r.name) !== r.deutsch) throw new Error(`${where}: given twice`);
    map.set(r.name, r.deutsch);
  });
  if (file === GERMAN_NAMES_FILE) germanNamesCache = map;
  return map;
}

// Every name feastName() gave as German, from the data or from our table: for the statistics.
const namesGivenInGerman = new Set();

// German name where the data has one, else ours for one of its names, else English, else one of
// the country's languages; the first that the data files can store and that fits.
function feastName(day, names, langs, german = germanNames()) {
  const ref = day._name && names[day._name] ? names[day._name].name : {};
  const own = typeof day.name === 'string' ? { [(langs || ['en'])[0]]: day.name } : day.name || {};
  const others = [own.en, ref.en];
  for (const l of langs || []) others.push(own[l], ref[l]);
  const first = (candidates, pick) => {
    for (const fit of [storable, storableFolded]) {
      for (const c of candidates) {
        if (!c) continue;
        const s = fit(c) && pick(fit(c));
        if (s && fitsField(s, FEST_MAX)) return s;
      }
    }
    return null;
  };
  const inGerman = first([own.de, ref.de], (s) => s) || first(others, (s) => german.get(s));
  if (inGerman) namesGivenInGerman.add(inGerman);
  return inGerman || first(others, (s) => s);
}

// Holidays that only some states (Bundesländer, provinces, ...) keep: one row per holiday, its
// name followed by the states' codes, or by "(regional)" where the codes do not fit or would
// tell a user nothing.
const STATE_CODES_KNOWN = new Set(['Deutschland', 'Österreich', 'Schweiz']);
// Austria's states are numbered in the data; readers know their names or the usual
// abbreviations. The codes of Germany's Länder and Switzerland's cantons are those abbreviations.
const STATE_NAMES = {
  AT: {
    1: ['Burgenland', 'Bgld.'], 2: ['Kärnten', 'Ktn.'], 3: ['Niederösterreich', 'NÖ'], 4: ['Oberösterreich', 'OÖ'],
    5: ['Salzburg', 'Sbg.'], 6: ['Steiermark', 'Stmk.'], 7: ['Tirol', 'T'], 8: ['Vorarlberg', 'Vbg.'], 9: ['Wien', 'W'],
  },
};

// Corrections of the data, by country and rule: where date-holidays has a rule or a name
// that is wrong or out of date. The check compares such a row with its corrected rule.
const CORRECTIONS = {
  // Carnival Monday and Tuesday ("August Monday" and "August Tuesday") are the first Monday of
  // August and the day after, not 1 and 2 August.
  AG: { '08-01': { rule: '1st monday in August' }, '08-02': { rule: 'tuesday after 1st monday in August' } },
  // Since 2023 the King's Birthday.
  GI: { 'monday before 06-20': { name: 'Geburtstag des Königs' } },
};

function stateMarks(countryCode, codes) {
  const names = STATE_NAMES[countryCode];
  if (!names) return [codes];
  return [codes.map((c) => (names[c] ? names[c][0] : c)), codes.map((c) => (names[c] ? names[c][1] : c))];
}

function regionalRows(country, land, names, seen, stats, leave, countryCode) {
  const byKey = new Map();
  for (const code of Object.keys(country.states || {}).sort()) {
    const state = country.states[code];
    for (const [rule, day] of Object.entries(state.days || {})) {
      if (!day || typeof day !== 'object') continue;
      if (ended(day)) { leave('nicht mehr begangen'); continue; }
      // Dates moved year by year (mostly lunar feasts kept near a fixed date) fit no rule.
      if (Array.isArray(day.enable) && day.enable.length) { leave('in einzelnen Jahren verlegt'); continue; }
      const conv = convertRule(rule);
      if (conv.skip) { leave(conv.skip); continue; }
      const fest = feastName(day, names, state.langs || country.langs);
      if (!fest) { leave('Name nicht darstellbar'); continue; }
      if (seen.has(`${land}\t${fest}\t${conv.regel}`)) continue; // kept country-wide anyway
      const key = `${fest}\t${conv.regel}`;
      if (!byKey.has(key)) byKey.set(key, { fest, regel: conv.regel, codes: [], rule, substitute: conv.substitute, moved: conv.moved });
      const entry = byKey.get(key);
      if (!entry.codes.includes(code)) entry.codes.push(code);
    }
  }
  const rows = [];
  for (const e of byKey.values()) {
    // State codes mean something to users only for the German-speaking countries.
    let fest = `${e.fest} (regional)`;
    if (STATE_CODES_KNOWN.has(land)) {
      const marked = stateMarks(countryCode, e.codes).map((m) => `${e.fest} (${m.join(', ')})`).find((f) => fitsField(f, FEST_MAX));
      if (marked) fest = marked;
    }
    if (!fitsField(fest, FEST_MAX)) { leave('Name nicht darstellbar'); continue; }
    const key = `${land}\t${fest}\t${e.regel}`;
    if (seen.has(key)) { leave('doppelt'); continue; }
    seen.add(key);
    if (e.substitute) stats.substituteDropped++;
    if (e.moved) stats.movedKeptAtOwnDate++;
    stats.taken++;
    stats.regional++;
    rows.push({ land, fest, regel: e.regel, country: null, state: e.codes[0], rule: e.rule, substitute: e.substitute, moved: e.moved });
  }
  return rows;
}

function convertAll(data) {
  const lands = countryNames();
  const stats = { taken: 0, byType: {}, left: {}, substituteDropped: 0, movedKeptAtOwnDate: 0, corrected: 0, countries: 0, regional: 0 };
  const leave = (why) => { stats.left[why] = (stats.left[why] || 0) + 1; };
  const rows = [];
  const seen = new Set();
  for (const code of Object.keys(data.holidays).sort()) {
    const country = data.holidays[code];
    const land = lands.get(code);
    if (!land || land.length > LAND_MAX || storable(land) !== land) {
      throw new Error(`laender-de.tsv: no usable German name for ${code}`);
    }
    let any = false;
    for (const [dataRule, day] of Object.entries(country.days || {})) {
      if (!day || typeof day !== 'object') continue; // "false" removes an inherited day
      if (ended(day)) { leave('nicht mehr begangen'); continue; }
      // Dates moved year by year (mostly lunar feasts kept near a fixed date) fit no rule.
      if (Array.isArray(day.enable) && day.enable.length) { leave('in einzelnen Jahren verlegt'); continue; }
      const fix = (CORRECTIONS[code] || {})[dataRule] || {};
      const rule = fix.rule || dataRule;
      const conv = convertRule(rule);
      if (conv.skip) { leave(conv.skip); continue; }
      const fest = fix.name || feastName(day, data.names, country.langs);
      if (!fest) { leave('Name nicht darstellbar'); continue; }
      const key = `${land}\t${fest}\t${conv.regel}`;
      if (seen.has(key)) { leave('doppelt'); continue; }
      seen.add(key);
      if (conv.substitute) stats.substituteDropped++;
      if (conv.moved) stats.movedKeptAtOwnDate++;
      const type = day.type || 'public';
      stats.byType[type] = (stats.byType[type] || 0) + 1;
      stats.taken++;
      any = true;
      rows.push({ land, fest, regel: conv.regel, country: code, state: null, rule, substitute: conv.substitute, moved: conv.moved, corrected: Boolean(fix.rule) });
      if (fix.rule || fix.name) stats.corrected++;
    }
    for (const row of regionalRows(country, land, data.names, seen, stats, leave, code)) {
      row.country = code;
      rows.push(row);
      any = true;
    }
    if (any) stats.countries++;
  }
  // Countries in the order of their German names, each country's holidays in the data's order.
  const order = [...new Set(rows.map((r) => r.land))].sort((a, b) => {
    const ka = foldKey(a);
    const kb = foldKey(b);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
  });
  const rank = new Map(order.map((l, i) => [l, i]));
  rows.sort((a, b) => rank.get(a.land) - rank.get(b.land));
  return { rows, stats };
}

// Rows the team's own tables already hold are left to them.
function withoutTeamRows(rows, teamDir) {
  const team = new Set();
  for (const f of tableFiles(teamDir, 'feiertage')) for (const r of readTable(f)) team.add(`${r.land}\t${r.fest}\t${r.regel}`);
  return rows.filter((r) => !team.has(`${r.land}\t${r.fest}\t${r.regel}`));
}

function main() {
  const [out, teamDir] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
  if (!out) { console.error('usage: feiertage.js OUT.tsv [TEAM_DATA_DIR] [--stats]'); process.exit(2); }
  const converted = convertAll(loadHolidayData());
  const stats = converted.stats;
  const rows = teamDir ? withoutTeamRows(converted.rows, teamDir) : converted.rows;
  writeTable(out, ['land', 'fest', 'regel'], rows);
  const given = (fest) => namesGivenInGerman.has(fest) || namesGivenInGerman.has(fest.replace(/ \([^()]*\)$/, ''));
  const inGerman = rows.filter((r) => given(r.fest)).length;
  stats.deutsch = `${inGerman} of ${rows.length}`;
  if (process.argv.includes('--stats')) console.log(JSON.stringify(stats, null, 1));
  else console.log(`feiertage: ${stats.taken} holidays of ${stats.countries} countries`);
}

if (require.main === module) {
  try { main(); } catch (e) { console.error(`feiertage: ${e.message}`); process.exit(1); }
}
module.exports = { CORRECTIONS, convertAll, loadHolidayData, feastName, germanNames };
