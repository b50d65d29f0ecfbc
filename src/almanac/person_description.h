// The line that describes a person by nationality and profession ("deutscher Komponist"),
// shared by the day view, the search results and the print-outs.
#pragma once

#include <string>

#include "almanac/almanac_records.h"
#include "almanac/text_tables.h"

namespace kalvora {

// Up to 255 characters; empty for a person without a (readable) first profession.
std::string PersonDescription(const PersonRecord& person, const TextTables& tables);

// The same from the five texts, each already cut to 30 characters (empty = none).
std::string ComposePersonDescription(const std::string& nationality1, const std::string& nationality2,
                                     const std::string& profession1, const std::string& profession2,
                                     const std::string& profession3);

}  // namespace kalvora
