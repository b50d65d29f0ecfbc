'use strict';
const fs = require('fs');
const path = require('path');

// Writes one source table: header line, then the rows; fields must hold no tab or line break.
function writeTable(file, columns, rows) {
  const lines = [columns.join('\t')];
  for (const row of rows) {
    const fields = columns.map((c) => (row[c] === undefined ? '' : String(row[c])));
    for (const f of fields) {
      if (/[\t\r\n]/.test(f)) throw new Error(`${file}: field with a tab or line break: ${f}`);
    }
    lines.push(fields.join('\t'));
  }
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, lines.join('\n') + '\n');
}

// Reads a table written by the team (header line, '#' comments); gives an array of objects.
function readTable(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n').map((l) => l.replace(/\r$/, ''));
  const rows = [];
  let header = null;
  for (const line of lines) {
    if (line === '' || line.startsWith('#')) continue;
    const fields = line.split('\t');
    if (!header) { header = fields; continue; }
    const row = {};
    header.forEach((c, i) => { row[c] = fields[i] === undefined ? '' : fields[i]; });
    rows.push(row);
  }
  return rows;
}

// The files of one table in a folder: X.tsv, then X-*.tsv in name order.
function tableFiles(dir, base) {
  if (!fs.existsSync(dir)) return [];
  const all = fs.readdirSync(dir);
  const parts = all.filter((n) => n.startsWith(`${base}-`) && n.endsWith('.tsv')).sort();
  const names = (all.includes(`${base}.tsv`) ? [`${base}.tsv`] : []).concat(parts);
  return names.map((n) => path.join(dir, n));
}

module.exports = { writeTable, readTable, tableFiles };
