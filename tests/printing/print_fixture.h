// The print-outs' fixture almanac (tests/fixtures/printouts added to the almanac fixture) and a
// layout that draws nothing, for the tests of the sections and sheets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "platform/recording_canvas.h"
#include "printing/layout_producer.h"
#include "../support/fixture_set.h"

namespace kalvora::testing {

inline const std::filesystem::path& PrintFixture() {
  static const std::filesystem::path dir = BuildFixtureSet("built-printouts", "printouts");
  return dir;
}

// Every style Arial of 5 mm: at 300 dpi a 60-pixel cell, characters 24 pixels wide on the
// recording canvas.
inline PrintStyles FiveMillimetreStyles() {
  PrintStyles styles{};
  for (auto& s : styles) s = PrintFontStyle{"Arial", 0, 5, 0, 0, 0, 0, 0, 0};
  return styles;
}

// Adds a diary entry; false when it was not stored.
inline bool StoreDiaryEntry(UserFiles& user, DateKey date, const std::string& name, const std::string& text) {
  PersonalEntry e;
  e.Number = user.NextEntryNumber();
  e.Date = date;
  e.Name = name;
  e.Text = text;
  bool added = false;
  return user.StoreEntry(e, added);
}

// Adds a person to the user's list of sheet persons; gives its number, 0 when it was not stored.
inline int32_t StoreSheetPerson(UserFiles& user, const std::string& firstNames, const std::string& surname,
                                DateKey birthDate, const std::string& birthPlace = "", bool male = true) {
  PrintPerson person;
  person.FirstNames = firstNames;
  person.Surname = surname;
  person.BirthDate = birthDate;
  person.BirthPlace = birthPlace;
  person.Male = male;
  person.Number = user.NextPrintPersonNumber();
  bool added = false;
  return user.StorePrintPerson(person, added) ? person.Number : 0;
}

// The texts drawn on the canvas since it was last cleared, in UTF-8; clears it.
inline std::vector<std::string> DrawnTexts(RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const auto& c : canvas.Drawn())
    if (c.op == "text") out.push_back(AnsiToUtf8(c.text));
  canvas.Clear();
  return out;
}

class BareLayout final : public LayoutProducer {
 public:
  using LayoutProducer::LayoutProducer;
  void RenderPage(int, const CanvasRect&, unsigned) override {}
};

}  // namespace kalvora::testing
