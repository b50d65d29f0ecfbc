// The day sections of the keepsake print-outs: one heading and the almanac entries of one
// day, month or first name, printed into the rest of a page of a LayoutProducer and
// continued on the next page where they do not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "almanac/almanac_records.h"
#include "calendar/day_numbers.h"
#include "store/status.h"

namespace kalvora {

class AlmanacFiles;
class LayoutProducer;
class UnsavedMarks;

// Where a section stopped on a full page. Reset for every job.
struct SectionState {
  bool continued = false;
  int32_t reference = 0;     // the entry that did not fit
  std::size_t position = 0;  // its place in the section's list
  int column = 0;            // the text column, kept over the pages
};

// Name entries whose text refers to another name ("siehe", "(=") are no entries of their own.
bool IsNameCrossReference(const std::string& unpackedText);

// Whether `name` (a name-day record's name) contains `firstName` as a whole word.
bool ContainsWholeName(const std::string& name, const std::string& firstName);

class DaySections {
 public:
  DaySections(LayoutProducer& out, const AlmanacFiles& files) : out_(out), files_(files) {}
  // Marks the files would not take; with "Auswahl" they count over the stored ones. May be null.
  void SetUnsavedMarks(const UnsavedMarks* marks) { unsaved_ = marks; }

  // Each prints at most one heading and its entries; `selection` prints only the entries left
  // marked for printing. The result tells whether at least one entry was printed; a full page
  // sets state.continued, and the next call goes on with the entry that did not fit.
  bool PrintEventsOfDate(const DateKey& date, bool selection, SectionState& state);
  bool PrintEventsOfMonth(const DateKey& date, bool selection, bool further, SectionState& state);
  bool PrintEventsOfDay(const DateKey& date, bool selection, SectionState& state);
  bool PrintPersonsOfDay(const DateKey& date, bool deaths, bool selection, SectionState& state);
  bool PrintPatronsOfDay(const DateKey& date, bool selection, SectionState& state);
  bool PrintHolidaysOfDay(const DateKey& date, bool selection, SectionState& state);
  // The name days of the first name, or with `withForms` of any of `forms` as well, of that sex.
  bool PrintNameDays(const std::string& firstName, bool male, bool withForms, const std::vector<std::string>& forms,
                     bool headingWithName, SectionState& state);
  // The forms other than the first name itself, as one flowing list.
  bool PrintNameForms(const std::string& firstName, const std::vector<std::string>& forms, bool headingWithName,
                      SectionState& state);

  struct Entry {
    int32_t reference = 0;
    std::string left;  // the left column, empty for none
    int kind = 0;      // which paragraph
    std::size_t index = 0;
  };

 private:
  bool Run(const std::string& heading, const std::vector<Entry>& entries, const std::string& separator,
           SectionState& state);
  int Paragraph(const Entry& entry, int x);
  // A section whose list could not be read whole makes the print-out say so at its end.
  void NoteUnread(const Status& status);
  bool HeadingFits(int entryHeight);
  void DrawHeading(const std::string& heading);

  LayoutProducer& out_;
  const AlmanacFiles& files_;
  const UnsavedMarks* unsaved_ = nullptr;
  // The records of the section being printed, by Entry::index.
  std::vector<EventRecord> events_;
  std::vector<PersonRecord> persons_;
  std::vector<NameRecord> names_;
  std::vector<HolidayRecord> holidays_;
};

}  // namespace kalvora
