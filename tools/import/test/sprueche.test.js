'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { sayingOf, assignDays, dayLabel, buildSayings, missingTeamDays, KINDS } = require('../sprueche');
const { splitEntries } = require('../lib/fortune');
const { storable } = require('../lib/text');

const entry = (text) => splitEntries(text)[0];

test('fortune entries to stored sayings', () => {
  const plain = {};
  const cases = [
    ['Eine Freude vertreibt hundert Sorgen.\n', plain, 'Eine Freude vertreibt hundert Sorgen.'],
    ['Bedenke das Ende.\n\t\t-- Jesus (Sirach)\n', plain, 'Bedenke das Ende.@Jesus (Sirach)'],
    ['Wer Kollegen hat,\nbraucht keine Feinde.\n', plain, 'Wer Kollegen hat, braucht keine Feinde.'],
    ['Eine Fach-\nwerkstatt.\n', plain, 'Eine Fachwerkstatt.'],
    ['„Zitat“ – mit Strich…\n', plain, '"Zitat" - mit Strich...'],
    ['Aus Murphy\'s Gesetze:\nAlle Aussagen sind falsch.\n', { header: /^Aus Murphy's Gesetze:$/, source: '' }, 'Alle Aussagen sind falsch.'],
    ['"Das Schwein" - Kopf\nzweite Kopfzeile\n\nEin Kreis ist rund.\n', { header: /^"Das Schwein"/, paragraph: true, source: 'Kinderaufsatz' }, 'Ein Kreis ist rund.@Kinderaufsatz'],
    // left out:
    ['Der Bericht.\n\t\t-- Jesus von Nazaret\n(Marc-Uwe Kling: Falsch zugeordnete Zitate)\n', plain, null],
    ['Erster Absatz.\n\nZweiter Absatz.\n', plain, null],
    ['<Joey> Verteil die mal sinnvoll\n', plain, null],
    ['Zitat mit #1 Platzhalter.\n\t\t-- Autor #1\n', plain, null],
    ['Mail an a@b.de schreiben.\n', plain, null],
    ['  /\\_/\\\n ( o.o )\n', plain, null],
    ['Ελληνικά.\n', plain, null],
    [`${'Sehr langer Satz ohne Ende '.repeat(6)}.\n`, plain, null],
    ['Ohne Quelle.\n', { needSource: true }, null],
    ['Kluger Satz.\n\t\t-- stesch auf #LinuxGER\n', { needSource: true }, null],
    ['Kluger Satz.\n\t\t-- Programmiererweisheit\n', { needSource: true }, null],
    ['Kluger Satz.\n\t\t-- Otto von Bismark\n', { needSource: true }, 'Kluger Satz.@Otto von Bismarck'],
    ['Kluger Satz.\n\t\t-- Euripides (Orest, 580-406 v. Chr.)\n', { needSource: true }, 'Kluger Satz.@Euripides (Orest)'],
    ['Wer mit der Herde geht, kann nur den Ärschen folgen.\n', plain, null],
    ['Das Fleisch war willig - aber das Gras war naß.\n', plain, null],
  ];
  for (const [text, coll, want] of cases) assert.strictEqual(sayingOf(entry(text), coll), want, text);
});

test('one author under several attributions is one author', () => {
  const { authorKey } = require('../sprueche');
  const goethe = ['Johann Wolfgang von Goethe', 'Johann Wolfgang von Goethe (Faust I)', 'Johann Wolfgang von Goethe, Maximen und Reflexionen, Nr. 250'];
  assert.deepStrictEqual(goethe.map(authorKey), ['goethe', 'goethe', 'goethe']);
  assert.notStrictEqual(authorKey('Heinrich Heine'), authorKey('Heinrich Böll'));
});

test('days of the leap year', () => {
  assert.deepStrictEqual([0, 30, 31, 59, 60, 365].map(dayLabel), ['01.01', '31.01', '01.02', '29.02', '01.03', '31.12']);
});

test('a small collection repeats in its order', () => {
  const days = assignDays({ name: 'x' }, ['a', 'b', 'c']);
  assert.strictEqual(days.length, 366);
  assert.deepStrictEqual(days.slice(0, 4), ['a', 'b', 'c', 'a']);
  assert.throws(() => assignDays({ name: 'leer' }, []));
});

// The kinds the team writes itself: complete, storable, and each verse once with its reference.
test('the team writes every day of Bauernregeln and Bibel', () => {
  const { readTable, tableFiles } = require('../lib/tsv');
  const rows = tableFiles(path.join(__dirname, '..', '..', '..', 'data'), 'sprueche').flatMap(readTable);
  assert.deepStrictEqual(missingTeamDays(new Set(rows.map((r) => `${r.typ}\t${r.tag}`))), []);
  assert.deepStrictEqual(missingTeamDays(new Set(['5\t01.01'])).slice(0, 2), ['5 02.01', '5 03.01']);
  for (const r of rows) assert.ok(r.text.length <= 150 && storable(r.text) === r.text && !/#\d/.test(r.text), r.text);
  const verses = rows.filter((r) => r.typ === '6');
  for (const r of verses) assert.match(r.text, /^[^@]+@([1-5]\. )?[A-ZÄÖÜ][a-zäöü]+( [A-Z][a-z]+)? \d{1,3},\d{1,3}$/, r.text);
  assert.strictEqual(new Set(verses.map((r) => r.text.split('@')[1])).size, 366);
});

const FORTUNES = '/usr/share/games/fortunes/de';
test('every kind has a storable saying for every day', { skip: !fs.existsSync(FORTUNES) && 'fortunes-de not installed' }, () => {
  const { rows } = buildSayings(FORTUNES);
  const seen = new Set(rows.map((r) => `${r.typ} ${r.tag}`));
  for (const { typ } of KINDS.filter((k) => !k.team)) {
    for (let i = 0; i < 366; i++) assert.ok(seen.has(`${typ} ${dayLabel(i)}`), `kind ${typ} day ${dayLabel(i)}`);
  }
  assert.strictEqual(rows.length, seen.size); // one saying per kind and day
  for (const r of rows) {
    assert.ok(r.text.length <= 150 && storable(r.text) === r.text, r.text);
    assert.ok(r.text.split('@').length <= 2, r.text);
  }
  // The same sources give the same table.
  assert.deepStrictEqual(buildSayings(FORTUNES).rows, rows);
});
