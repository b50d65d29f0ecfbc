'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { convertRule } = require('../lib/holiday_rules');
const { compile, easterDayNumber } = require('../lib/almanac_rules');
const { dateOf } = require('../lib/holiday_rules');

test('rules of date-holidays become almanac rules', () => {
  const cases = [
    ['01-01', '01.01'],
    ['12-24 14:00 if sunday then 00:00', '24.12'], // only the hour changes
    ['2nd sunday in May', '2. So im 05'],
    ['4th thursday in November', '4. Do im 11'],
    ['monday before 06-01', 'L. Mo im 05'],
    ['monday before 03-01', 'L. Mo im 02'], // last Monday of February, leap year or not
    ['wednesday before 11-23', 'Mi nach 16.11'], // "before" is strictly before
    ['thursday after 11-20', 'Do nach 20.11'], // "after" includes the day itself
    ['tuesday after 1st monday in November', 'Di nach 02.11'],
    ['4th sunday before 12-25', 'So nach 27.11'],
    ['wednesday before 01-03', 'Mi nach 27.12'], // span across New Year
    ['easter 39', 'Ostern +39'],
    ['easter', 'Ostern +0'],
    ['easter -47 14:00', 'Ostern -47'],
    ['thursday before easter -46', 'Ostern -52'],
    ['07-04 and if sunday then next monday if saturday then previous friday', '04.07'],
    ['12-25 #1', '25.12'],
    ['03-24 since 2018', '24.03'],
    // moved off a weekend by the data: kept at its own date
    ['01-01 if sunday then next monday', '01.01'],
    ['04-27 if sunday then previous saturday since 2014', '27.04'],
    ['04-28 since 2022 and if sunday then next monday', '28.04'], // "since ... and" moves too
  ];
  for (const [rule, regel] of cases) assert.strictEqual(convertRule(rule).regel, regel, rule);
  assert.deepStrictEqual([convertRule('01-01 if sunday then next monday').moved, convertRule('01-01').moved], [true, false]);
});

test('rules the almanac cannot express are left out with their reason', () => {
  const cases = [
    ['substitutes 01-01 if sunday then next monday', 'nur Ersatztag'],
    ['5th monday in May', 'nicht ausdrückbar'],
    ['monday before 03-05', 'nicht ausdrückbar'], // span start depends on the leap year
    ['easter 120', 'nicht ausdrückbar'],
    ['orthodox -2', 'orthodoxes Ostern'],
    ['julian 12-25', 'julianischer Kalender'],
    ['1 Shawwal', 'islamischer Kalender'],
    ['chinese 01-0-01', 'Mondkalender (ostasiatisch)'],
    ['2017-10-31', 'einmalig'],
    ['01-01 P3D', 'mehrtägig'],
    ['01-01 since 1990 and prior to 2000', 'nicht mehr begangen'],
    ['06-01 in even years', 'nicht jedes Jahr'],
  ];
  for (const [rule, why] of cases) assert.deepStrictEqual(convertRule(rule), { skip: why }, rule);
});

test('almanac rules apply on the days the day view shows them', () => {
  const cases = [
    ['L. Mo im 05', [1993, 5, 31], true], ['L. Mo im 05', [1993, 5, 24], false],
    ['4. Do im 11', [1990, 11, 22], true], ['4. Do im 11', [1990, 11, 29], false],
    ['So nach 01.05', [1994, 5, 1], true], // the date itself counts
    ['So nach 01.05', [1994, 5, 8], false],
    ['Mi nach 27.12', [2025, 1, 1], true], // found through the previous year
    ['Mi nach 27.12', [2025, 12, 31], true],
    ['L. Mo im 02', [2016, 2, 29], true],
    ['Ostern -2', [1994, 4, 1], true], ['Ostern +39', [1994, 5, 12], true],
    ['29.02', [2024, 2, 29], true], ['29.02', [2023, 3, 1], false],
  ];
  for (const [regel, [y, m, d], want] of cases) assert.strictEqual(compile(regel)(y, m, d), want, `${regel} ${d}.${m}.${y}`);
  assert.throws(() => compile('5. Mo im 05'));
});

test('Easter Sunday by Gauss including both corrections', () => {
  const cases = [[1818, 3, 22], [1943, 4, 25], [1981, 4, 19], [1954, 4, 18], [2000, 4, 23], [2285, 3, 22]];
  for (const [y, m, d] of cases) assert.deepStrictEqual(dateOf(easterDayNumber(y)), { y, m, d }, String(y));
});
