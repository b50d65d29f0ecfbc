/*
 * Collects the almanac entries a sheet could print for a date and writes their no-print marks back
 * to the almanac files. Load gathers record references, Line reads one record afresh on each call,
 * and SetOne and SetAll change marks through Write. Indexes count within the list of the last
 * Load, which is empty before the first one. A mark the files refuse goes to the UnsavedMarks, if
 * given, and Line puts that before the stored mark.
 */
#include "printing/print_selection.h"

#include "almanac/almanac_files.h"
#include "almanac/person_description.h"
#include "almanac/shipped_text.h"
#include "calendar/calendar_texts.h"
#include "calendar/code_pages.h"
#include "printing/day_sections.h"

namespace kalvora {

namespace {

std::string DayAndMonth(const DateKey& date) { return DayText(date) + ". " + MonthName(date.month, false); }

// Adds a line to a full text; empty pieces make no empty lines.
void AddLine(std::string& text, const std::string& line) {
  if (line.empty()) return;
  // The separator goes in only between two lines, so the text neither begins nor ends with "\r".
  if (!text.empty()) text += "\r";
  text += line;
}

}  // namespace

// The kind matters for persons alone. Events of the day and of the month share one mark, so an
// event excluded in one list is excluded in the other as well.
MarkList MarkListOf(SelectionVariant variant, int kind) {
  switch (variant) {
    case SelectionVariant::Events:
      return MarkList::Events;
    case SelectionVariant::Persons:
      return kind == 2 ? MarkList::Deaths : MarkList::Births;
    case SelectionVariant::Names:
      return MarkList::Names;
    default:
      return MarkList::Holidays;
  }
}

// The files and the unsaved marks are kept by reference and pointer and must outlive this object;
// nothing is read until Load.
PrintSelection::PrintSelection(AlmanacFiles& files, SelectionVariant variant, int kind, const DateKey& sheetDate,
                               UnsavedMarks* unsaved)
    : files_(files),
      variant_(variant),
      kind_(kind),
      date_(sheetDate),
      unsaved_(unsaved),
      list_(MarkListOf(variant, kind)) {}

std::string PrintSelection::Caption() const {
  switch (variant_) {
    case SelectionVariant::Events:
      // The year is named because Load takes the events of this one month and year; the other
      // event list is asked for by day and month without a year.
      if (kind_ == 2) return "Ereignisse im " + MonthName(date_.month, false) + " " + YearText(date_) + ":";
      return "Ereignisse an einem " + DayAndMonth(date_) + ":";
    case SelectionVariant::Persons:
      return "An einem " + DayAndMonth(date_) + (kind_ == 2 ? " starben:" : " haben Geburtstag:");
    case SelectionVariant::Names:
      return "Namenspatrone am " + DayAndMonth(date_) + " ";
    default:
      return "Feiertage am " + DayAndMonth(date_) + " ";
  }
}

bool PrintSelection::Load() {
  // Cleared first, or a second Load would append the same entries again.
  references_.clear();
  Status status;
  const int month = date_.month;
  const int day = date_.day;
  switch (variant_) {
    case SelectionVariant::Events:
      // The same entries the sheet's event blocks print, so that every one of them can be chosen.
      for (const auto& e :
           kind_ == 2 ? files_.EventsOfMonth(YearOf(date_), month, &status) : files_.EventsOfDay(month, day, &status))
        references_.push_back(e.reference);
      break;
    case SelectionVariant::Persons:
      for (const auto& p : files_.PersonsOfDay(month, day, kind_ == 2, &status)) references_.push_back(p.reference);
      break;
    case SelectionVariant::Names:
      for (const auto& n : files_.NamePatronsOfDay(month, day, &status))
        if (!IsNameCrossReference(ShippedText(n.record.Text))) references_.push_back(n.reference);
      break;
    case SelectionVariant::Holidays: {
      // The key is two raw bytes, not digits: 24 December gives the bytes 12 and 24. The braces
      // matter, since parentheses would pick the constructor that repeats a character, here 12
      // copies of byte 24.
      const std::string fixed{static_cast<char>(month), static_cast<char>(day)};
      for (const auto& h : files_.HolidayCandidates(month, day, &status))
        if (h.record.RuleType == 1 && h.record.Rule.substr(0, 2) == fixed) references_.push_back(h.reference);
      break;
    }
  }
  return status.ok();
}

// Returns early with readable still false when the index is past the end or the record cannot be
// read. excluded is then just its default and says nothing about the mark.
SelectionLine PrintSelection::Line(std::size_t i) const {
  SelectionLine out;
  if (i >= references_.size()) return out;
  const int32_t ref = references_[i];
  bool stored = false;
  switch (variant_) {
    case SelectionVariant::Events: {
      EventRecord e;
      if (!files_.ReadEvent(ref, e)) return out;
      const std::string text = ShippedText(e.Text);
      // Cut before the day or year goes in front, so the line can exceed 75 characters; the full
      // text keeps everything.
      const std::string start = text.substr(0, 75);
      if (kind_ == 2) {
        // An event dated only to the month has day 0 and is shown without a day.
        out.line = e.Date.day == 0 ? start : DayText(e.Date) + ". " + start;
      } else {
        out.line = YearText(e.Date) + " " + start;
      }
      AddLine(out.fullText, LongDateText(e.Date, false));
      AddLine(out.fullText, text);
      stored = e.NoPrint;
      break;
    }
    case SelectionVariant::Persons: {
      PersonRecord p;
      if (!files_.ReadPerson(ref, p)) return out;
      const bool deaths = kind_ == 2;
      // One person record serves both lists; the kind picks the date here and the matching mark
      // below.
      const DateKey& when = deaths ? p.Died : p.Born;
      const std::string name = DisplayName(ShippedText(p.Name));
      const std::string description = PersonDescription(p, files_.tables());
      out.line = YearText(when) + " " + name + ", " + description;
      AddLine(out.fullText, LongDateText(when, false));
      AddLine(out.fullText, name);
      AddLine(out.fullText, description);
      AddLine(out.fullText, ShippedText(p.Description));
      stored = deaths ? p.NoPrintDeath : p.NoPrintBirth;
      break;
    }
    case SelectionVariant::Names: {
      NameRecord n;
      if (!files_.ReadName(ref, n)) return out;
      out.line = ShippedText(n.Name);
      AddLine(out.fullText, out.line);
      const auto life = [&out](const char* label, const std::string& packed) {
        const std::string value = ShippedText(packed);
        // Tested here because label plus value is never empty, so AddLine would let a bare label
        // through.
        if (!value.empty()) AddLine(out.fullText, label + value);
      };
      life("geboren ", n.BornText);
      life("gestorben ", n.DiedText);
      life("gelebt ", n.LivedText);
      stored = n.NoPrint;
      break;
    }
    case SelectionVariant::Holidays: {
      HolidayRecord h;
      if (!files_.ReadHoliday(ref, h)) return out;
      out.line = ShippedText(h.Country);
      AddLine(out.fullText, out.line);
      AddLine(out.fullText, ShippedText(h.Feast));
      stored = h.NoPrint;
      break;
    }
  }
  out.readable = true;
  out.excluded = unsaved_ != nullptr ? unsaved_->Excluded(list_, ref, stored) : stored;
  return out;
}

bool PrintSelection::Write(int32_t reference, bool excluded) {
  bool ok = false;
  switch (list_) {
    case MarkList::Events:
      ok = files_.SetEventNoPrint(reference, excluded);
      break;
    case MarkList::Births:
    case MarkList::Deaths:
      // The flag picks the death or the birth mark, so excluding a death leaves the same person's
      // birth entry as it was.
      ok = files_.SetPersonNoPrint(reference, list_ == MarkList::Deaths, excluded);
      break;
    case MarkList::Names:
      ok = files_.SetNameNoPrint(reference, excluded);
      break;
    case MarkList::Holidays:
      ok = files_.SetHolidayNoPrint(reference, excluded);
      break;
  }
  // A mark the file would not take still counts for this command's print.
  if (unsaved_ != nullptr) {
    // A successful write must drop an older unsaved mark, which would otherwise go on overriding
    // the stored one: after a refused "Nein" and a stored "Ja", the entry would still count as
    // excluded.
    if (ok) {
      unsaved_->Forget(list_, reference);
    } else {
      unsaved_->Set(list_, reference, excluded);
    }
  }
  return ok;
}

MarkWriting PrintSelection::SetOne(std::size_t i, bool print) {
  MarkWriting w;
  if (i >= references_.size()) return w;
  // The record stores "do not print", hence the negation. The conditional yields the counter
  // itself, so exactly one of the two goes up; an index past the end leaves both at 0, which ok()
  // reports as success.
  ++(Write(references_[i], !print) ? w.written : w.failed);
  return w;
}

MarkWriting PrintSelection::SetAll(bool print) {
  // Only the listed entries: a cross-reference the user cannot see keeps its mark. One entry
  // that fails does not stop the others.
  MarkWriting w;
  for (const int32_t ref : references_) ++(Write(ref, !print) ? w.written : w.failed);
  return w;
}

std::string PrintSelection::FailureMessage(const MarkWriting& writing) {
  const std::string count =
      writing.failed == 1 ? std::string("1 Eintrag") : std::to_string(writing.failed) + " Einträge";
  // Lines broken with "\n" as in every other message: a message box shows a "\r" as a blank.
  return Utf8ToAnsi("Die Auswahl konnte nicht in den Almanach-Dateien gespeichert werden (" + count +
                    ").\nSie gilt nur für den Ausdruck, der jetzt vorbereitet wird.\n"
                    "Bitte prüfen Sie den freien Platz und die Schreibrechte des Datenverzeichnisses.");
}

std::string PrintSelection::ReadFailureMessage() {
  // Without this the list would look like a day with fewer entries than it has.
  return Utf8ToAnsi(
      "Nicht alle Einträge dieses Tages konnten aus den Almanach-Dateien gelesen werden;\n"
      "die Liste zeigt nur die lesbaren.");
}

}  // namespace kalvora
