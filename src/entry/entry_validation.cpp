#include "entry/entry_validation.h"

#include "calendar/code_pages.h"

namespace kalvora {

std::string InvalidDateMessage() { return Utf8ToAnsi("Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)."); }

std::optional<FieldFault> CheckEntry(const EntryBuffer& buffer, bool dateTyped, const CodeLookup& codeExists) {
  using namespace entry_field;
  if (dateTyped) return FieldFault{kEntryDate, InvalidDateMessage()};
  if (buffer.Date == EmptyFieldDay) return FieldFault{kEntryDate, "Die Eingabe des Datums ist erforderlich!"};
  if (buffer.Name.empty() && buffer.Text.empty())
    return FieldFault{kEntryName, "Die Eingabe eines Namens oder Textes ist erforderlich!"};
  for (size_t i = 0; i < buffer.Codes.size(); ++i) {
    const std::string& code = buffer.Codes[i];
    if (!code.empty() && !(codeExists && codeExists(code)))
      return FieldFault{kEntryFirstCode + static_cast<int>(i), Utf8ToAnsi("Dieser Selektionscode ist nicht erfaßt!")};
  }
  return std::nullopt;
}

std::optional<FieldFault> CheckCode(const CodeBuffer& buffer) {
  using namespace entry_field;
  if (buffer.Code.empty()) return FieldFault{kCode, "Die Eingabe des Kurzzeichens ist erforderlich!"};
  if (buffer.Text.empty()) return FieldFault{kCodeText, "Die Eingabe des Textes ist erforderlich!"};
  return std::nullopt;
}

std::optional<FieldFault> CheckPerson(const PersonBuffer& buffer, bool dateTyped) {
  using namespace entry_field;
  if (buffer.Surname.empty() && buffer.FirstNames.empty())
    return FieldFault{kSurname, "Die Eingabe von Vor- oder Nachname ist erforderlich!"};
  if (dateTyped) return FieldFault{kBirthDate, InvalidDateMessage()};
  if (buffer.BirthDate == EmptyFieldDay)
    return FieldFault{kBirthDate, "Die Eingabe des Geburtsdatums ist erforderlich!"};
  return std::nullopt;
}

}  // namespace kalvora
