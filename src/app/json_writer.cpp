#include "app/json_writer.h"

#include <cstdio>

#include "calendar/code_pages.h"

namespace kalvora {

namespace {

// Escapes one character of a UTF-8 text onto the end of `out`.
void AppendEscaped(std::string& out, char ch) {
  const auto c = static_cast<unsigned char>(ch);
  switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (c < 0x20) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
        out += buffer;
      } else {
        out.push_back(ch);
      }
  }
}

// Characters that go into a literal as they are.
bool Plain(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\'; }

// The literal goes straight onto the end of the document, its plain runs in one piece: a year
// of day pages writes some millions of characters, and a string of its own for every text, or
// a call for every character, was a good part of the time.
void AppendJsonString(std::string& out, std::string_view utf8) {
  out.reserve(out.size() + utf8.size() + 2);
  out.push_back('"');
  size_t run = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (Plain(static_cast<unsigned char>(utf8[i]))) continue;
    out.append(utf8.substr(run, i - run));
    AppendEscaped(out, utf8[i]);
    run = i + 1;
  }
  out.append(utf8.substr(run));
  out.push_back('"');
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string out;
  AppendJsonString(out, utf8);
  return out;
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!filled_.empty()) {
    if (filled_.back()) out_.push_back(',');
    filled_.back() = true;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_.push_back('{');
  filled_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_.push_back('}');
  filled_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_.push_back('[');
  filled_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_.push_back(']');
  filled_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view utf8) {
  BeforeValue();
  AppendJsonString(out_, utf8);
  out_.push_back(':');
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  AppendJsonString(out_, utf8);
  return *this;
}

JsonWriter& JsonWriter::Text(std::string_view ansi) {
  BeforeValue();
  out_.reserve(out_.size() + ansi.size() + ansi.size() / 4 + 2);
  out_.push_back('"');
  // Converted and escaped in one pass. The characters that need escaping all lie below 0x80,
  // where Windows-1252 and UTF-8 agree, so a run of plain ASCII goes over unchanged.
  size_t run = 0;
  for (size_t i = 0; i < ansi.size(); ++i) {
    const auto c = static_cast<unsigned char>(ansi[i]);
    if (c < 0x80 && Plain(c)) continue;
    out_.append(ansi.substr(run, i - run));
    if (c < 0x80) {
      AppendEscaped(out_, ansi[i]);
    } else {
      AppendUtf8(out_, AnsiToCodePoint(c));
    }
    run = i + 1;
  }
  out_.append(ansi.substr(run));
  out_.push_back('"');
  return *this;
}

JsonWriter& JsonWriter::Number(int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  out_ += json;
  return *this;
}

}  // namespace kalvora
