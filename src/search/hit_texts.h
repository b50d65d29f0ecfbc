// The heading and body of the result dialog for each kind of entry, and the text "Kopie" puts
// on the clipboard.
#pragma once

#include <string>

#include "almanac/almanac_records.h"
#include "almanac/text_tables.h"
#include "almanac/user_records.h"
#include "search/search_walk.h"

namespace kalvora {

HitTexts DiaryHitTexts(const PersonalEntry& entry);
HitTexts PersonHitTexts(const PersonRecord& person, const TextTables& tables);
HitTexts EventHitTexts(const EventRecord& event);
HitTexts PatronHitTexts(const NameRecord& name);
HitTexts HolidayHitTexts(const HolidayRecord& holiday);

// Heading, two line ends and body, each cut to 255 characters.
std::string HitCopyText(const HitTexts& texts);

// The progress and result titles of a kind ("Person wird gesucht...", "Person gefunden!"); the
// patron search names a female patron when `male` is false.
std::string ProgressTitle(SearchKind kind, bool male = true);
std::string ResultTitle(SearchKind kind, bool male = true);

}  // namespace kalvora
