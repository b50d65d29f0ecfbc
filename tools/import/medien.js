#!/usr/bin/env node
'use strict';
// The media pack of the default data: the flags of the holiday table's countries (SVG of the
// npm package flag-icons, rendered to 8-bit bitmaps), the team's melodies (notes written down
// by us, played by fluidsynth with the General MIDI sound font) and the team's texts. Writes
// medien.tsv and medienverweise.tsv with the files beside them into OUT.
// Usage: medien.js OUT TEAM_MEDIA_DIR FEIERTAGE_TSV CACHE_DIR
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { execFile } = require('child_process');
const { writeTable, readTable } = require('./lib/tsv');

const FLAG_WIDTH = 128;
const FLAG_HEIGHT = 96;
const SAMPLE_RATE = 11025;
const SOUND_FONT = '/usr/share/sounds/sf2/FluidR3_GM.sf2';
const PARALLEL = 6;

function run(cmd, args, input) {
  return new Promise((resolve, reject) => {
    const child = execFile(cmd, args, { encoding: 'buffer', maxBuffer: 64 << 20 }, (err, stdout, stderr) => {
      if (err) reject(new Error(`${cmd} ${args.join(' ')}: ${stderr.toString() || err.message}`));
      else resolve(stdout);
    });
    child.stdin.end(input);
  });
}

async function pool(items, work) {
  const results = new Array(items.length);
  let next = 0;
  const workers = Array.from({ length: Math.min(PARALLEL, items.length) }, async () => {
    while (next < items.length) {
      const i = next++;
      results[i] = await work(items[i]);
    }
  });
  await Promise.all(workers);
  return results;
}

// --- Bitmaps ----------------------------------------------------------------------------------

// An uncompressed 8-bit bitmap with all 256 colour table entries, the rows right behind them.
function bitmap8(width, height, rgb) {
  const palette = new Map();
  const indexes = Buffer.alloc(width * height);
  for (let i = 0; i < width * height; i++) {
    const key = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
    if (!palette.has(key)) {
      if (palette.size === 256) throw new Error('more than 256 colours after quantising');
      palette.set(key, palette.size);
    }
    indexes[i] = palette.get(key);
  }
  const row = Math.ceil(width / 4) * 4;
  const offset = 54 + 256 * 4;
  const out = Buffer.alloc(offset + row * height);
  out.write('BM', 0, 'ascii');
  out.writeUInt32LE(out.length, 2);
  out.writeUInt32LE(offset, 10);
  out.writeUInt32LE(40, 14);
  out.writeInt32LE(width, 18);
  out.writeInt32LE(height, 22);
  out.writeUInt16LE(1, 26);
  out.writeUInt16LE(8, 28);
  out.writeUInt32LE(row * height, 34);
  out.writeInt32LE(2835, 38);
  out.writeInt32LE(2835, 42);
  out.writeUInt32LE(palette.size, 46);
  for (const [key, i] of palette) {
    out[54 + 4 * i] = key & 0xff;
    out[55 + 4 * i] = (key >> 8) & 0xff;
    out[56 + 4 * i] = (key >> 16) & 0xff;
  }
  for (let y = 0; y < height; y++) indexes.copy(out, offset + (height - 1 - y) * row, y * width, (y + 1) * width);
  return out;
}

async function flag(svg, cacheFile) {
  if (fs.existsSync(cacheFile)) return fs.readFileSync(cacheFile);
  const png = await run('rsvg-convert', ['-w', String(FLAG_WIDTH), '-h', String(FLAG_HEIGHT), '-f', 'png', svg]);
  const rgb = await run(
    'convert',
    ['png:-', '-background', 'white', '-alpha', 'remove', '-alpha', 'off', '+dither', '-colors', '256', '-depth', '8',
     'rgb:-'],
    png,
  );
  if (rgb.length !== FLAG_WIDTH * FLAG_HEIGHT * 3) throw new Error(`${svg}: unexpected picture size`);
  const bmp = bitmap8(FLAG_WIDTH, FLAG_HEIGHT, rgb);
  fs.writeFileSync(cacheFile, bmp);
  return bmp;
}

// --- Melodies ---------------------------------------------------------------------------------

const STEPS = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };

// "tempo N", "programm N" and notes like C#4/8. (pitch with octave, then the note value,
// a dot lengthening it by half); r/4 is a rest.
function parseMelody(text, file) {
  const melody = { tempo: 100, program: 0, notes: [] };
  text.split('\n').forEach((raw, n) => {
    const line = raw.replace(/(^|\s)#.*$/, '').trim();
    if (!line) return;
    const words = line.split(/\s+/);
    if (words[0] === 'tempo' || words[0] === 'programm') {
      melody[words[0] === 'tempo' ? 'tempo' : 'program'] = parseInt(words[1], 10);
      return;
    }
    for (const w of words) {
      if (w === '|') continue;
      const m = /^(?:([A-G])([#b]?)(-?\d)|r)\/(1|2|4|8|16)(\.?)$/.exec(w);
      if (!m) throw new Error(`${file}:${n + 1}: cannot read the note '${w}'`);
      let ticks = (480 * 4) / parseInt(m[4], 10);
      if (m[5]) ticks += ticks / 2;
      const pitch = m[1] ? 12 * (parseInt(m[3], 10) + 1) + STEPS[m[1]] + (m[2] === '#' ? 1 : m[2] === 'b' ? -1 : 0) : -1;
      melody.notes.push({ pitch, ticks });
    }
  });
  return melody;
}

function varLen(n) {
  const bytes = [n & 0x7f];
  while ((n >>= 7)) bytes.unshift((n & 0x7f) | 0x80);
  return bytes;
}

function midiFile(melody) {
  const track = [];
  const us = Math.round(60000000 / melody.tempo);
  track.push(0, 0xff, 0x51, 3, (us >> 16) & 0xff, (us >> 8) & 0xff, us & 0xff);
  track.push(0, 0xc0, melody.program & 0x7f);
  let rest = 0;
  for (const note of melody.notes) {
    if (note.pitch < 0) {
      rest += note.ticks;
      continue;
    }
    // A short gap before the next note, so repeated notes are heard as two.
    const gap = Math.min(24, note.ticks / 4);
    track.push(...varLen(rest), 0x90, note.pitch, 88);
    track.push(...varLen(note.ticks - gap), 0x80, note.pitch, 0);
    rest = gap;
  }
  track.push(...varLen(rest + 480), 0xff, 0x2f, 0);
  const header = Buffer.from([0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xe0]);
  const head = Buffer.from([0x4d, 0x54, 0x72, 0x6b, 0, 0, 0, 0]);
  head.writeUInt32BE(track.length, 4);
  return Buffer.concat([header, head, Buffer.from(track)]);
}

// fluidsynth renders stereo; the program plays one channel of 16 bits, so we mix it down.
function monoWave(stereo) {
  let pos = 12;
  let data = null;
  let channels = 2;
  while (pos + 8 <= stereo.length) {
    const id = stereo.toString('ascii', pos, pos + 4);
    const size = stereo.readUInt32LE(pos + 4);
    if (id === 'fmt ') channels = stereo.readUInt16LE(pos + 10);
    if (id === 'data') data = stereo.subarray(pos + 8, pos + 8 + size);
    pos += 8 + size + (size & 1);
  }
  if (!data) throw new Error('fluidsynth wrote no samples');
  const frames = Math.floor(data.length / (2 * channels));
  const out = Buffer.alloc(44 + frames * 2);
  out.write('RIFF', 0, 'ascii');
  out.writeUInt32LE(36 + frames * 2, 4);
  out.write('WAVEfmt ', 8, 'ascii');
  out.writeUInt32LE(16, 16);
  out.writeUInt16LE(1, 20);
  out.writeUInt16LE(1, 22);
  out.writeUInt32LE(SAMPLE_RATE, 24);
  out.writeUInt32LE(SAMPLE_RATE * 2, 28);
  out.writeUInt16LE(2, 32);
  out.writeUInt16LE(16, 34);
  out.write('data', 36, 'ascii');
  out.writeUInt32LE(frames * 2, 40);
  for (let i = 0; i < frames; i++) {
    let sum = 0;
    for (let c = 0; c < channels; c++) sum += data.readInt16LE((i * channels + c) * 2);
    out.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(sum / channels))), 44 + 2 * i);
  }
  return out;
}

async function melodyWave(notesFile, cacheDir) {
  const text = fs.readFileSync(notesFile, 'utf8');
  const key = crypto.createHash('sha1').update(text).digest('hex').slice(0, 16);
  const cached = path.join(cacheDir, `${key}.wav`);
  if (fs.existsSync(cached)) return fs.readFileSync(cached);
  const mid = path.join(cacheDir, `${key}.mid`);
  const raw = path.join(cacheDir, `${key}-stereo.wav`);
  fs.writeFileSync(mid, midiFile(parseMelody(text, notesFile)));
  // No reverb and no chorus: a dry rendering is smaller to describe and the same on every run.
  await run('fluidsynth', ['-n', '-i', '-q', '-R', '0', '-C', '0', '-g', '0.7', '-r', String(SAMPLE_RATE),
    '-O', 's16', '-T', 'wav', '-F', raw, SOUND_FONT, mid]);
  const wave = monoWave(fs.readFileSync(raw));
  fs.writeFileSync(cached, wave);
  fs.rmSync(raw);
  return wave;
}

// --- The pack ---------------------------------------------------------------------------------

async function main() {
  const [out, team, feiertage, cache] = process.argv.slice(2);
  if (!cache) throw new Error('usage: medien.js OUT TEAM_MEDIA_DIR FEIERTAGE_TSV CACHE_DIR');
  const files = path.join(out, 'medien');
  fs.mkdirSync(files, { recursive: true });
  fs.mkdirSync(path.join(cache, 'flaggen'), { recursive: true });
  fs.mkdirSync(path.join(cache, 'melodien'), { recursive: true });
  const documents = [];
  const links = new Map();  // "tabelle\tschluessel\tfest" -> row
  const link = (row) => {
    const key = `${row.tabelle}\t${row.schluessel}\t${row.fest || ''}`;
    const had = links.get(key) || { tabelle: row.tabelle, schluessel: row.schluessel, fest: row.fest || '' };
    for (const c of ['ton', 'bilder', 'texte']) {
      if (row[c] && had[c] && had[c] !== row[c]) throw new Error(`${key}: two ${c} links`);
      if (row[c]) had[c] = row[c];
    }
    links.set(key, had);
  };

  // Flags of every country that has holidays.
  const codes = new Map(readTable(path.join(__dirname, 'laender-de.tsv')).map((r) => [r.land, r.code]));
  const lands = [...new Set(readTable(feiertage).map((r) => r.land))].sort();
  const flagDir = path.join(__dirname, 'node_modules', 'flag-icons', 'flags', '4x3');
  const flags = lands.filter((land) => codes.has(land) && fs.existsSync(path.join(flagDir, `${codes.get(land).toLowerCase()}.svg`)));
  const bitmaps = await pool(flags, (land) => {
    const cc = codes.get(land).toLowerCase();
    return flag(path.join(flagDir, `${cc}.svg`), path.join(cache, 'flaggen', `${cc}-${FLAG_WIDTH}x${FLAG_HEIGHT}.bmp`));
  });
  flags.forEach((land, i) => {
    const code = `F${codes.get(land).toUpperCase()}`;
    const file = `flagge-${codes.get(land).toLowerCase()}.bmp`;
    fs.writeFileSync(path.join(files, file), bitmaps[i]);
    documents.push({ art: 'bild', code, datei: `medien/${file}`, titel: land,
      beschreibung: `Die Flagge von ${land}`, kategorien: `F:${land}` });
    link({ tabelle: 'feiertage', schluessel: land, bilder: code });
  });

  // Melodies.
  const melodies = readTable(path.join(team, 'melodien.tsv'));
  const waves = await pool(melodies, (m) => melodyWave(path.join(team, m.datei), path.join(cache, 'melodien')));
  melodies.forEach((m, i) => {
    const file = `${path.basename(m.datei, '.txt')}.wav`;
    fs.writeFileSync(path.join(files, file), waves[i]);
    documents.push({ art: 'ton', code: m.code, datei: `medien/${file}`, titel: m.titel, beschreibung: m.beschreibung,
      kategorien: m.kategorien });
  });

  // Texts.
  for (const t of readTable(path.join(team, 'texte.tsv'))) {
    const file = path.basename(t.datei);
    fs.copyFileSync(path.join(team, t.datei), path.join(files, file));
    documents.push({ art: 'text', code: t.code, datei: `medien/${file}`, titel: '', beschreibung: '',
      kategorien: t.kategorien });
  }

  for (const row of readTable(path.join(team, 'verweise.tsv'))) link(row);
  writeTable(path.join(out, 'medien.tsv'), ['art', 'code', 'datei', 'titel', 'beschreibung', 'kategorien'], documents);
  writeTable(path.join(out, 'medienverweise.tsv'), ['tabelle', 'schluessel', 'fest', 'ton', 'bilder', 'texte'],
    [...links.values()]);
  console.log(`medien: ${flags.length} flags, ${melodies.length} melodies, ${documents.length - flags.length - melodies.length} texts`);
}

main().catch((e) => {
  console.error(`medien.js: ${e.message}`);
  process.exit(1);
});
