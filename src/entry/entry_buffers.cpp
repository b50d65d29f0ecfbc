#include "entry/entry_buffers.h"

namespace kalvora {
namespace {

std::string Cut(const std::string& s, size_t length) { return s.size() > length ? s.substr(0, length) : s; }

}  // namespace

PersonalEntry EntryFromBuffer(const EntryBuffer& buffer) {
  PersonalEntry e;
  e.Number = buffer.Number;
  e.Date = FieldDayToDateKey(buffer.Date);
  e.Name = Cut(buffer.Name, kEntryNameLength);
  e.Text = Cut(buffer.Text, kEntryTextLength);
  for (size_t i = 0; i < e.Codes.size(); ++i) e.Codes[i] = Cut(buffer.Codes[i], kCodeLength);
  return e;
}

EntryBuffer BufferFromEntry(const PersonalEntry& entry) {
  EntryBuffer b;
  b.Number = entry.Number;
  b.Date = DateKeyToFieldDay(entry.Date);
  b.Name = entry.Name;
  b.Text = entry.Text;
  b.Codes = entry.Codes;
  return b;
}

SelectionCodeRecord CodeFromBuffer(const CodeBuffer& buffer) {
  return {Cut(buffer.Code, kCodeLength), Cut(buffer.Text, kCodeTextLength)};
}

CodeBuffer BufferFromCode(const SelectionCodeRecord& record) { return {record.Code, record.Text}; }

PrintPerson PersonFromBuffer(const PersonBuffer& buffer) {
  PrintPerson p;
  p.Number = buffer.Number;
  p.FirstNames = Cut(buffer.FirstNames, kPrintPersonTextLength);
  p.Surname = Cut(buffer.Surname, kPrintPersonTextLength);
  p.Male = buffer.Male;
  p.BirthDate = FieldDayToDateKey(buffer.BirthDate);
  p.BirthPlace = Cut(buffer.BirthPlace, kPrintPersonTextLength);
  return p;
}

PersonBuffer BufferFromPerson(const PrintPerson& person) {
  PersonBuffer b;
  b.Number = person.Number;
  b.FirstNames = person.FirstNames;
  b.Surname = person.Surname;
  b.Male = person.Male;
  b.BirthDate = DateKeyToFieldDay(person.BirthDate);
  b.BirthPlace = person.BirthPlace;
  return b;
}

EntryBuffer NewEntryBuffer(int32_t number) {
  EntryBuffer b;
  b.Number = number;
  return b;
}

PersonBuffer NewPersonBuffer(int32_t number) {
  PersonBuffer b;
  b.Number = number;
  return b;
}

std::string TextToStored(const std::string& edited) {
  std::string out;
  out.reserve(edited.size() + 8);
  for (size_t i = 0; i < edited.size(); ++i) {
    const char c = edited[i];
    if (c == '\r') {
      if (i + 1 < edited.size() && edited[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string TextFromStored(const std::string& stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '\r') {
      if (i + 1 < stored.size() && stored[i + 1] == '\n') ++i;
      out += '\n';
    } else {
      out += stored[i];
    }
  }
  return out;
}

}  // namespace kalvora
