'use strict';
// Text rules shared by the importers: every text of the source tables must survive the trip to
// the DOS code page 850 of the data files and back to Windows-1252 inside the program.

// The upper half of CP850 that is also Latin-1, i.e. what OEM-to-ANSI conversion keeps intact.
const CP850_HIGH =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×áíóúñÑªº¿®¬½¼¡«»ÁÂÀ©¢¥ãÃ¤ðÐÊËÈÍÎÏ¦ÌÓßÔÒõÕµþÞÚÛÙýÝ¯´±¾¶§÷¸°¨·¹³²';
const HIGH = new Set(CP850_HIGH);

// Typographic characters that have a plain equivalent.
const PLAIN = new Map([
  ['\u2018', "'"], ['\u2019', "'"], ['\u201a', "'"], ['\u201b', "'"], ['\u00b4', "'"],
  ['\u201c', '"'], ['\u201d', '"'], ['\u201e', '"'], ['\u00ab', '"'], ['\u00bb', '"'],
  ['\u2013', '-'], ['\u2014', '-'], ['\u2212', '-'], ['\u2010', '-'], ['\u2011', '-'],
  ['\u2032', "'"], ['\u02bb', "'"], ['\u02bc', "'"], ['\u2026', '...'], ['\u00a0', ' '], ['\u202f', ' '], ['\u2009', ' '], ['\u200b', ''],
]);

// Returns the text with typographic characters made plain and blanks collapsed, or null when a
// character cannot be stored.
function storable(text) {
  let out = '';
  for (const ch of text.normalize('NFC')) {
    const plain = PLAIN.get(ch);
    if (plain !== undefined) { out += plain; continue; }
    const c = ch.codePointAt(0);
    if (c >= 0x20 && c < 0x7f) out += ch;
    else if (HIGH.has(ch)) out += ch;
    else if (ch === '\t' || ch === '\n' || ch === '\r') out += ' ';
    else return null;
  }
  return out.replace(/ {2,}/g, ' ').trim();
}

// As storable(), but a letter outside the code page loses its accents first (Primož -> Primoz).
function storableFolded(text) {
  const direct = storable(text);
  if (direct !== null) return direct;
  let out = '';
  for (const ch of text.normalize('NFC')) {
    out += storable(ch) !== null || /\s/.test(ch) ? ch : ch.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
  }
  return storable(out);
}

// Estimated size of a text in the 4-bit packed form: a frequent character takes one code, any
// other three (escape + two halves), two codes a byte. The frequent set is an assumption about
// the packer's table, chosen from German letter frequencies; callers keep a margin.
const FREQUENT = new Set(' enirstadhulcgm');
function packedSizeEstimate(text) {
  let codes = 0;
  for (const ch of text) codes += FREQUENT.has(ch) ? 1 : 3;
  return Math.ceil(codes / 2);
}

// Folding used to compare names across tables: accents off, case off, blanks collapsed.
function foldKey(text) {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/ß/g, 'ss')
    .toUpperCase().replace(/\s+/g, ' ').trim();
}

module.exports = { storable, storableFolded, packedSizeEstimate, foldKey };
