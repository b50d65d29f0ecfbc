// The one JSON writer of the command-line pages: compact JSON (no blanks, no line breaks) in
// UTF-8, members in the order written. Program texts (Windows-1252) go through Text(), texts
// already in UTF-8 through String().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvora {

// A UTF-8 text as a JSON string literal, quotes included.
std::string JsonString(std::string_view utf8);
// The literal of a UTF-8 text, or of a program text (Windows-1252) in UTF-8, appended to `out`.
void AppendJsonString(std::string& out, std::string_view utf8);
void AppendJsonText(std::string& out, std::string_view ansi);

class JsonWriter {
 public:
  JsonWriter() = default;
  // Writes on at the end of `into` instead of a document of its own (Json() is then `into`):
  // a long run of pages goes into one buffer, not a string per page copied into the next.
  explicit JsonWriter(std::string& into) : out_(&into) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the object being written (UTF-8).
  JsonWriter& Key(std::string_view utf8);
  JsonWriter& String(std::string_view utf8);
  // A program text (Windows-1252), written as UTF-8.
  JsonWriter& Text(std::string_view ansi);
  JsonWriter& Number(int64_t value);
  JsonWriter& Bool(bool value);
  // A value already written as JSON (by another JsonWriter).
  JsonWriter& Raw(std::string_view json);
  // The document, for one value the caller writes into it as JSON itself, the separator it
  // needs already written: many small values of a fixed form cost less so than member by member.
  std::string& RawValue() {
    BeforeValue();
    return *out_;
  }

  // Room for a document of about this many bytes, so that a long one is not copied as it grows.
  JsonWriter& Reserve(size_t bytes) {
    out_->reserve(out_->size() + bytes);
    return *this;
  }

  const std::string& Json() const { return *out_; }
  // The document, handed over without a copy; the writer is empty afterwards.
  std::string TakeJson() { return std::move(*out_); }

 private:
  // The comma the next value needs (0 for none), with the state moved on past the value.
  char Separator();
  void BeforeValue();

  std::string own_;
  std::string* out_ = &own_;
  // One entry per open object or array: whether a member has been written into it yet.
  std::vector<char> filled_;
  bool afterKey_ = false;
};

}  // namespace kalvora
