'use strict';
// The check of the converted holidays against date-holidays: reading the day page's holiday
// lines, the comparison in both directions, and the converted rules of a few countries with
// weekday, Easter and substitute rules evaluated here; the full comparison of every country
// with the program itself is check-feiertage.js (make check-data).
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const installed = fs.existsSync(path.join(__dirname, '..', 'node_modules', 'date-holidays', 'data', 'holidays.json'));
const skip = !installed && 'tools/import/node_modules missing (npm ci)';

const line = (date, lines) => JSON.stringify({ date, feast: '', categories: { Feiertage: lines.map(([left, text]) => ({ left, text, boldLen: 0, symbols: [] })) } });

test('the day page lines give country, feast and rule of each holiday', { skip }, () => {
  const { holidaysOfDayLine } = require('../check-feiertage');
  const day = holidaysOfDayLine(line('2024-04-01', [
    ['Albanien', ''], ['', 'Catholic Easter'], ['', '(1 Tag nach Ostern)'],
    ['Österreich', ''], ['', 'Ostermontag'], ['', '(1 Tag nach Ostern)'],
    ['Ägypten', ''], ['', '(regional) Tag'],
  ]));
  assert.deepStrictEqual(day, { date: '2024-04-01', entries: [
    { land: 'Albanien', fest: 'Catholic Easter', rule: '1 Tag nach Ostern' },
    { land: 'Österreich', fest: 'Ostermontag', rule: '1 Tag nach Ostern' },
    { land: 'Ägypten', fest: '(regional) Tag', rule: '' },
  ] });
  assert.deepStrictEqual(holidaysOfDayLine(line('2024-04-02', [])).entries, []);
  assert.throws(() => holidaysOfDayLine(line('2024-04-03', [['', 'ohne Land']])), /unexpected holiday line/);
});

test('a day shown without date-holidays and one of date-holidays not shown both differ', { skip }, () => {
  const { compare } = require('../check-feiertage');
  const rows = [{ land: 'X', fest: 'A', regel: '01.05' }, { land: 'X', fest: 'B', regel: '02.05' }];
  const theirs = [
    { dates: new Set(['2020-05-01', '2021-05-01']), substitutes: new Set(), active: new Set([2020, 2021]) },
    { dates: new Set(['2020-05-02', '2021-05-02']), substitutes: new Set(['2021-05-03']), active: new Set([2021]) },
  ];
  const shown = new Map([
    ['X\tA', new Set(['2020-05-01', '2021-05-02'])],
    ['X\tB', new Set(['2020-05-02', '2021-05-02'])],
    ['Y\tC', new Set(['2020-01-01'])],
  ]);
  const r = compare(rows, theirs, shown, 2020, 2021);
  assert.deepStrictEqual(
    [r.groupsAgree, r.groupsDiffer, r.datesCompared, r.datesAgree, r.onlyShown, r.onlyDateHolidays, r.substitutesLeftOut, r.shownNotCompared, r.shownNotImported],
    [1, 1, 4, 2, 1, 1, 1, 1, 1]);
  assert.deepStrictEqual(r.differences.map((d) => [d.fest, d.onlyShown, d.onlyDateHolidays]), [['A', ['2021-05-02'], ['2021-05-01']]]);
});

test('converted holidays fall on the days date-holidays computes', { skip }, async () => {
  const { check } = require('../check-feiertage');
  const r = await check(1990, 2030, { rules: true, verbose: true, countries: ['DE', 'AT', 'CH', 'US', 'GB', 'AU', 'SE'] });
  assert.deepStrictEqual(r.differences, []);
  assert.ok(r.groupsAgree > 100);
});
