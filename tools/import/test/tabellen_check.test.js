'use strict';
// The table report of make check-data / check-almanac on a small fixture: duplicates and
// writing rules fail, counts are reported against their promise.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { checkTables, isWoman } = require('../check-tabellen');

function fixture(tables) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tabellen-'));
  for (const [name, text] of Object.entries(tables)) fs.writeFileSync(path.join(dir, name), text);
  return dir;
}

test('duplicates, titles in names and remarks that repeat the profession are rule failures', () => {
  const dir = fixture({
    'berufe.tsv': 'beruf\tgruppen\nKomponist\tMusik\nPhysikerin\tPhysik\n',
    'personen.tsv': 'name\tgeboren\tgestorben\tgeburtsort\tsterbeort\tnationalitaet1\tnationalitaet2\tberuf1\tberuf2\tberuf3\tbemerkung\n' +
      'Bach, Johann Sebastian\t21.03.1685\t28.07.1750\t\t\tdeutscher\t\tKomponist\t\t\tThomaskantor\n' +
      'Bach, Johann Sebastian\t21.03.1685\t\t\t\t\t\tKomponist\t\t\t\n' +
      'Kaiser Wilhelm I.\t22.03.1797\t\t\t\t\t\tKomponist\t\t\t\n' +
      'Herzog, Roman\t05.04.1934\t\t\t\t\t\tKomponist\t\t\tkomponist\n' +
      'Curie, Marie\t07.11.1867\t\t\t\tpolnische\t\tPhysikerin\t\t\t\n' +
      'Siena, Katharina von\t\t29.04.1380\t\t\t\t\tKomponist\t\t\t\n' +
      'Katharina von Siena\t\t29.04.1380\t\t\t\t\tKomponist\t\t\t\n',
    'sprueche.tsv': 'typ\ttag\ttext\n6\t01.01\tAm Anfang schuf Gott Himmel und Erde.\n4\t01.01\tKlug.@stesch auf #LinuxGER\n',
  });
  const r = checkTables(dir, null);
  const failed = Object.fromEntries(r.rules.map((x) => [x.what, x.rows]));
  assert.strictEqual(failed['the same person twice (name and birth date)'].length, 2);
  assert.deepStrictEqual(failed['title in the name'], ['personen.tsv: Kaiser Wilhelm I.']);
  assert.deepStrictEqual(failed['remark only repeats the profession'], ['personen.tsv: Herzog, Roman']);
  assert.strictEqual(failed['kind 6: a verse without its reference'].length, 1);
  assert.strictEqual(failed['kind 4: chat nickname or newsgroup as source'].length, 1);
  assert.strictEqual(failed['kind 0: days without a saying'][0], '366 days');
  assert.strictEqual(r.tables.persons.women, 1);
  const rows = r.promises.find((x) => x.table === 'persons' && x.what === 'rows');
  assert.deepStrictEqual([rows.have, rows.met], [7, false]);
  assert.strictEqual(r.tables.persons.births.min, 0);
});

test('a woman is told by the feminine nationality or profession', () => {
  assert.ok(isWoman({ nationalitaet1: 'deutsch', nationalitaet2: 'amerikanische', beruf1: 'Schauspielerin' }));
  assert.ok(isWoman({ nationalitaet1: 'Schweizer', beruf1: 'Malerin' }));
  assert.ok(!isWoman({ nationalitaet1: 'Schweizer', beruf1: 'Maler' }));
});
