// The checks of "Sichern" in the three entry dialogs, in the order the user meets them. A
// failed check names its German message and the field that gets the focus.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "entry/entry_buffers.h"

namespace kalvora {

// Control numbers of the fields the checks point at.
namespace entry_field {
inline constexpr int kEntryNumber = 354, kEntryDate = 355, kEntryName = 356, kEntryText = 357;
inline constexpr int kEntryFirstCode = 358, kEntryLastCode = 365;
inline constexpr int kCode = 341, kCodeText = 342;
inline constexpr int kPersonNumber = 376, kFirstNames = 377, kSurname = 378, kFemale = 379, kMale = 380;
inline constexpr int kBirthDate = 381, kBirthPlace = 382;
}  // namespace entry_field

struct FieldFault {
  int field = 0;
  std::string message;  // Windows-1252
  friend bool operator==(const FieldFault&, const FieldFault&) = default;
};

// Whether a code is in the code file (looked up folded).
using CodeLookup = std::function<bool(const std::string& code)>;

// dateTyped: something stands in the date field that is not a date ("31/02/2000"); it is
// refused with its own message rather than taken for an empty field.
std::optional<FieldFault> CheckEntry(const EntryBuffer& buffer, bool dateTyped, const CodeLookup& codeExists);
std::optional<FieldFault> CheckCode(const CodeBuffer& buffer);
std::optional<FieldFault> CheckPerson(const PersonBuffer& buffer, bool dateTyped);

// The message for a date that cannot be read (also for the birth date).
std::string InvalidDateMessage();

}  // namespace kalvora
