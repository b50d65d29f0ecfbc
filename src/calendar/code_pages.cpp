#include "calendar/code_pages.h"

#include <array>
#include <cstdint>

namespace kalvora {

namespace {

// Code points of CP850 bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> Cp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Code points of Windows-1252 bytes 0x80..0x9F; the unassigned ones keep their C1 value.
constexpr std::array<char16_t, 32> Cp1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t OemToCodePoint(unsigned char c) { return c < 0x80 ? c : Cp850High[c - 0x80]; }

int CodePointToOem(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t i = 0; i < Cp850High.size(); ++i)
    if (Cp850High[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// What a DOS picture character looks like in plain ASCII.
char PictureFallback(char32_t cp) {
  if (cp == 0x2500 || cp == 0x2550 || cp == 0x2017) return '-';
  if (cp == 0x2502 || cp == 0x2551) return '|';
  if (cp >= 0x2500 && cp <= 0x257F) return '+';
  if (cp == 0x0131) return 'i';
  return '#';  // shades and blocks
}

struct AnsiFromOemTable {
  std::array<char, 256> map{};
  AnsiFromOemTable() {
    for (int c = 0; c < 256; ++c) {
      const char32_t cp = OemToCodePoint(static_cast<unsigned char>(c));
      const int ansi = CodePointToAnsi(cp);
      map[c] = ansi >= 0 ? static_cast<char>(ansi) : PictureFallback(cp);
    }
  }
};

struct OemFromAnsiTable {
  std::array<int, 256> map{};
  OemFromAnsiTable() {
    for (int c = 0; c < 256; ++c) map[c] = CodePointToOem(AnsiToCodePoint(static_cast<unsigned char>(c)));
  }
};

// Decodes one UTF-8 sequence at `at`; returns its length, or 0 when it is malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t at, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[at]);
  std::size_t len;
  char32_t min;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
    min = 0x10000;
  } else
    return 0;
  if (at + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[at + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t AnsiToCodePoint(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return Cp1252C1[c - 0x80];
  return c;
}

int CodePointToAnsi(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < Cp1252C1.size(); ++i)
    if (Cp1252C1[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

std::string OemToAnsiText(std::string_view oem) {
  std::string out(oem);
  OemToAnsiInPlace(out);
  return out;
}

const std::array<char, 256>& OemToAnsiMap() {
  static const AnsiFromOemTable table;
  return table.map;
}

void OemToAnsiInPlace(std::string& text) {
  const std::array<char, 256>& map = OemToAnsiMap();
  for (char& c : text) c = map[static_cast<unsigned char>(c)];
}

std::string AnsiToOemText(std::string_view ansi, bool* exact) {
  static const OemFromAnsiTable table;
  if (exact) *exact = true;
  std::string out(ansi);
  for (char& c : out) {
    const int oem = table.map[static_cast<unsigned char>(c)];
    if (oem < 0) {
      c = '?';
      if (exact) *exact = false;
    } else {
      c = static_cast<char>(oem);
    }
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8, bool* exact) {
  if (exact) *exact = true;
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t cp = 0;
    std::size_t len = DecodeUtf8(utf8, at, cp);
    int ansi = -1;
    if (len == 0) {
      len = 1;
    } else {
      ansi = CodePointToAnsi(cp);
    }
    if (ansi < 0) {
      out += '?';
      if (exact) *exact = false;
    } else {
      out += static_cast<char>(ansi);
    }
    at += len;
  }
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  for (char c : ansi) AppendUtf8(out, AnsiToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(text, at, cp);
    if (len == 0) return false;
    at += len;
  }
  return true;
}

}  // namespace kalvora
