#include "entry/record_transfer.h"

#include <map>
#include <set>

#include "calendar/code_pages.h"
#include "entry/entry_buffers.h"
#include "entry/json_line.h"

namespace kalvora {
namespace {

std::string Escaped(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

bool Unescaped(std::string_view field, std::string& out) {
  out.clear();
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    if (++i >= field.size()) return false;
    switch (field[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return false;
    }
  }
  return true;
}

// A program text (Windows-1252) as UTF-8 with LF line breaks.
std::string Out(const std::string& ansi) { return AnsiToUtf8(TextFromStored(ansi)); }

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

// One line's fields by name, from either form, as UTF-8 texts.
struct LineFields {
  std::map<std::string, std::string> text;
  std::map<std::string, std::vector<std::string>> lists;
  std::map<std::string, bool> flags;
};

struct Checker {
  int line;
  ImportFault& fault;
  bool Fail(const std::string& field, const std::string& reason) {
    fault = {line, field, reason};
    return false;
  }
  // A UTF-8 text as program text within `limit` characters (in the stored form).
  bool Text(const std::string& field, const std::string& utf8, size_t limit, std::string& out, bool multiLine = false) {
    bool exact = true;
    out = Utf8ToAnsi(utf8, &exact);
    if (!exact) return Fail(field, "enthält Zeichen, die der Kalender nicht speichern kann");
    if (multiLine) out = TextToStored(out);
    if (!multiLine && (out.find('\n') != std::string::npos || out.find('\r') != std::string::npos))
      return Fail(field, "darf keinen Zeilenumbruch enthalten");
    if (out.size() > limit) return Fail(field, "ist länger als " + std::to_string(limit) + " Zeichen");
    return true;
  }
  bool Number(const std::string& field, const std::string& text, int32_t& out) {
    if (text.empty() || text.size() > 4) return Fail(field, "ist keine Nummer von 1 bis 9999");
    out = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return Fail(field, "ist keine Nummer von 1 bis 9999");
      out = out * 10 + (c - '0');
    }
    if (out < 1) return Fail(field, "ist keine Nummer von 1 bis 9999");
    return true;
  }
  bool Date(const std::string& field, const std::string& text, DateKey& out) {
    const auto digits = [&](size_t from, size_t n, int& v) {
      v = 0;
      for (size_t i = from; i < from + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
      }
      return true;
    };
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) ||
        !digits(8, 2, d))
      return Fail(field, "ist kein Datum JJJJ-MM-TT");
    out = DateKey::FromYmd(y, m, d);
    if (y < 1 || !IsValidDate(out, YearCheck::None) || m < 1 || d < 1 || d > DaysInMonth(out))
      return Fail(field, "ist kein gültiges Datum");
    return true;
  }
};

bool ReadFields(int lineNumber, std::string_view line, const std::vector<std::string>& names, LineFields& out,
                ImportFault& fault) {
  Checker check{lineNumber, fault};
  if (!line.empty() && line.front() == '{') {
    std::vector<JsonMember> members;
    std::string reason;
    if (!ParseJsonLine(line, members, reason)) return check.Fail({}, reason);
    for (JsonMember& m : members) {
      bool known = false;
      for (const auto& n : names) known = known || n == m.name;
      if (!known) return check.Fail(m.name, "ist kein Feld dieser Datei");
      if (out.text.count(m.name) || out.lists.count(m.name) || out.flags.count(m.name))
        return check.Fail(m.name, "steht zweimal in der Zeile");
      switch (m.kind) {
        case JsonMember::Kind::String:
          out.text[m.name] = m.text;
          break;
        case JsonMember::Kind::Number:
          out.text[m.name] = std::to_string(m.number);
          break;
        case JsonMember::Kind::Bool:
          out.flags[m.name] = m.flag;
          break;
        case JsonMember::Kind::Strings:
          out.lists[m.name] = m.strings;
          break;
        case JsonMember::Kind::Null:
          out.text[m.name] = {};
          break;
      }
    }
    return true;
  }
  const std::vector<std::string_view> fields = SplitTabs(line);
  // The diary's codes are its last eight fields; the other files have one field per name.
  const bool diary = names.back() == "Codes";
  const size_t most = diary ? names.size() - 1 + 8 : names.size();
  if (fields.size() > most) return check.Fail({}, "hat mehr als " + std::to_string(most) + " Felder");
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string& name = i < names.size() - (diary ? 1 : 0) ? names[i] : names.back();
    std::string value;
    if (!Unescaped(fields[i], value)) return check.Fail(name, "enthält einen „\\“ ohne n, t oder \\ dahinter");
    if (diary && name == "Codes") {
      out.lists[name].push_back(value);
    } else if (name == "Male") {
      if (value != "m" && value != "w") return check.Fail(name, "ist weder m noch w");
      out.flags[name] = value == "m";
    } else {
      out.text[name] = value;
    }
  }
  return true;
}

const std::vector<std::string>& FieldNames(RecordFile kind) {
  static const std::vector<std::string> diary = {"Number", "Date", "Name", "Text", "Codes"};
  static const std::vector<std::string> codes = {"Code", "Text"};
  static const std::vector<std::string> persons = {"Number", "FirstNames", "Surname",
                                                   "Male",   "BirthDate",  "BirthPlace"};
  return kind == RecordFile::Diary ? diary : kind == RecordFile::Codes ? codes : persons;
}

std::string Get(const LineFields& f, const std::string& name) {
  const auto it = f.text.find(name);
  return it == f.text.end() ? std::string() : it->second;
}

bool ReadDiary(Checker& c, const LineFields& f, PersonalEntry& e) {
  if (!c.Number("Number", Get(f, "Number"), e.Number)) return false;
  if (!c.Date("Date", Get(f, "Date"), e.Date)) return false;
  if (!c.Text("Name", Get(f, "Name"), kEntryNameLength, e.Name)) return false;
  if (!c.Text("Text", Get(f, "Text"), kEntryTextLength, e.Text, true)) return false;
  if (e.Name.empty() && e.Text.empty()) return c.Fail("Name", "und „Text“ sind beide leer");
  const auto codes = f.lists.find("Codes");
  if (codes != f.lists.end()) {
    if (codes->second.size() > e.Codes.size()) return c.Fail("Codes", "hat mehr als 8 Selektionscodes");
    for (size_t i = 0; i < codes->second.size(); ++i)
      if (!c.Text("Codes", codes->second[i], kCodeLength, e.Codes[i])) return false;
  }
  return true;
}

bool ReadCode(Checker& c, const LineFields& f, SelectionCodeRecord& r) {
  if (!c.Text("Code", Get(f, "Code"), kCodeLength, r.Code)) return false;
  if (r.Code.empty()) return c.Fail("Code", "ist leer");
  if (!c.Text("Text", Get(f, "Text"), kCodeTextLength, r.Text)) return false;
  if (r.Text.empty()) return c.Fail("Text", "ist leer");
  return true;
}

bool ReadPerson(Checker& c, const LineFields& f, PrintPerson& p) {
  if (!c.Number("Number", Get(f, "Number"), p.Number)) return false;
  if (!c.Text("FirstNames", Get(f, "FirstNames"), kPrintPersonTextLength, p.FirstNames)) return false;
  if (!c.Text("Surname", Get(f, "Surname"), kPrintPersonTextLength, p.Surname)) return false;
  if (p.FirstNames.empty() && p.Surname.empty()) return c.Fail("Surname", "und „FirstNames“ sind beide leer");
  const auto male = f.flags.find("Male");
  p.Male = male != f.flags.end() && male->second;
  if (!c.Date("BirthDate", Get(f, "BirthDate"), p.BirthDate)) return false;
  return c.Text("BirthPlace", Get(f, "BirthPlace"), kPrintPersonTextLength, p.BirthPlace);
}

}  // namespace

std::optional<RecordFile> RecordFileByName(std::string_view name) {
  if (name == "tagebuch") return RecordFile::Diary;
  if (name == "codes") return RecordFile::Codes;
  if (name == "personen") return RecordFile::Persons;
  return std::nullopt;
}

std::string IsoDate(const DateKey& date) {
  if (date.empty()) return {};
  const int y = YearOf(date);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, date.month, date.day);
  return buffer;
}

std::string DiaryLine(const PersonalEntry& e) {
  std::string line =
      std::to_string(e.Number) + "\t" + IsoDate(e.Date) + "\t" + Escaped(Out(e.Name)) + "\t" + Escaped(Out(e.Text));
  size_t used = e.Codes.size();
  while (used > 0 && e.Codes[used - 1].empty()) --used;
  for (size_t i = 0; i < used; ++i) line += "\t" + Escaped(Out(e.Codes[i]));
  return line;
}

std::string CodeLine(const SelectionCodeRecord& r) { return Escaped(Out(r.Code)) + "\t" + Escaped(Out(r.Text)); }

std::string PersonLine(const PrintPerson& p) {
  return std::to_string(p.Number) + "\t" + Escaped(Out(p.FirstNames)) + "\t" + Escaped(Out(p.Surname)) + "\t" +
         (p.Male ? "m" : "w") + "\t" + IsoDate(p.BirthDate) + "\t" + Escaped(Out(p.BirthPlace));
}

bool ParseImport(RecordFile kind, std::string_view content, ImportSet& out, ImportFault& fault) {
  out = {};
  std::map<std::string, int> seen;  // number or folded code -> its line
  int lineNumber = 0;
  size_t start = 0;
  if (content.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // a byte-order mark some editors write
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    LineFields fields;
    if (!ReadFields(lineNumber, line, FieldNames(kind), fields, fault)) return false;
    Checker check{lineNumber, fault};
    std::string key;
    const char* keyField = "Number";
    if (kind == RecordFile::Diary) {
      PersonalEntry e;
      if (!ReadDiary(check, fields, e)) return false;
      key = std::to_string(e.Number);
      out.entries.push_back(std::move(e));
    } else if (kind == RecordFile::Codes) {
      SelectionCodeRecord r;
      if (!ReadCode(check, fields, r)) return false;
      key = SelectionCodeKey(r.Code);
      keyField = "Code";
      out.codes.push_back(std::move(r));
    } else {
      PrintPerson p;
      if (!ReadPerson(check, fields, p)) return false;
      key = std::to_string(p.Number);
      out.persons.push_back(std::move(p));
    }
    const auto [it, fresh] = seen.emplace(key, lineNumber);
    if (!fresh) return check.Fail(keyField, "kommt schon in Zeile " + std::to_string(it->second) + " vor");
  }
  return true;
}

std::string ImportFaultMessage(const ImportFault& f) {
  std::string where = "Zeile " + std::to_string(f.line);
  if (!f.field.empty()) where += ", Feld \xE2\x80\x9E" + f.field + "\xE2\x80\x9C";
  return where + ": " + f.reason + ". Die Datei wurde nicht eingelesen, es wurde nichts gespeichert.";
}

ImportResult StoreImport(UserRecordAccess& records, const ImportSet& set) {
  ImportResult result;
  result.outcome = RecordOutcome{true, false, false, 0};
  const auto step = [&result](RecordOutcome o) {
    result.outcome = o;
    if (o.ok) ++result.stored;
    return o.ok;
  };
  for (const auto& e : set.entries)
    if (!step(records.StoreEntry(e, false))) return result;
  for (const auto& r : set.codes)
    if (!step(records.StoreCode(r))) return result;
  for (const auto& p : set.persons)
    if (!step(records.StorePerson(p, false))) return result;
  return result;
}

}  // namespace kalvora
