'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { build, storedName, eventText } = require('../kalender');

function fixture(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kalender-'));
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  return dir;
}

const CAL = fixture({
  'calendar.musik': [
    '/*', ' * Musik', ' */', '#ifndef _x_', 'LANG=UTF-8', '',
    '02/23\tGeorg Friedrich Händel in Halle an der Saale geboren, 1685',
    '04/14\tGeorg Friedrich Händel in London gestorben, 1759',
    '02/03\tFelix Mendelssohn Bartholdy in Hamburg geboren, 1809',
    '03/08\t(Louis) Hector Berlioz in Paris gestorben, 1869',
    '12/17\tLudwig van Beethoven in Bonn getauft, 1770',
    '09/18\tJimi Hendrix in Paris gestorben, 1970',
  ].join('\n'),
  'calendar.literatur': [
    '04/22   Kant geboren, 1724',
    '02/12   Immanuel Kant in Königsberg gestorben, 1804',
    '06/06   Thomas Mann in Lübeck geboren, 1875',
    '01/04   Jacob Grimm in Hanau geboren, 1785',
    '02/24   Wilhelm Grimm in Hanau geboren, 1786',
  ].join('\n'),
  'calendar.wissenschaft': '04/18   Einstein gestorben, 1955\n06/22\tKonrad Zuse geboren in Berlin, 1919\n',
  'calendar.geschichte': [
    '12/21\tVerabschiedung des Gesetzes über die Grundrechte des deutschen',
    '\tVolkes durch die Frankfurter Nationalversammlung, 1848',
    '06\tAufstand der schlesischen Weber, 1844',
    '07/03\tSchlacht von Königgrätz',
    '02/11\tFriedrich Ebert wird Reichspräsident, Weimar 1919',
    '01/08\tEröffnung der olympischen Spiele in Berlin, 1936',
    '11/09\tFall der Berliner Mauer, 1989',
    '07/29\tMussolini geboren, 1883',
    '01/21\tLenin gestorben, 1924',
    '03/21\tVolksabstimmung in Oberschlesien, 1921',
    '07/11\tGründung des Rheinbundes, 1806',
    '10/25\tSchwarzer Freitag in New York, Beginn der Weltwirtschaftskrise, 1929',
    '11/10\tGründung der Zeitung Rheinischer Merkur, 1989',
  ].join('\n'),
});
const TEAM = fixture({
  'personen.tsv': 'name\tgeboren\n# team\nMann, Thomas\t06.06.1875\nGrimm, Jakob\t04.01.1785\n',
  'berufe.tsv': 'beruf\tgruppen\nKomponist\tMusik\nPhilosoph\tPhilosophie\nSchriftsteller\tLiteratur\nIngenieur\tTechnik\nSprachforscher\tSprache\n',
  'ereignisse-welt.tsv': [
    'datum\tgruppen\ttext',
    '09.11.1989\tPolitik\tFall der Berliner Mauer.',
    '24.10.1929\tAllgemeines\tAm Schwarzen Donnerstag brechen die Kurse ein; die Weltwirtschaftskrise beginnt.',
  ].join('\n'),
});

test('names are stored surname first', () => {
  const cases = [
    ['Ludwig van Beethoven', 'Beethoven, Ludwig van'],
    ['Felix Mendelssohn Bartholdy', 'Mendelssohn Bartholdy, Felix'],
    ['(Louis) Hector Berlioz', 'Berlioz, Hector'],
    ['Einstein', null],
  ];
  for (const [full, want] of cases) assert.strictEqual(storedName(full).name, want, full);
});

test('persons: births and deaths merged, professions from the file, team rows win', () => {
  const { personRows, stats } = build(CAL, TEAM);
  const by = Object.fromEntries(personRows.map((p) => [p.name, p]));
  assert.deepStrictEqual(
    [by['Händel, Georg Friedrich'].geboren, by['Händel, Georg Friedrich'].gestorben, by['Händel, Georg Friedrich'].geburtsort, by['Händel, Georg Friedrich'].sterbeort],
    ['23.02.1685', '14.04.1759', 'Halle an der Saale', 'London']);
  assert.strictEqual(by['Händel, Georg Friedrich'].beruf1, 'Komponist');
  assert.deepStrictEqual([by['Kant, Immanuel'].geboren, by['Kant, Immanuel'].beruf1], ['22.04.1724', 'Philosoph']);
  assert.ok(!by['Hendrix, Jimi'], 'Rockmusiker is no profession of the team table');
  assert.deepStrictEqual([by['Zuse, Konrad'].geburtsort, by['Zuse, Konrad'].beruf1, by['Zuse, Konrad'].beruf2], ['Berlin', 'Ingenieur', '']);
  assert.ok(!by['Mann, Thomas'], 'the team has Thomas Mann');
  assert.ok(!by['Grimm, Jacob'], 'the team has him as Jakob: same surname and birth date');
  assert.strictEqual(by['Grimm, Wilhelm'].geboren, '24.02.1786');
  assert.ok(!Object.keys(by).some((n) => n.startsWith('Einstein')), 'no first names known');
  assert.strictEqual(stats.ohneVorname, 1);
});

// Left out: births and deaths (the persons' part), the Rheinbund a day early, the crash of 1929
// that the team holds a day earlier; kept: a different event a day after a team event.
test('events: a full date only, one sentence, slips of the source fixed', () => {
  const { eventRows } = build(CAL, TEAM);
  const texts = eventRows.map((e) => `${e.datum} ${e.gruppen} ${e.text}`);
  assert.deepStrictEqual(texts, [
    '17.12.1770 Kultur Ludwig van Beethoven in Bonn getauft.',
    '21.12.1848 Politik Verabschiedung des Gesetzes über die Grundrechte des deutschen Volkes durch die Frankfurter Nationalversammlung.',
    '11.02.1919 Politik Friedrich Ebert wird Reichspräsident, Weimar.',
    '01.08.1936 Sport Eröffnung der olympischen Spiele in Berlin.',
    '20.03.1921 Politik Volksabstimmung in Oberschlesien.',
    '10.11.1989 Kultur Gründung der Zeitung Rheinischer Merkur.',
  ]);
  assert.strictEqual(eventText('Offizielles Ende der DDR :-), 1990'), 'Offizielles Ende der DDR.');
});
