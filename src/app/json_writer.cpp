#include "app/json_writer.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

#include "calendar/code_pages.h"

namespace kalvora {

namespace {

// The longest a character can become in a literal: a control character as \u00XX. A character
// of Windows-1252 takes at most three bytes of UTF-8.
constexpr size_t kMostPerCharacter = 6;

constexpr char kHex[] = "0123456789abcdef";

// Writes one character that cannot go into a literal as it is, escaped as JSON wants it (or,
// of a Windows-1252 text, as UTF-8), at `to`; gives the bytes written.
size_t PutSpecial(char* to, unsigned char c, bool ansi) {
  if (ansi && c >= 0x80) {
    const char32_t cp = AnsiToCodePoint(c);
    size_t n = 0;
    if (cp < 0x800) {
      to[n++] = static_cast<char>(0xC0 | (cp >> 6));
    } else {
      to[n++] = static_cast<char>(0xE0 | (cp >> 12));
      to[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    to[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    return n;
  }
  switch (c) {
    case '"':
      to[0] = '\\', to[1] = '"';
      return 2;
    case '\\':
      to[0] = '\\', to[1] = '\\';
      return 2;
    case '\n':
      to[0] = '\\', to[1] = 'n';
      return 2;
    case '\r':
      to[0] = '\\', to[1] = 'r';
      return 2;
    case '\t':
      to[0] = '\\', to[1] = 't';
      return 2;
    default:
      to[0] = '\\', to[1] = 'u', to[2] = '0', to[3] = '0', to[4] = kHex[c >> 4], to[5] = kHex[c & 0x0F];
      return 6;
  }
}

// Which bytes go into a literal as they are: everything but the controls, the quote and the
// backslash; of Windows-1252 text, also only ASCII (the rest becomes UTF-8).
struct PlainBytes {
  bool utf8[256] = {};
  bool ansi[256] = {};
  constexpr PlainBytes() {
    for (int c = 0x20; c < 256; ++c) {
      utf8[c] = c != '"' && c != '\\';
      ansi[c] = utf8[c] && c < 0x80;
    }
  }
};
constexpr PlainBytes kPlain;

// How many bytes from the start of `text` go into a literal as they are. Most texts are one
// such run, so eight bytes are looked at together; a word with any other byte in it is gone
// through byte by byte.
size_t PlainRun(std::string_view text, bool ansi) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighs = 0x8080808080808080u;
  const auto zeroByte = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const char* p = text.data();
  const size_t size = text.size();
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t x;
    std::memcpy(&x, p + i, 8);
    // A byte below 0x20 borrows in the subtraction; no byte borrows unless one of them is.
    uint64_t special = ((x - kOnes * 0x20) & ~x & kHighs) | zeroByte(x ^ (kOnes * '"')) | zeroByte(x ^ (kOnes * '\\'));
    if (ansi) special |= x & kHighs;
    if (special != 0) break;
  }
  const bool* plain = ansi ? kPlain.ansi : kPlain.utf8;
  while (i < size && plain[static_cast<unsigned char>(p[i])]) ++i;
  return i;
}

// Texts up to this length are put together on the stack; the day pages' texts all are.
constexpr size_t kOnStack = 512;

// Appends `before` (when not 0), the literal of `text` and `after` (when not 0) to `out` in one
// piece, the runs of plain bytes copied whole: a year of day pages writes some millions of
// characters, and growing the document a character at a time, or going through the texts a
// character at a time, was a good part of the time. `ansi`: the text is Windows-1252 and is
// written as UTF-8 on the way.
void AppendLiteral(std::string& out, char before, std::string_view text, bool ansi, char after) {
  char local[kMostPerCharacter * kOnStack + 4];
  std::unique_ptr<char[]> large;
  char* buffer = local;
  if (text.size() > kOnStack) {
    large = std::make_unique<char[]>(kMostPerCharacter * text.size() + 4);
    buffer = large.get();
  }
  size_t n = 0;
  if (before != 0) buffer[n++] = before;
  buffer[n++] = '"';
  while (!text.empty()) {
    const size_t run = PlainRun(text, ansi);
    std::memcpy(buffer + n, text.data(), run);
    n += run;
    if (run == text.size()) break;
    n += PutSpecial(buffer + n, static_cast<unsigned char>(text[run]), ansi);
    text.remove_prefix(run + 1);
  }
  buffer[n++] = '"';
  if (after != 0) buffer[n++] = after;
  out.append(buffer, n);
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string out;
  AppendLiteral(out, 0, utf8, false, 0);
  return out;
}

void AppendJsonString(std::string& out, std::string_view utf8) { AppendLiteral(out, 0, utf8, false, 0); }

void AppendJsonText(std::string& out, std::string_view ansi) { AppendLiteral(out, 0, ansi, true, 0); }

char JsonWriter::Separator() {
  if (afterKey_) {
    afterKey_ = false;
    return 0;
  }
  if (filled_.empty()) return 0;
  const bool comma = filled_.back() != 0;
  filled_.back() = 1;
  return comma ? ',' : 0;
}

void JsonWriter::BeforeValue() {
  if (const char c = Separator(); c != 0) out_->push_back(c);
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_->push_back('{');
  filled_.push_back(0);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_->push_back('}');
  filled_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_->push_back('[');
  filled_.push_back(0);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_->push_back(']');
  filled_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view utf8) {
  AppendLiteral(*out_, Separator(), utf8, false, ':');
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  AppendLiteral(*out_, Separator(), utf8, false, 0);
  return *this;
}

JsonWriter& JsonWriter::Text(std::string_view ansi) {
  AppendLiteral(*out_, Separator(), ansi, true, 0);
  return *this;
}

JsonWriter& JsonWriter::Number(int64_t value) {
  char buffer[24];
  char* at = buffer;
  if (const char c = Separator(); c != 0) *at++ = c;
  at = std::to_chars(at, buffer + sizeof buffer, value).ptr;
  out_->append(buffer, static_cast<size_t>(at - buffer));
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  *out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  *out_ += json;
  return *this;
}

}  // namespace kalvora
