#include "entry/json_line.h"

#include <limits>

#include "calendar/code_pages.h"

namespace kalvora {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  void Blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
  }
  bool At(char c) {
    Blanks();
    return i_ < s_.size() && s_[i_] == c;
  }
  bool Take(char c) {
    if (!At(c)) return false;
    ++i_;
    return true;
  }
  bool End() {
    Blanks();
    return i_ == s_.size();
  }

  bool String(std::string& out) {
    out.clear();
    if (!Take('"')) return false;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      const char e = s_[i_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {
            uint32_t low = 0;
            if (i_ + 1 >= s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u') return false;
            i_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return false;
          }
          AppendUtf8(out, static_cast<char32_t>(cp));
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  bool Number(int64_t& out) {
    Blanks();
    bool negative = false;
    if (i_ < s_.size() && s_[i_] == '-') {
      negative = true;
      ++i_;
    }
    const size_t start = i_;
    int64_t n = 0;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
      if (n > (std::numeric_limits<int64_t>::max() - 9) / 10) return false;
      n = n * 10 + (s_[i_++] - '0');
    }
    if (i_ == start) return false;
    if (i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E')) return false;
    out = negative ? -n : n;
    return true;
  }

  bool Word(std::string_view w) {
    Blanks();
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

 private:
  bool Hex4(uint32_t& out) {
    if (i_ + 4 > s_.size()) return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_++];
      out <<= 4;
      if (c >= '0' && c <= '9') {
        out |= static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        out |= static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        out |= static_cast<uint32_t>(c - 'A' + 10);
      } else {
        return false;
      }
    }
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

bool ParseJsonLine(std::string_view line, std::vector<JsonMember>& members, std::string& reason) {
  members.clear();
  Reader r(line);
  const auto fail = [&reason](const char* why) {
    reason = why;
    return false;
  };
  if (!r.Take('{')) return fail("keine JSON-Zeile (sie beginnt nicht mit „{“)");
  if (!r.Take('}')) {
    do {
      JsonMember m;
      if (!r.String(m.name)) return fail("ein Feldname in Anführungszeichen fehlt");
      if (!r.Take(':')) return fail("nach einem Feldnamen fehlt der Doppelpunkt");
      if (r.At('"')) {
        m.kind = JsonMember::Kind::String;
        if (!r.String(m.text)) return fail("eine Zeichenkette ist nicht richtig abgeschlossen");
      } else if (r.Take('[')) {
        m.kind = JsonMember::Kind::Strings;
        if (!r.Take(']')) {
          do {
            std::string item;
            if (!r.String(item)) return fail("eine Liste darf nur Zeichenketten enthalten");
            m.strings.push_back(std::move(item));
          } while (r.Take(','));
          if (!r.Take(']')) return fail("eine Liste ist nicht mit „]“ abgeschlossen");
        }
      } else if (r.Word("true")) {
        m.kind = JsonMember::Kind::Bool;
        m.flag = true;
      } else if (r.Word("false")) {
        m.kind = JsonMember::Kind::Bool;
      } else if (r.Word("null")) {
        m.kind = JsonMember::Kind::Null;
      } else {
        m.kind = JsonMember::Kind::Number;
        if (!r.Number(m.number)) return fail("ein Wert ist weder Text, ganze Zahl, true/false noch Liste");
      }
      members.push_back(std::move(m));
    } while (r.Take(','));
    if (!r.Take('}')) return fail("das Objekt ist nicht mit „}“ abgeschlossen");
  }
  if (!r.End()) return fail("nach dem Objekt folgt noch etwas");
  return true;
}

}  // namespace kalvora
