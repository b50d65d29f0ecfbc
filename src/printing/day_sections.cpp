#include "printing/day_sections.h"

#include <algorithm>

#include "almanac/almanac_files.h"
#include "almanac/shipped_text.h"
#include "calendar/calendar_texts.h"
#include "calendar/search_key.h"
#include "printing/layout_producer.h"
#include "printing/print_selection.h"

namespace kalvora {

namespace {

enum Kind { kEvent, kBirth, kDeath, kPatron, kHoliday };

std::string DayAndMonth(const DateKey& date) { return DayText(date) + ". " + MonthName(date.month, false); }

// Left out under "Auswahl": the stored mark, unless one the files would not take overrides it.
bool Unchosen(const UnsavedMarks* unsaved, MarkList list, int32_t reference, bool stored) {
  return unsaved != nullptr ? unsaved->Excluded(list, reference, stored) : stored;
}

}  // namespace

bool IsNameCrossReference(const std::string& text) {
  return text.find("siehe") != std::string::npos || text.rfind("(=", 0) == 0;
}

bool ContainsWholeName(const std::string& name, const std::string& firstName) {
  const std::string hay = SearchKey(name);
  const std::string needle = SearchKey(firstName);
  if (needle.empty()) return false;
  for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) {
    const bool startOk = at == 0 || hay[at - 1] == ' ';
    const std::size_t end = at + needle.size();
    const bool endOk = end == hay.size() || hay[end] == ' ' || hay[end] == ',' || hay[end] == '-';
    if (startOk && endOk) return true;
  }
  return false;
}

void DaySections::NoteUnread(const Status& status) {
  if (!status.ok()) out_.NoteUnreadEntries();
}

int DaySections::Paragraph(const Entry& entry, int x) {
  switch (entry.kind) {
    case kEvent:
      return out_.EventParagraph(x, events_[entry.index]);
    case kBirth:
      return out_.PersonParagraph(x, PersonDay::Birth, persons_[entry.index]);
    case kDeath:
      return out_.PersonParagraph(x, PersonDay::Death, persons_[entry.index]);
    case kPatron:
      return out_.PatronParagraph(x, names_[entry.index]);
    default:
      return out_.HolidayParagraph(x, holidays_[entry.index]);
  }
}

void DaySections::DrawHeading(const std::string& heading) {
  const StyleMetrics& h = out_.Metrics(kStyleHeading);
  out_.SelectStyle(kStyleHeading, LineAlignment(kAlignH_Left, kAlignV_Baseline));
  out_.SetY(out_.Y() + h.ascent + h.spaceBefore);
  out_.DrawText(out_.LeftMargin(), out_.Y(), heading);
  out_.SetY(out_.Y() + h.descent + h.externalLeading + h.spaceAfter);
}

bool DaySections::Run(const std::string& heading, const std::vector<Entry>& entries, const std::string& separator,
                      SectionState& state) {
  out_.SelectStyle(kStyleText, LineAlignment(kAlignH_Left, kAlignV_Baseline));
  std::size_t i = 0;
  if (state.continued) {
    // The list is read anew; the entry that did not fit is found again by its record, so a
    // list that changed meanwhile does not repeat or skip entries.
    i = std::min(state.position, entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k)
      if (entries[k].reference == state.reference) {
        i = k;
        break;
      }
  } else {
    int widest = 0;
    for (const Entry& e : entries) widest = std::max(widest, out_.TextExtent(e.left));
    state.column = separator.empty() ? out_.TextExtent("o") : widest + out_.TextExtent(separator);
  }
  // The heading stands above the section on every page it is printed on.
  bool headingPending = true;
  state.continued = false;
  bool printed = false;
  const StyleMetrics& text = out_.Metrics(kStyleText);
  const int o = out_.TextExtent("o");
  for (; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const int height = Paragraph(e, state.column);
    const int rest = out_.RemainingHeight();
    if (headingPending) {
      if (rest < out_.Metrics(kStyleHeading).height + height) {
        // Heading and first entry go to the next page together.
        state.continued = true;
        state.position = i;
        state.reference = e.reference;
        return printed;
      }
      DrawHeading(heading);
      headingPending = false;
    }
    if (rest < height) {
      state.continued = true;
      state.position = i;
      state.reference = e.reference;
      return printed;
    }
    out_.SelectStyle(kStyleText, LineAlignment(kAlignH_Right, kAlignV_Baseline));
    out_.SetY(out_.Y() + text.ascent);
    if (!e.left.empty()) out_.DrawText(out_.LeftMargin() + state.column - o, out_.Y() + text.spaceBefore, e.left);
    out_.FlushLines();
    out_.SetY(out_.Y() - text.ascent);
    printed = true;
  }
  return printed;
}

bool DaySections::PrintEventsOfDate(const DateKey& date, bool selection, SectionState& state) {
  events_.clear();
  std::vector<Entry> entries;
  Status status;
  for (auto& s : files_.EventsOfMonth(YearOf(date), date.month, &status)) {
    if (s.record.Date != date || (selection && Unchosen(unsaved_, MarkList::Events, s.reference, s.record.NoPrint)))
      continue;
    entries.push_back({s.reference, {}, kEvent, events_.size()});
    events_.push_back(std::move(s.record));
  }
  NoteUnread(status);
  return Run("Weltgeschehen am " + LongDateText(date, false) + ":", entries, {}, state);
}

bool DaySections::PrintEventsOfMonth(const DateKey& date, bool selection, bool further, SectionState& state) {
  events_.clear();
  std::vector<Entry> entries;
  Status status;
  for (auto& s : files_.EventsOfMonth(YearOf(date), date.month, &status)) {
    if (s.record.Date.day == date.day ||
        (selection && Unchosen(unsaved_, MarkList::Events, s.reference, s.record.NoPrint)))
      continue;
    // An event known only by its month has no day to stand in the left column.
    entries.push_back(
        {s.reference, s.record.Date.day == 0 ? std::string() : DayText(s.record.Date) + ".", kEvent, events_.size()});
    events_.push_back(std::move(s.record));
  }
  NoteUnread(status);
  return Run(std::string(further ? "Weiteres " : "") + "Weltgeschehen im " + MonthName(date.month, false) + " " +
                 YearText(date) + ":",
             entries, "-.o", state);
}

bool DaySections::PrintEventsOfDay(const DateKey& date, bool selection, SectionState& state) {
  events_.clear();
  std::vector<Entry> entries;
  Status status;
  for (auto& s : files_.EventsOfDay(date.month, date.day, &status)) {
    if (YearOf(s.record.Date) == YearOf(date) ||
        (selection && Unchosen(unsaved_, MarkList::Events, s.reference, s.record.NoPrint)))
      continue;
    entries.push_back({s.reference, YearText(s.record.Date) + ":", kEvent, events_.size()});
    events_.push_back(std::move(s.record));
  }
  NoteUnread(status);
  return Run("Das geschah an einem " + DayAndMonth(date) + ":", entries, "-:o", state);
}

bool DaySections::PrintPersonsOfDay(const DateKey& date, bool deaths, bool selection, SectionState& state) {
  persons_.clear();
  std::vector<Entry> entries;
  Status status;
  for (auto& s : files_.PersonsOfDay(date.month, date.day, deaths, &status)) {
    if (selection && Unchosen(unsaved_, deaths ? MarkList::Deaths : MarkList::Births, s.reference,
                              deaths ? s.record.NoPrintDeath : s.record.NoPrintBirth))
      continue;
    entries.push_back({s.reference, YearText(deaths ? s.record.Died : s.record.Born) + ":", deaths ? kDeath : kBirth,
                       persons_.size()});
    persons_.push_back(std::move(s.record));
  }
  NoteUnread(status);
  return Run("Am " + DayAndMonth(date) + " " + (deaths ? "starben:" : "haben Geburtstag:"), entries, "-:o", state);
}

bool DaySections::PrintPatronsOfDay(const DateKey& date, bool selection, SectionState& state) {
  names_.clear();
  std::vector<Entry> entries;
  Status status;
  for (auto& s : files_.NamePatronsOfDay(date.month, date.day, &status)) {
    if ((selection && Unchosen(unsaved_, MarkList::Names, s.reference, s.record.NoPrint)) ||
        IsNameCrossReference(ShippedText(s.record.Text)))
      continue;
    entries.push_back({s.reference, {}, kPatron, names_.size()});
    names_.push_back(std::move(s.record));
  }
  NoteUnread(status);
  return Run("Namenspatrone am " + DayAndMonth(date) + ":", entries, {}, state);
}

bool DaySections::PrintHolidaysOfDay(const DateKey& date, bool selection, SectionState& state) {
  holidays_.clear();
  std::vector<Entry> entries;
  Status status;
  const std::string fixed{static_cast<char>(date.month), static_cast<char>(date.day)};
  for (auto& s : files_.HolidayCandidates(date.month, date.day, &status)) {
    if (s.record.RuleType != 1 || s.record.Rule.substr(0, 2) != fixed ||
        (selection && Unchosen(unsaved_, MarkList::Holidays, s.reference, s.record.NoPrint)))
      continue;
    entries.push_back({s.reference, ShippedText(s.record.Country) + ":", kHoliday, holidays_.size()});
    holidays_.push_back(std::move(s.record));
  }
  NoteUnread(status);
  return Run("Feiertage am " + DayAndMonth(date) + ":", entries, ":o", state);
}

bool DaySections::PrintNameDays(const std::string& firstName, bool male, bool withForms,
                                const std::vector<std::string>& forms, bool headingWithName, SectionState& state) {
  names_.clear();
  std::vector<Entry> entries;
  Status status;
  std::string lastDay;
  for (auto& s : files_.AllNameDays(&status)) {
    if (s.record.Male != male || IsNameCrossReference(ShippedText(s.record.Text))) continue;
    const std::string name = ShippedText(s.record.Name);
    bool match = ContainsWholeName(name, firstName);
    if (withForms)
      for (std::size_t k = 0; !match && k < forms.size(); ++k) match = ContainsWholeName(name, forms[k]);
    if (!match) continue;
    std::string left;
    if (s.record.Day != lastDay && s.record.Day.size() == 2) {
      const DateKey day =
          DateKey::FromYmd(2000, static_cast<uint8_t>(s.record.Day[0]), static_cast<uint8_t>(s.record.Day[1]));
      left = DayAndMonth(day) + ":";
    }
    lastDay = s.record.Day;
    entries.push_back({s.reference, left, kPatron, names_.size()});
    names_.push_back(std::move(s.record));
  }
  NoteUnread(status);
  return Run(std::string("Namenstage") + (headingWithName ? " von " + firstName : "") + ":", entries, ":o", state);
}

bool DaySections::PrintNameForms(const std::string& firstName, const std::vector<std::string>& forms,
                                 bool headingWithName, SectionState& state) {
  std::vector<std::string> list;
  for (const std::string& f : forms)
    if (SearchKey(f) != SearchKey(firstName)) list.push_back(f);
  const StyleMetrics& text = out_.Metrics(kStyleText);
  const int lineHeight = text.height + text.externalLeading + text.lineSpacing;
  std::size_t i = state.continued ? std::min(state.position, list.size()) : 0;
  state.continued = false;
  if (i >= list.size()) return false;
  {
    if (out_.RemainingHeight() < out_.Metrics(kStyleHeading).height + lineHeight) {
      state.continued = true;
      state.position = 0;
      return false;
    }
    DrawHeading(std::string("Namensformen") + (headingWithName ? " von " + firstName : "") + ":");
  }
  out_.SelectStyle(kStyleText, LineAlignment(kAlignH_Left, kAlignV_Baseline));
  const int width = out_.TextWidth(0);
  const int comma = out_.TextExtent(", ");
  const int one = out_.TextExtent("o");
  int x = 0;
  out_.SetY(out_.Y() + text.spaceBefore + text.ascent);
  for (; i < list.size(); ++i) {
    const int w = out_.TextExtent(list[i]);
    if (x > 0 && x + comma + w + one > width) {
      // The separator stays at the end of the line, or the break would read as two forms in one.
      out_.DrawText(out_.LeftMargin() + x, out_.Y(), ",");
      if (out_.RemainingHeight() < lineHeight) {
        state.continued = true;
        state.position = i;
        break;
      }
      out_.SetY(out_.Y() + lineHeight);
      x = 0;
    }
    const std::string piece = (x > 0 ? ", " : "") + list[i];
    out_.DrawText(out_.LeftMargin() + x, out_.Y(), piece);
    x += out_.TextExtent(piece);
  }
  out_.SetY(out_.Y() + text.descent + text.externalLeading + text.spaceAfter);
  return true;
}

}  // namespace kalvora
