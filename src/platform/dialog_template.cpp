#include "platform/dialog_template.h"

#include <charconv>

namespace kalvora {
namespace {

// Splits a line into words; "quoted text" is one word (a doubled "" is a quote character)
// and # outside quotes starts a comment.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word.push_back('"');
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        word.push_back(line[i++]);
      }
      if (!closed) return false;
      words.push_back(word);
      quoted.push_back(true);
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words.emplace_back(line.substr(i, end - i));
      quoted.push_back(false);
      i = end;
    }
  }
  return true;
}

bool ToInt(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool Fail(TemplateError* error, int line, std::string message) {
  if (error) *error = TemplateError{line, std::move(message)};
  return false;
}

}  // namespace

std::string ControlTemplate::Option(const std::string& key, const std::string& fallback) const {
  auto found = options.find(key);
  return found == options.end() ? fallback : found->second;
}

int ControlTemplate::IntOption(const std::string& key, int fallback) const {
  int value = 0;
  return ToInt(Option(key), value) ? value : fallback;
}

const ControlTemplate* DialogTemplate::Find(int number) const {
  for (const auto& c : controls) {
    if (c.number == number) return &c;
  }
  return nullptr;
}

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string_view name, TemplateError* error) {
  DialogTemplate dialog;
  dialog.name = std::string(name);
  bool haveHeader = false;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    std::vector<std::string> w;
    std::vector<bool> q;
    if (!Tokenize(line, w, q)) {
      Fail(error, lineNo, "unclosed quote");
      return std::nullopt;
    }
    if (w.empty()) continue;
    if (w[0] == "dialog") {
      if (w.size() != 6 || !q[1] || !ToInt(w[2], dialog.x) || !ToInt(w[3], dialog.y) || !ToInt(w[4], dialog.width) ||
          !ToInt(w[5], dialog.height)) {
        Fail(error, lineNo, "expected: dialog \"caption\" x y width height");
        return std::nullopt;
      }
      dialog.caption = w[1];
      haveHeader = true;
    } else if (w[0] == "help") {
      if (w.size() != 2 || !ToInt(w[1], dialog.helpContext)) {
        Fail(error, lineNo, "expected: help <context>");
        return std::nullopt;
      }
    } else if (w[0] == "control") {
      ControlTemplate c;
      if (w.size() < 7 || !ToInt(w[1], c.number) || !ToInt(w[3], c.x) || !ToInt(w[4], c.y) || !ToInt(w[5], c.width) ||
          !ToInt(w[6], c.height)) {
        Fail(error, lineNo, "expected: control <number> <kind> x y width height [\"text\"] [options]");
        return std::nullopt;
      }
      c.kind = w[2];
      std::size_t next = 7;
      if (next < w.size() && q[next]) c.text = w[next++];
      for (; next < w.size(); ++next) {
        if (q[next]) {
          Fail(error, lineNo, "a control has at most one text");
          return std::nullopt;
        }
        const std::size_t eq = w[next].find('=');
        if (eq == std::string::npos) {
          c.options[w[next]] = "";
        } else {
          c.options[w[next].substr(0, eq)] = w[next].substr(eq + 1);
        }
      }
      dialog.controls.push_back(std::move(c));
    } else {
      Fail(error, lineNo, "unknown line: " + w[0]);
      return std::nullopt;
    }
  }
  if (!haveHeader) {
    Fail(error, 0, "no dialog line");
    return std::nullopt;
  }
  return dialog;
}

}  // namespace kalvora
