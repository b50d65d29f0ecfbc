'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { sayingOf, assignDays, dayLabel, buildSayings } = require('../sprueche');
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
    ['Ein Spruch.\n\t\t-- Goethe\n', { bible: true }, null],
    ['Bedenke das Ende.\n\t\t-- Jesus (Sirach)\n', { bible: true }, 'Bedenke das Ende.@Jesus (Sirach)'],
  ];
  for (const [text, coll, want] of cases) assert.strictEqual(sayingOf(entry(text), coll), want, text);
});

test('days of the leap year', () => {
  assert.deepStrictEqual([0, 30, 31, 59, 60, 365].map(dayLabel), ['01.01', '31.01', '01.02', '29.02', '01.03', '31.12']);
});

test('a small collection repeats in its order; month rules go to their month', () => {
  const days = assignDays({ name: 'x' }, ['a', 'b', 'c']);
  assert.strictEqual(days.length, 366);
  assert.deepStrictEqual(days.slice(0, 4), ['a', 'b', 'c', 'a']);
  const rules = assignDays({ name: 'r', byMonth: true }, ['Regen im Mai.', 'Schnee zu Silvester.', 'Wind.']);
  assert.strictEqual(rules[121], 'Regen im Mai.'); // 1 May
  assert.strictEqual(rules[335], 'Schnee zu Silvester.'); // 1 December
  assert.ok(rules.every((s) => s !== null));
  assert.throws(() => assignDays({ name: 'leer' }, []));
});

const FORTUNES = '/usr/share/games/fortunes/de';
test('every kind has a storable saying for every day', { skip: !fs.existsSync(FORTUNES) && 'fortunes-de not installed' }, () => {
  const { rows } = buildSayings(FORTUNES);
  const seen = new Set(rows.map((r) => `${r.typ} ${r.tag}`));
  for (let typ = 0; typ <= 8; typ++) {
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
