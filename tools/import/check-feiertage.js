#!/usr/bin/env node
'use strict';
// Compares every converted holiday with date-holidays itself: for each year of a span, the days
// on which the almanac's rule applies must be the days date-holidays computes for the original
// rule (its substitute days aside). Years in which date-holidays does not keep the holiday at
// all (not yet introduced, abolished, suspended) are not compared.
// Usage: check-feiertage.js [FIRST_YEAR LAST_YEAR] [--verbose]
const Holidays = require('date-holidays');
const { convertAll, loadHolidayData } = require('./feiertage');
const { compile } = require('./lib/almanac_rules');
const { dayNumber, dateOf } = require('./lib/holiday_rules');

function check(first, last, verbose, countries) {
  const all = convertAll(loadHolidayData()).rows;
  const rows = countries ? all.filter((r) => countries.includes(r.country)) : all;
  const calendars = new Map();
  const listOf = (country, state, year) => {
    const key = `${country}/${state || ''}`;
    if (!calendars.has(key)) calendars.set(key, { hd: new Holidays(country, state || undefined), years: new Map() });
    const c = calendars.get(key);
    if (!c.years.has(year)) {
      // date-holidays can fail on its own lunar calendars; such a year is not compared.
      let list = null;
      try { list = c.hd.getHolidays(year); } catch (e) { list = null; }
      c.years.set(year, list);
    }
    return c.years.get(year);
  };
  const alone = new Map();
  const ruleAlone = (rule, year) => {
    if (!alone.has(rule)) {
      const hd = new Holidays();
      hd.setHoliday(rule, { name: { en: 'x' }, type: 'public' });
      alone.set(rule, { hd, years: new Map() });
    }
    const c = alone.get(rule);
    if (!c.years.has(year)) {
      let list = null;
      try { list = c.hd.getHolidays(year); } catch (e) { list = null; }
      c.years.set(year, list);
    }
    return c.years.get(year);
  };
  const iso = (y, m, d) => `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
  const days = [];
  for (let n = dayNumber(first, 1, 1); n <= dayNumber(last, 12, 31); n++) days.push(dateOf(n));
  const result = { rows: rows.length, agree: 0, differ: 0, neverKept: 0, notCheckable: 0, failedYears: new Set(), differences: [] };
  for (const row of rows) {
    const theirs = new Set();
    const activeYears = new Set();
    let failed = 0;
    for (let y = first; y <= last; y++) {
      let list = listOf(row.country, row.state, y);
      if (list === null) {
        // The country's own calendar cannot be computed here: the rule alone, without the
        // entry's years of validity, stands in for it.
        result.failedYears.add(`${row.country} ${y}`);
        list = ruleAlone(row.rule, y);
        if (list === null) { failed++; continue; }
      }
      for (const h of list) {
        if (h.rule !== row.rule || h.substitute) continue;
        theirs.add(h.date.slice(0, 10));
        activeYears.add(y);
      }
    }
    if (activeYears.size === 0) {
      if (failed === last - first + 1) result.notCheckable++; else result.neverKept++;
      continue;
    }
    const applies = compile(row.regel);
    const ours = new Set();
    for (const { y, m, d } of days) if (activeYears.has(y) && applies(y, m, d)) ours.add(iso(y, m, d));
    const yearOf = (x) => +x.slice(0, 4);
    // A day of the last days of December may belong to the next year's holiday (a span across
    // New Year); when that next year is not compared, neither is the day.
    const compared = (x) => activeYears.has(yearOf(x)) && !(x.slice(5) > '12-24' && !activeYears.has(yearOf(x) + 1));
    // Where the data adds a substitute day, date-holidays reports it under the same rule; only
    // the holiday's own days must then agree.
    const missing = row.substitute ? [] : [...theirs].filter((x) => !ours.has(x) && compared(x));
    const extra = [...ours].filter((x) => !theirs.has(x) && compared(x));
    if (missing.length === 0 && extra.length === 0) { result.agree++; continue; }
    result.differ++;
    result.differences.push({ land: row.land, fest: row.fest, regel: row.regel, rule: row.rule, missing: missing.slice(0, 3), extra: extra.slice(0, 3) });
  }
  result.failedCountries = [...new Set([...result.failedYears].map((s) => s.split(" ")[0]))];
  delete result.failedYears;
  if (!verbose) result.differences = result.differences.slice(0, 20);
  return result;
}

function main() {
  const nums = process.argv.slice(2).filter((a) => /^\d+$/.test(a)).map(Number);
  const [first, last] = nums.length === 2 ? nums : [1990, 2030];
  const r = check(first, last, process.argv.includes('--verbose'));
  console.log(JSON.stringify(r, null, 1));
  process.exitCode = r.differ === 0 ? 0 : 1;
}

if (require.main === module) main();
module.exports = { check };
