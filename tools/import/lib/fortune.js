'use strict';
// Reading a collection of the fortune program: entries separated by lines holding only "%",
// an attribution as an indented line starting with "-- ".

function splitEntries(text) {
  const entries = [];
  let lines = [];
  for (const line of text.replace(/\r/g, '').split('\n')) {
    if (line === '%') { entries.push(lines); lines = []; } else lines.push(line);
  }
  entries.push(lines);
  return entries
    .map((e) => { while (e.length && e[e.length - 1].trim() === '') e.pop(); while (e.length && e[0].trim() === '') e.shift(); return e; })
    .filter((e) => e.length > 0);
}

// Splits an entry into body lines and the attribution; null when something follows the
// attribution that is not part of it (a joke's punch line, an editor's remark).
function splitAttribution(lines) {
  const at = lines.findIndex((l) => /^\s+--\s/.test(l));
  if (at < 0) return { body: lines, source: '' };
  const tail = lines.slice(at + 1);
  if (tail.some((l) => !/^\s{2,}\S/.test(l))) return null;
  const source = [lines[at].replace(/^\s+--\s+/, ''), ...tail.map((l) => l.trim())].join(' ');
  return { body: lines.slice(0, at), source };
}

// Body lines to one line of running text; null for layout that does not survive that (verse
// indentation, pictures, dialogues, several paragraphs).
function runningText(body) {
  if (body.length === 0) return null;
  if (body.some((l) => l.trim() === '')) return null;
  if (body.some((l) => /^\s{2,}/.test(l) || /^\s*(<[^>]+>|\*\s|[A-Z][a-z]*:\s)/.test(l))) return null;
  let out = '';
  for (const raw of body) {
    const line = raw.trim();
    if (out === '') out = line;
    else if (/[a-zäöüß]-$/.test(out) && /^[a-zäöüß]/.test(line)) out = out.slice(0, -1) + line;
    else out += ` ${line}`;
  }
  out = out.replace(/\s+/g, ' ').trim();
  const letters = (out.match(/[A-Za-zÄÖÜäöüß]/g) || []).length;
  if (letters < 0.6 * out.length) return null; // pictures made of characters
  if (/[|\\_]{2,}|[=~^]{3,}/.test(out)) return null;
  return out;
}

module.exports = { splitEntries, splitAttribution, runningText };
