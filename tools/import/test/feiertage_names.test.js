'use strict';
// Names of the imported holidays: the data's German name, else ours, else the data's own; and
// how holidays of only some states are marked.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { convertAll, feastName, germanNames } = require('../feiertage');

test('the data\'s German name first, then our table, then the name the data has', () => {
  const names = { '05-01': { name: { de: 'Tag der Arbeit', en: 'Labour Day' } } };
  const cases = [
    [{ _name: '05-01' }, ['en'], 'Tag der Arbeit'],
    [{ name: { de: 'Staatsfeiertag', en: 'Labour Day' } }, ['en'], 'Staatsfeiertag'],
    [{ name: { en: 'Labour Day' } }, ['en'], 'Tag der Arbeit'],
    [{ name: { en: 'New Year\u2019s Day' } }, ['en'], 'Neujahr'], // looked up as stored
    [{ name: { fr: 'F\u00eate de l\'\u00c9vacuation' } }, ['fr'], 'Tag der Räumung Bizertes'],
    [{ name: 'Triumph of the Revolution' }, ['es'], 'Tag des Sieges der Revolution'],
    [{ name: { en: 'Journalist\' Day' } }, ['zh'], 'Tag der Journalisten'],
    [{ name: { en: 'Some Unheard-of Day', fr: 'Carnival' } }, ['fr'], 'Karneval'], // ours for any name
    [{ name: { en: 'Remna Ni' } }, ['en'], 'Remna Ni'],
  ];
  for (const [day, langs, want] of cases) assert.strictEqual(feastName(day, names, langs), want, JSON.stringify(day));
});

test('state codes are kept for the German-speaking countries only', () => {
  const data = {
    names: {},
    holidays: {
      IN: { langs: ['en'], days: { '01-26': { name: { en: 'Republic Day' } } }, states: {
        AR: { days: { '06-30': { name: { en: 'Remna Ni' } }, '01-01': { name: { en: 'New Year\'s Day' } } } },
        MZ: { days: { '01-01': { name: { en: 'New Year\'s Day' } } } },
      } },
      DE: { langs: ['de'], days: {}, states: {
        BY: { days: { '08-15': { name: { de: 'Mariä Himmelfahrt' } } } },
        SL: { days: { '08-15': { name: { de: 'Mariä Himmelfahrt' } } } },
      } },
      CH: { langs: ['de'], days: {}, states: { ZH: { days: { '01-02': { name: { de: 'Berchtoldstag' } } } } } },
    },
  };
  const rows = convertAll(data).rows.map((r) => `${r.land}: ${r.fest} ${r.regel}`);
  assert.deepStrictEqual(rows.sort(), [
    'Deutschland: Mariä Himmelfahrt (BY, SL) 15.08',
    'Indien: Neujahr (regional) 01.01',
    'Indien: Remna Ni (regional) 30.06',
    'Indien: Tag der Republik 26.01',
    'Schweiz: Berchtoldstag (ZH) 02.01',
  ]);
});

test('a German name that cannot be stored or does not fit is refused with its row', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'namen-'));
  const cases = [
    ['Long Day\tTag der außerordentlich langen und ausführlichen Bezeichnungen\n', /row 1 \(Long Day\).*does not fit/],
    ['Ok Day\tTag\nSnow Day\tTag des \u2603\n', /row 2 \(Snow Day\)/],
    ['Day\tTag\nDay\tNacht\n', /given twice/],
    ['Day\t\n', /both needed/],
  ];
  for (const [body, error] of cases) {
    const file = path.join(dir, 'namen.tsv');
    fs.writeFileSync(file, `name\tdeutsch\n${body}`);
    assert.throws(() => germanNames(file), error, body);
  }
});

test('our table itself loads: every German name fits', () => {
  assert.ok(germanNames().get('Christmas Day') === 'Weihnachten');
});
