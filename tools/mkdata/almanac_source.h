// The source tables of an almanac data set, read, validated and converted to the DOS code page.
// Packed-text fields of the records still hold their unpacked DOS text here; PackJobs() lists
// them for the packer with their capacities and source places.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "almanac/almanac_records.h"
#include "diagnostics.h"
#include "media_source.h"

namespace kalvora::mkdata {

struct Profession {
  std::string text;
  uint32_t groups = 0;  // bit g = person group g
};

struct Saying {
  int type = 0;
  int month = 0, day = 0;
  std::string text;
};

// A text to be packed in place: DOS text in, packed text out, at most `capacity` bytes.
struct PackJob {
  std::string* field;
  size_t capacity;
  SourcePlace where;
};

struct AlmanacSource {
  std::vector<std::string> nationalities;
  std::vector<Profession> professions;
  std::vector<std::string> places;
  std::vector<PersonRecord> persons;
  std::vector<EventRecord> events;
  std::vector<NameRecord> names;  // name-day entries, then name forms
  std::vector<HolidayRecord> holidays;
  std::vector<Saying> sayings;
  MediaSource media;
  // Every packed text of the data set, pointing into the vectors above (which are reserved
  // before they are filled and never grow afterwards).
  std::vector<PackJob> pack_jobs;
};

struct ReadOptions {
  bool partial_sayings = false;  // days without a saying stay empty instead of being an error
};

// False (with every problem in `diag`) when the tables are not a valid data set.
bool ReadAlmanacSource(const std::vector<std::filesystem::path>& dirs, const ReadOptions& options, AlmanacSource& out,
                       Diagnostics& diag);

// Names of the person and event groups in bit order.
const std::vector<std::string>& PersonGroupNames();
const std::vector<std::string>& EventGroupNames();

}  // namespace kalvora::mkdata
