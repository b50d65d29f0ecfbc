// The choice of single entries for the sheets' "Auswahl": the entries of one list of a date
// (events of the day or of the month, births, deaths, name patrons, holidays) with their print
// marks, which live in the almanac records themselves and are written back at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calendar/day_numbers.h"

namespace kalvora {

class AlmanacFiles;

enum class SelectionVariant { Events, Persons, Names, Holidays };

// Which print mark of a record a list sets: persons carry one for births and one for deaths.
enum class MarkList { Events, Births, Deaths, Names, Holidays };

MarkList MarkListOf(SelectionVariant variant, int kind);

// Marks the files would not take (a full disk, a damaged or read-only file): kept for the
// prints of this command so that what the user chose still holds, though not stored.
class UnsavedMarks {
 public:
  void Set(MarkList list, int32_t reference, bool excluded) { marks_[{list, reference}] = excluded; }
  void Forget(MarkList list, int32_t reference) { marks_.erase({list, reference}); }
  // The stored mark unless an unsaved one overrides it.
  bool Excluded(MarkList list, int32_t reference, bool stored) const {
    const auto it = marks_.find({list, reference});
    return it == marks_.end() ? stored : it->second;
  }
  bool Empty() const { return marks_.empty(); }

 private:
  std::map<std::pair<MarkList, int32_t>, bool> marks_;
};

// One line of the list as the dialog shows it, read from the record at that moment.
struct SelectionLine {
  bool readable = false;
  std::string line;      // the list's line (not yet shortened to its width)
  std::string fullText;  // the entry in full, lines separated by "\r"
  bool excluded = false;
};

// What writing marks came to.
struct MarkWriting {
  int written = 0;
  int failed = 0;  // records that could not be read or written; their marks are kept unsaved
  bool ok() const { return failed == 0; }
};

class PrintSelection {
 public:
  // `kind` 1 or 2 as the variant's lists go: events of the day (1) or of the month (2),
  // births (1) or deaths (2); names and holidays have only 1. `unsaved` may be null.
  PrintSelection(AlmanacFiles& files, SelectionVariant variant, int kind, const DateKey& sheetDate,
                 UnsavedMarks* unsaved = nullptr);

  // The dialog's caption (Windows-1252).
  std::string Caption() const;
  // Reads the entries of the date anew; name cross-references are left out. A record that
  // cannot be read ends the list there, and false tells that the list is not whole.
  bool Load();
  std::size_t Count() const { return references_.size(); }
  int32_t Reference(std::size_t i) const { return references_[i]; }
  SelectionLine Line(std::size_t i) const;

  // "Ja" (print = true) or "Nein" for one entry, "Alle"/"Keine" for every listed entry.
  MarkWriting SetOne(std::size_t i, bool print);
  MarkWriting SetAll(bool print);

  // The German message for a writing that failed (Windows-1252).
  static std::string FailureMessage(const MarkWriting& writing);
  // The German message for a list that could not be read to its end (Windows-1252).
  static std::string ReadFailureMessage();

 private:
  bool Write(int32_t reference, bool excluded);

  AlmanacFiles& files_;
  SelectionVariant variant_;
  int kind_;
  DateKey date_;
  UnsavedMarks* unsaved_;
  MarkList list_;
  std::vector<int32_t> references_;
};

}  // namespace kalvora
