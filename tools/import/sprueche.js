#!/usr/bin/env node
'use strict';
// Sayings of the nine kinds for every day of a leap year, from the German fortune collections
// of Debian (package fortunes-de) -> sprueche.tsv.
// Usage: sprueche.js OUT.tsv [TEAM_DATA_DIR [FORTUNE_DIR]]
const fs = require('fs');
const path = require('path');
const { splitEntries, splitAttribution, runningText } = require('./lib/fortune');
const { storable, packedSizeEstimate } = require('./lib/text');
const { writeTable, readTable, tableFiles } = require('./lib/tsv');

const DEFAULT_DIR = '/usr/share/games/fortunes/de';
// A saying record holds 161 packed bytes; the limits keep a margin for the packer's real table.
const MAX_CHARS = 150;
const MAX_PACKED = 150;

// Words that do not belong on a calendar sheet that hangs in a kitchen.
const COARSE = /[aä]rsch|schei(ß|ss)|fick|kotz|furz|pisse|titten|porno|wichs|hure|nutte|neger|kack|busen|sex|sperma|onanie|erektion|genital|penis|nekrophil|fresse|leiche|hoden|weib(er|s)|intim|beschnitten|geschlechtsakt|beschiss/i;

// Entries that pass the word filter but are tasteless all the same: innuendo, jokes about the
// dead, about violence against children, about short, fat or depressed people, about a people.
// Matched by the start of the saying.
const TASTELESS = [
  'Das Fleisch war willig', 'Siegfried hatte an seinem Körper', 'Die Drohnen haben keine Säcke',
  'Der Mensch hat an seinem Körper', 'Im Mittelalter wurden die Menschen nicht so alt',
  'Wenn der Schutzmann die Arme', 'Die sogenannten Schundhefte', 'Meine Schwester ist sehr krank',
  'Der Direktor wird weiterhin beschuldigt', 'Den Scheidungsantrag ziehe ich', 'Leider ist mein Vater der Jagdleidenschaft',
  'Lieber auf die Socken machen', 'Lieber schlau in die Bluse', 'Lieber eine fette Ente', 'Lieber einen kleinen Beutel Kohle',
  'Hat hingehauen', 'Hat sich aufgegeben', 'Riesenschiss', 'Lässt noch einen fahren', 'Mit Spannung erwartet',
  'Protest gegen Steuererhöhungen', 'Türklinke', 'The odor', 'Problem aufgetaucht', 'Es ist soweit: Übergewichtiger',
  'Du merkst, daß Du dick bist', 'Schlanke sind bloß', 'Frauen, die abgetrieben haben', 'Der Vatikan ist die Warze',
  'Erst mit der Bereitschaft der Männer',
];

// Misspelt words in an entry: a quotation must be given as it was written.
const MISSPELT = /Als Das Fahrrad|Usache|Triumpf|Raumfahr |Logig\b|\bmit mit\b|errinnern|Worüber mann|Milionäre|letzlich|Phantsie/;

// Attributions that are chat nicknames, newsgroups or no author at all: an aphorism needs a
// person who said it.
const NOT_AN_AUTHOR = /#|\bin de\.|Newsgroup|^[a-z]|^(Anita|Alexandra|Joey|AnsgarX|MTS|Garak|Garfield|Programmiererweisheit|Anonym|Unbekannt|Brocken-Benno|Meta-Ger|Reißwolf|Wolperin|Jens-Goerke|J\.T\. Kirk.*)$/;

// Authors' names as the collections misspell them, and the same person under several names.
const AUTHOR_FIXES = [
  ['Otto von Bismark', 'Otto von Bismarck'], ['Ludwig Böme', 'Ludwig Börne'],
  ['Antoine de Saint-Exypery', 'Antoine de Saint-Exupéry'], ['Bertold Brecht', 'Bertolt Brecht'],
  [/^Dieter Hildebrand$/, 'Dieter Hildebrandt'], ['Harald Pinter', 'Harold Pinter'], ['Jaques Tati', 'Jacques Tati'],
  ['Paul Watzlawik', 'Paul Watzlawick'], ['Michel Evquem Seigneur de Montaigne', 'Michel de Montaigne'],
  ['Quintus Flaccus Horaz', 'Horaz'], [/^Mentessori$/, 'Maria Montessori'], [/^Pilinius$/, 'Plinius'],
  ['Klaus von Donani', 'Klaus von Dohnanyi'], ['Thomas Babington Macauly', 'Thomas Babington Macaulay'],
  ['Milton Friedmann', 'Milton Friedman'], ['Paul Anton de Lagrade', 'Paul de Lagarde'],
  ['Hugo von Hoffmannsthal', 'Hugo von Hofmannsthal'], ['Gidon Krämer', 'Gidon Kremer'],
  ['Heinz von Förster', 'Heinz von Foerster'], ['Adalbert von Chamisso', 'Adelbert von Chamisso'],
  ['Axel Eugen von Ísterreich', 'Axel Eugen von Oesterreich'], ['Friedrich Johann Christoph Schiller', 'Friedrich Schiller'],
  ['Napoleon I. Bonaparte', 'Napoleon I.'], [/^Dalai-Lama$/, 'Dalai Lama'], ['Wernher Freiherr von Braun', 'Wernher von Braun'],
  [/^Adol(f|ph) (Freiherr )?von Knigge/, 'Adolph Freiherr Knigge'], [/^Calderon$/, 'Pedro Calderón de la Barca'],
  [/^von Platen/, 'August von Platen'], ['Woody Allen (eigentlich: Woody Stewart)', 'Woody Allen (eig. Allan Stewart Konigsberg)'],
['Ambrosius Aurelius', 'Ambrosius von Mailand'],
  ['(eigl. ', '(eig. '], ['Daniel David Sominski', 'David Daniel Kaminsky'], [/^Gaius Suetonius.*/, 'Sueton'],
  ['Reich-Ranicky', 'Reich-Ranicki'], [/^Albert Schweizer$/, 'Albert Schweitzer'], [/^Gerhard Hauptmann$/, 'Gerhart Hauptmann'],
  ['Wieslaw Brudzinzki', 'Wieslaw Brudzinski'], [/^Francois Fenelon$/, 'François Fénelon'], [/^Goethe\b/, 'Johann Wolfgang von Goethe'],
];

function fixAuthor(source) {
  // Life years in the attribution are often wrong (Euripides "580-406") and add nothing.
  let s = source.replace(/\s*\((um )?\d+[^()]*\d+[^()]*\)$/, '').replace(/\s*\(Orest, [^)]*\)$/, ' (Orest)');
  for (const [from, to] of AUTHOR_FIXES) s = s.replace(from, to);
  return s;
}

// The person behind an attribution, for "one saying per author": the name without the work,
// the year or the remark after it, compared by its last word (Goethe, Goethe (Faust) and
// Goethe, Maximen und Reflexionen are one author).
function authorKey(source) {
  const name = source.replace(/\s*[(,].*$/, '').replace(/\s+-\s.*$/, '').trim();
  const words = name.split(/\s+/);
  return (words[words.length - 1] || '').toLowerCase();
}


// The kinds in the order of the setting that selects them; `from` lists collections whose
// entries are used in this order, `header` strips a heading line and names the source instead.
const KINDS = [
  { typ: 0, name: 'Heiter', from: [{ file: 'sprueche' }] },
  { typ: 1, name: "Ferbly's Gesetz", from: [{ file: 'murphy', header: /^Aus Murphy's Gesetze:$/, source: '' }] },
  { typ: 2, name: 'Kindermund', from: [{ file: 'kinderzitate', header: /^"Das Schwein trägt seinen Namen nicht umsonst"/, paragraph: true, source: 'Kinderaufsatz' }] },
  {
    typ: 3, name: 'Stilblüten', from: [
      { file: 'stilblueten', header: /^Stilblüten aus Schreiben von Versicherungsnehmern:$/, source: 'Schreiben an eine Versicherung' },
      { file: 'stilblueten', header: /^Stilblüten aus Polizeiberichten und Gerichtsverhandlungen:$/, source: 'Polizeibericht' },
    ], interleave: true,
  },
  { typ: 4, name: 'Aphorismen', from: [{ file: 'zitate', needSource: true }], spread: true },
  // The collection "regeln" parodies farmers' rules and the collections hold a mere handful of
  // Bible verses: both kinds are written by the team (data/sprueche-*.tsv) and never imported.
  { typ: 5, name: 'Bauernregeln', team: true },
  { typ: 6, name: 'Bibel', team: true },
  { typ: 7, name: 'Wendauer', from: [{ file: 'lieberals' }] },
  { typ: 8, name: 'Hadrel', from: [{ file: 'doppelsinnig' }] },
];

const DAYS_BEFORE = [0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335];
const two = (n) => String(n).padStart(2, '0');
function dayLabel(index) { // 0-based day of the leap year -> TT.MM
  let m = 11;
  while (DAYS_BEFORE[m] > index) m--;
  return `${two(index - DAYS_BEFORE[m] + 1)}.${two(m + 1)}`;
}

// One entry to the stored form "saying@source", or null when it does not fit the sheet.
function sayingOf(lines, coll) {
  let entry = lines;
  let source = null;
  if (coll.header) {
    if (!coll.header.test(entry[0])) return null;
    if (coll.paragraph) {
      const gap = entry.findIndex((l) => l.trim() === '');
      if (gap < 0) return null;
      entry = entry.slice(gap + 1);
    } else entry = entry.slice(1);
    source = coll.source;
  }
  const split = splitAttribution(entry);
  if (!split) return null;
  if (source === null) source = split.source;
  else if (split.source) source = split.source;
  if (coll.needSource && (!source || NOT_AN_AUTHOR.test(source))) return null;
  source = fixAuthor(source);
  const body = runningText(split.body);
  if (!body) return null;
  source = source.replace(/\s*[:;]-?[()]/g, '');
  const text = storable(body.replace(/\s*[:;]-?[()]/g, ''));
  const src = storable(source);
  if (text === null || src === null) return null;
  if (text.includes('@') || /#\d/.test(src) || src.includes('@')) return null;
  if (COARSE.test(text) || COARSE.test(src)) return null;
  if (TASTELESS.some((t) => text.startsWith(t)) || MISSPELT.test(text)) return null;
  if (text.startsWith('>')) return null; // a quoted chat or mail line
  const full = src ? `${text}@${src}` : text;
  if (full.length > MAX_CHARS || packedSizeEstimate(full) > MAX_PACKED) return null;
  return full;
}

function collect(kind, dir) {
  const lists = kind.from.map((coll) => {
    const file = path.join(dir, `${coll.file}.u8`);
    if (!fs.existsSync(file)) throw new Error(`${file} is missing: install the Debian package fortunes-de`);
    const out = [];
    const seen = new Set(); // the same saying written twice, differing only in punctuation or case
    for (const e of splitEntries(fs.readFileSync(file, 'utf8'))) {
      const s = sayingOf(e, coll);
      const key = s && s.split('@')[0].toLowerCase().replace(/[^a-zäöüß]/g, '');
      if (s && !seen.has(key)) { seen.add(key); out.push(s); }
    }
    return out;
  });
  let all = [];
  if (kind.interleave) {
    for (let i = 0; lists.some((l) => i < l.length); i++) for (const l of lists) if (i < l.length) all.push(l[i]);
  } else all = lists.flat();
  return [...new Set(all)];
}

// A fixed mixing order for large collections: they are sorted by author, and the sheet should
// not show a fortnight of Goethe. FNV-1a of the text, so every build mixes alike.
function mixKey(text) {
  let h = 0x811c9dc5;
  for (const b of Buffer.from(text, 'utf8')) { h ^= b; h = Math.imul(h, 0x01000193) >>> 0; }
  return h;
}

// From a large collection: in mixing order, one saying per author.
function sample(sayings, count) {
  const ordered = [...sayings].sort((a, b) => mixKey(a) - mixKey(b) || (a < b ? -1 : 1));
  const authors = new Set();
  const picked = [];
  for (const s of ordered) {
    const author = authorKey(s.split('@')[1] || '');
    if (authors.has(author)) continue;
    authors.add(author);
    picked.push(s);
    if (picked.length === count) return picked;
  }
  for (const s of ordered) if (picked.length < count && !picked.includes(s)) picked.push(s);
  return picked;
}

// 366 sayings for one kind: a large collection is sampled, a small one repeats in its own order.
function assignDays(kind, sayings) {
  if (sayings.length === 0) throw new Error(`no usable saying for the kind ${kind.name}`);
  const days = new Array(366).fill(null);
  let pool = sayings;
  const free = days.map((v, i) => (v === null ? i : -1)).filter((i) => i >= 0);
  if (kind.spread && pool.length > free.length) pool = sample(pool, free.length);
  free.forEach((dayIndex, k) => { days[dayIndex] = pool[k % pool.length]; });
  return days;
}

function buildSayings(dir) {
  const rows = [];
  const stats = {};
  for (const kind of KINDS) {
    if (kind.team) continue;
    const sayings = collect(kind, dir);
    const days = assignDays(kind, sayings);
    stats[kind.name] = { usable: sayings.length, distinctShown: new Set(days).size };
    days.forEach((text, i) => rows.push({ typ: kind.typ, tag: dayLabel(i), text }));
  }
  return { rows, stats };
}

// Days of the team-only kinds that the team's tables (keys "typ\tTT.MM") leave empty.
function missingTeamDays(team) {
  const missing = [];
  for (const kind of KINDS) {
    if (!kind.team) continue;
    for (let i = 0; i < 366; i++) if (!team.has(`${kind.typ}\t${dayLabel(i)}`)) missing.push(`${kind.typ} ${dayLabel(i)}`);
  }
  return missing;
}

function main() {
  const out = process.argv[2];
  if (!out) { console.error('usage: sprueche.js OUT.tsv [TEAM_DATA_DIR [FORTUNE_DIR]]'); process.exit(2); }
  const [, teamDir, fortuneDir] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
  const built = buildSayings(fortuneDir || DEFAULT_DIR);
  const stats = built.stats;
  // A day for which the team wrote its own saying of that kind keeps the team's.
  const team = new Set();
  for (const f of teamDir ? tableFiles(teamDir, 'sprueche') : []) for (const r of readTable(f)) team.add(`${r.typ}\t${r.tag}`);
  const missing = missingTeamDays(team);
  if (missing.length) throw new Error(`the team's tables lack ${missing.length} days of the kinds they must cover, first ${missing[0]}`);
  const rows = built.rows.filter((r) => !team.has(`${r.typ}\t${r.tag}`));
  writeTable(out, ['typ', 'tag', 'text'], rows);
  if (process.argv.includes('--stats')) console.log(JSON.stringify(stats, null, 1));
  else console.log(`sprueche: ${rows.length} sayings (${KINDS.length} kinds x 366 days)`);
}

if (require.main === module) {
  try { main(); } catch (e) { console.error(`sprueche: ${e.message}`); process.exit(1); }
}
module.exports = { authorKey, sayingOf, assignDays, dayLabel, buildSayings, missingTeamDays, KINDS };
