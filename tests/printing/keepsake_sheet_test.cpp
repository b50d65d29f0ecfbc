/*
 * Checks the sheets for persons and names, and the almanac sections of a day, by the texts they
 * draw on a recording canvas. The almanac is a copy of fixture files with known records, so most
 * results are compared with literal lists in drawing order. Section cases drive DaySections on a
 * bare layout and pass a SectionState, which is reset before a new section and kept while a
 * section continues on the next page. Sheet cases attach the canvas, call StartDocument and then
 * render pages.
 */
#include "printing/keepsake_sheet.h"

#include <gtest/gtest.h>

#include "almanac/almanac_files.h"
#include "almanac/shipped_text.h"
#include "calendar/code_pages.h"
#include "platform/recording_canvas.h"
#include "printing/day_sections.h"
#include "printing/name_sheet.h"
#include "../support/fixture_set.h"
#include "print_fixture.h"

namespace kalvora {
namespace {

using testing::BareLayout;

using testing::PrintFixture;

// The copy of the fixture files is named after the running test, so a case can mark or damage
// records without changing what another case reads.
struct PrintoutFixture : ::testing::Test {
  void SetUp() override {
    styles = testing::FiveMillimetreStyles();
    dir = testing::FixtureCopy(::testing::UnitTest::GetInstance()->current_test_info()->name(), PrintFixture());
    ASSERT_TRUE(files.Open(testing::StartStore(), dir));
  }
  // Puts the layout at the top margin of an empty page. A case passes a small height to force page
  // breaks; the clearing makes the next Texts() start with what the case itself draws.
  void Attach(LayoutProducer& p, int height = 3400) {
    p.AttachDevice(&canvas, {2400, height}, {300, 300});
    p.SetY(p.TopMargin());
    canvas.Clear();
  }
  // The texts drawn since the last call, in UTF-8.
  std::vector<std::string> Texts() { return testing::DrawnTexts(canvas); }
  using V = std::vector<std::string>;
  PrintStyles styles{};
  RecordingCanvas canvas;
  std::string dir;
  AlmanacFiles files;
  const DateKey bastille = DateKey::FromYmd(1789, 7, 14);
};

TEST_F(PrintoutFixture, EachSectionHasItsHeadingOrderAndLeftColumn) {
  BareLayout out("Probe", styles, Margins{});
  Attach(out);
  out.SetTables(&files.tables());
  DaySections sections(out, files);
  SectionState s;
  EXPECT_TRUE(sections.PrintEventsOfDate(bastille, false, s));
  EXPECT_EQ(Texts(), (V{"Weltgeschehen am 14. Juli 1789:", "In Paris wird die Bastille gestürmt.",
                        "Der Marquis de Launay wird gefangen genommen."}));
  s = {};
  // The month without the date's own day, each with its day; the day-less one first, with
  // nothing in the left column (not "0.").
  EXPECT_TRUE(sections.PrintEventsOfMonth(bastille, false, true, s));
  EXPECT_EQ(Texts(), (V{"Weiteres Weltgeschehen im Juli 1789:", "In Paris steigen die Brotpreise.", "4.",
                        "In Paris tagt die Nationalversammlung."}));
  s = {};
  // The other years of the same day, the latest first. The events of 1789 are not among them: they
  // were printed by the section for the exact date above.
  EXPECT_TRUE(sections.PrintEventsOfDay(bastille, false, s));
  EXPECT_EQ(Texts(),
            (V{"Das geschah an einem 14. Juli:", "1933:", "In Deutschland werden alle Parteien außer einer verboten.",
               "1865:", "Das Matterhorn wird zum ersten Mal bestiegen."}));
  s = {};
  EXPECT_TRUE(sections.PrintPersonsOfDay(bastille, false, false, s));
  V births = Texts();
  ASSERT_EQ(births.size(), 3u);
  EXPECT_EQ(births[0], "Am 14. Juli haben Geburtstag:");
  EXPECT_EQ(births[1], "1862:");
  EXPECT_EQ(births[2], "Gustav Klimt, österreichischer Dichter (Wien), Der Kuss");
  s = {};
  EXPECT_TRUE(sections.PrintPersonsOfDay(bastille, true, false, s));
  V deaths = Texts();
  ASSERT_EQ(deaths.size(), 3u);
  EXPECT_EQ(deaths[0], "Am 14. Juli starben:");
  EXPECT_EQ(deaths[1], "1817:");
  s = {};
  // The cross-reference "Camillo, siehe Kamillus" is no patron of its own.
  EXPECT_TRUE(sections.PrintPatronsOfDay(bastille, false, s));
  const V patrons = Texts();
  ASSERT_GE(patrons.size(), 2u);
  EXPECT_EQ(patrons[0], "Namenspatrone am 14. Juli:");
  EXPECT_EQ(patrons[1], "Kamillus");
  for (const auto& t : patrons) EXPECT_EQ(t.find("Camillo"), std::string::npos);
  s = {};
  EXPECT_TRUE(sections.PrintHolidaysOfDay(bastille, false, s));
  EXPECT_EQ(Texts(), (V{"Feiertage am 14. Juli:", "Frankreich:", "Nationalfeiertag"}));
  s = {};
  // A day without entries prints no heading either.
  EXPECT_FALSE(sections.PrintHolidaysOfDay(DateKey::FromYmd(1789, 7, 15), false, s));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PrintoutFixture, SelectionPrintsOnlyTheMarkedEntries) {
  const auto today = files.EventsOfMonth(1789, 7);
  for (const auto& e : today) {
    // The stored text is passed through ShippedText and then converted to UTF-8, the encoding of
    // the literal it is searched for.
    if (e.record.Date == bastille && AnsiToUtf8(ShippedText(e.record.Text)).find("Bastille") != std::string::npos) {
      // The mark excludes an event. With the selection flag on, the marked one is left out and the
      // other event of the date prints alone.
      ASSERT_TRUE(files.SetEventNoPrint(e.reference, true));
    }
  }
  BareLayout out("Probe", styles, Margins{});
  Attach(out);
  DaySections sections(out, files);
  SectionState s;
  sections.PrintEventsOfDate(bastille, true, s);
  EXPECT_EQ(Texts(), (V{"Weltgeschehen am 14. Juli 1789:", "Der Marquis de Launay wird gefangen genommen."}));
  s = {};
  sections.PrintEventsOfDate(bastille, false, s);  // "Alle" ignores the marks
  // The heading and both events, the marked one included.
  EXPECT_EQ(Texts().size(), 3u);
}

TEST_F(PrintoutFixture, ASectionCutShortByADamagedRecordMarksThePrintOutIncomplete) {
  BareLayout out("Probe", styles, Margins{});
  Attach(out);
  DaySections sections(out, files);
  SectionState s;
  sections.PrintEventsOfDay(bastille, false, s);
  // Taken before the damage, so that the mark found later can only come from the damaged record.
  EXPECT_FALSE(out.UnreadEntries());
  const auto events = files.EventsOfDay(7, 14);
  // One event has to stay readable after the last one is damaged, or there would be nothing left
  // to print.
  ASSERT_GE(events.size(), 2u);
  ASSERT_TRUE(testing::DamageRecord(files.events(), events.back().reference));
  // Throws away the texts of the first print; otherwise they would satisfy the check below that
  // something was printed.
  Texts();
  s = {};
  EXPECT_TRUE(sections.PrintEventsOfDay(bastille, false, s));
  EXPECT_FALSE(Texts().empty());  // the readable entries still print
  EXPECT_TRUE(out.UnreadEntries());
}

TEST_F(PrintoutFixture, ASectionThatDoesNotFitGoesOnOnTheNextPage) {
  BareLayout out("Probe", styles, Margins{});
  Attach(out);
  DaySections sections(out, files);
  // Room for the heading and one event only.
  const int entry = out.Metrics(kStyleText).height;  // one line each
  // Leaves the heading's height and three and a half text lines above the bottom margin. The half
  // line is too little for the second event. Further down the position is set without the one and
  // a half lines for entries, and then not even the first entry fits.
  out.SetY(3400 - out.BottomMargin() - 2 * out.Metrics(kStyleText).height - out.Metrics(kStyleHeading).height - entry -
           entry / 2);
  SectionState s;
  // The result tells whether anything was printed, `continued` whether something is left for the
  // next page. A section broken in the middle gives true and true, its last part true and false,
  // and one that finds no room for heading and first entry gives false and true.
  EXPECT_TRUE(sections.PrintEventsOfDay(bastille, false, s));
  EXPECT_TRUE(s.continued);
  EXPECT_EQ(
      Texts(),
      (V{"Das geschah an einem 14. Juli:", "1933:", "In Deutschland werden alle Parteien außer einer verboten."}));
  // The next page goes on with the entry that did not fit, under the heading again.
  out.SetY(out.TopMargin());
  // The state is passed on unchanged: it carries where the section stopped. After a reset the
  // section would begin again with the event of 1933.
  EXPECT_TRUE(sections.PrintEventsOfDay(bastille, false, s));
  EXPECT_FALSE(s.continued);
  EXPECT_EQ(Texts(), (V{"Das geschah an einem 14. Juli:", "1865:", "Das Matterhorn wird zum ersten Mal bestiegen."}));
  // Heading and first entry do not fit together: the whole section starts on the next page.
  s = {};
  out.SetY(3400 - out.BottomMargin() - 2 * out.Metrics(kStyleText).height - out.Metrics(kStyleHeading).height);
  EXPECT_FALSE(sections.PrintHolidaysOfDay(bastille, false, s));
  EXPECT_TRUE(s.continued);
  EXPECT_TRUE(Texts().empty());
  out.SetY(out.TopMargin());
  EXPECT_TRUE(sections.PrintHolidaysOfDay(bastille, false, s));
  EXPECT_EQ(Texts(), (V{"Feiertage am 14. Juli:", "Frankreich:", "Nationalfeiertag"}));
}

// A name counts only between word ends, and a blank or a hyphen is such an end: "Anna-Lena"
// contains "anna", in any case of letters. "Marianne" begins with "Maria" but goes on with a
// letter, so it does not count.
TEST(NameRules, CrossReferencesAndWholeWords) {
  EXPECT_TRUE(IsNameCrossReference("siehe Kamillus"));
  EXPECT_TRUE(IsNameCrossReference("(= Hans)"));
  EXPECT_FALSE(IsNameCrossReference("Ordensgründer"));
  EXPECT_TRUE(ContainsWholeName("Anna Maria", "Maria"));
  EXPECT_TRUE(ContainsWholeName("Anna-Lena", "anna"));
  EXPECT_FALSE(ContainsWholeName("Marianne", "Maria"));
  EXPECT_FALSE(ContainsWholeName("Johanna", "Anna"));
}

// Born on a leap day, so that the first birthday falls in a year without that date.
PrintPerson Rossini() {
  PrintPerson p;
  p.Number = 1;
  p.FirstNames = "Gioachino";
  p.Surname = "Rossini";
  p.BirthDate = DateKey::FromYmd(1792, 2, 29);
  p.BirthPlace = "Pesaro";
  p.Male = true;
  return p;
}

TEST_F(PrintoutFixture, TheHeaderSpeaksOfTheAnniversary) {
  const PrintPerson rossini = Rossini();
  SheetChoices none;
  // All blocks are off, but the two flags add to the birth sentence: it goes on with "bei" and
  // names the sign. The bare sheet further down leaves both flags at their defaults and has
  // neither part.
  none.categories.fill(kChoiceNone);
  none.Mondphase = true;
  none.Sternzeichen = true;
  // The count is not part of the paragraph, since it is drawn on its own as the big number. The
  // text therefore begins with the noun, "Jahr" for 1 and "Jahre" for 2.
  KeepsakeSheet one(SheetKind::Birthday, styles, Margins{}, files, rossini, 1, none, false, {}, false);
  // 29 February of a common year, counted as the day after 28 February.
  EXPECT_EQ(AnsiToUtf8(one.AnniversaryParagraph()), "Jahr alt wird heute Freitag, den 29. Februar 1793");
  // From 29 February 1792 to the day after 28 February 1793 it is 366 days. That is 52 weeks and 2
  // days, which leads from the Wednesday of birth to the Friday named above.
  const std::string birth = AnsiToUtf8(one.BirthParagraph());
  // rfind with position 0 can match only at the start, so this checks the beginning of the
  // sentence.
  EXPECT_EQ(birth.rfind("Vor 366 Tagen, an einem Mittwoch im Jahre 1792, kam das Geburtstagskind bei ", 0), 0u)
      << birth;
  EXPECT_NE(birth.find(" im Sternzeichen "), std::string::npos);
  EXPECT_NE(birth.find(" in Pesaro zur Welt."), std::string::npos);
  KeepsakeSheet many(SheetKind::Birthday, styles, Margins{}, files, rossini, 2, none, false, {}, false);
  EXPECT_EQ(AnsiToUtf8(many.AnniversaryParagraph()).substr(0, 6), "Jahre ");
  // A jubilee counts days instead of years: one day after 29 February 1792 is 1 March 1792.
  KeepsakeSheet day(SheetKind::Jubilee, styles, Margins{}, files, rossini, 1, SheetChoices{}, false, {}, false);
  EXPECT_EQ(AnsiToUtf8(day.AnniversaryParagraph()), "Tag alt wird heute Donnerstag, den 1. März 1792");
  EXPECT_EQ(AnsiToUtf8(day.BirthParagraph()), "Am Mittwoch, dem 29. Februar 1792 kam der Jubilar in Pesaro zur Welt.");

  // All blocks off: one page, the big number, the three paragraphs and the footer.
  KeepsakeSheet bare(SheetKind::Birthday, styles, Margins{}, files, rossini, 1, SheetChoices{{2, 2, 2, 2, 2, 2}}, false,
                     {}, false);
  Attach(bare);
  bare.StartDocument(1, 1, 0);
  bare.RenderPage(1, {}, 0);
  EXPECT_FALSE(bare.HasPage(2));
  // The birth sentence is too long for one line and wraps before "Welt.". The big number is drawn
  // after the paragraphs and so follows them in the list.
  EXPECT_EQ(Texts(), (V{"Jahr alt wird heute Freitag, den 29. Februar 1793", "Gioachino Rossini",
                        "Vor 366 Tagen, an einem Mittwoch im Jahre 1792, kam das Geburtstagskind in Pesaro zur",
                        "Welt.", "1", "Gedruckt mit KalvoraW 3.01 - der Almanach-Kalender"}));
}

// An empty result means that the sheet may be printed; otherwise it holds the message for the
// user. A birth date whose day is 0 is refused like a missing one, as no anniversary can be
// counted from it.
TEST(SheetRefusal, APersonWithoutBirthDateGetsNoSheet) {
  PrintPerson p;
  p.FirstNames = "Anna";
  ASSERT_TRUE(SheetRefusal(p).has_value());
  EXPECT_NE(AnsiToUtf8(*SheetRefusal(p)).find("Geburtsdatum"), std::string::npos);
  p.BirthDate = DateKey::FromYmd(1990, 5, 0);
  EXPECT_TRUE(SheetRefusal(p).has_value());
  p.BirthDate = DateKey::FromYmd(1990, 5, 3);
  EXPECT_FALSE(SheetRefusal(p).has_value());
}

// All pages of a job from `first` on, each as its drawn lines.
std::vector<std::vector<std::string>> Pages(KeepsakeSheet& sheet, RecordingCanvas& canvas, int first) {
  // Follows HasPage from one page to the next, asking only after the page before has been
  // rendered; the limit of 50 ends a job that would never stop.
  std::vector<std::vector<std::string>> pages;
  sheet.StartDocument(first, 99, 0);
  int page = first;
  do {
    canvas.Clear();
    sheet.RenderPage(page, {}, 0);
    pages.push_back(canvas.DrawnLines());
    ++page;
  } while (sheet.HasPage(page) && page < 50);
  return pages;
}

TEST_F(PrintoutFixture, APartialPrintBreaksItsPagesAsTheFullPrintDoes) {
  PrintPerson klimt;
  klimt.FirstNames = "Gustav";
  klimt.Surname = "Klimt";
  klimt.BirthDate = bastille;  // a date with an entry in every block
  klimt.BirthPlace = "Wien";
  klimt.Male = true;
  KeepsakeSheet sheet(SheetKind::Birthday, styles, Margins{}, files, klimt, 100, SheetChoices{}, false, {}, false);
  Attach(sheet, 900);  // a small page: a few entries each
  const auto full = Pages(sheet, canvas, 1);
  // The partial prints below start on pages 2 and 3, so the full one needs at least three.
  ASSERT_GE(full.size(), 3u);
  for (int first : {2, 3}) {
    const auto part = Pages(sheet, canvas, first);
    ASSERT_EQ(part.size(), full.size() - static_cast<std::size_t>(first - 1));
    // Page numbers count from 1 and the vector from 0: with first = 3, part[0] is compared with
    // full[2].
    for (std::size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i], full[i + static_cast<std::size_t>(first) - 1]);
  }
  // A first page beyond the last says so instead of printing an empty page.
  canvas.Clear();
  // The message needs the real number of pages, so the sheet has to be laid out even though page
  // 40 does not exist.
  sheet.StartDocument(40, 40, 0);
  sheet.RenderPage(40, {}, 0);
  const V said = Texts();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Seite 40: Das Blatt hat nur " + std::to_string(full.size()) + " Seiten.");
}

TEST_F(PrintoutFixture, AWrappedListOfFormsKeepsItsCommaAtTheLineEnd) {
  BareLayout out("Probe", styles, Margins{});
  Attach(out);
  DaySections sections(out, files);
  SectionState s;
  // 24-pixel characters: some 90 to a line, so these 24 forms take three lines.
  V forms = {"Anna"};
  // Built without the leading "Anna": the heading already gives that name, and the list must not
  // repeat it.
  std::string expected;
  // 24 forms of 9 characters with a comma and a blank between them make 262 characters. That is
  // more than two lines of about 90 hold and fits on three, hence the two breaks expected below.
  for (char c = 'A'; c < 'A' + 24; ++c) {
    forms.push_back(std::string("Annabell") + c);
    expected += (expected.empty() ? "" : ", ") + forms.back();
  }
  EXPECT_TRUE(sections.PrintNameForms("Anna", forms, true, s));
  const V texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "Namensformen von Anna:");
  // Every form once and in order; a line ends with its comma and the next starts with a form.
  std::string joined;
  int breaks = 0;
  for (std::size_t i = 1; i < texts.size(); ++i) {
    // A comma that ends a line is recorded as a text of its own, without the blank that follows a
    // comma inside a line. Such a text therefore counts as one break, and the blank is put back so
    // that the joined text can be compared with the expected list.
    if (texts[i] == ",") {
      ++breaks;
      // A comma as the very last text would promise a form that never comes; the check also guards
      // the access to the next text.
      ASSERT_LT(i + 1, texts.size());
      EXPECT_NE(texts[i + 1].substr(0, 2), ", ");
      joined += ", ";
    } else {
      joined += texts[i];
    }
  }
  EXPECT_EQ(breaks, 2);
  EXPECT_EQ(joined, expected);
}

TEST_F(PrintoutFixture, TheNameSheetPrintsFormsThenNameDays) {
  NameSheet sheet(styles, Margins{}, files, NameSheetOptions{"Franz", true, true, true, true}, {"Franz", "Franziskus"});
  Attach(sheet);
  sheet.StartDocument(1, 1, 0);
  sheet.RenderPage(1, {}, 0);
  EXPECT_FALSE(sheet.HasPage(2));
  const V texts = Texts();
  ASSERT_GE(texts.size(), 8u);
  // "Franz" stands under the title as the name of the sheet and is not listed again among the
  // forms, although it was passed in with them.
  EXPECT_EQ(V(texts.begin(), texts.begin() + 6),
            (V{"Namensblatt für", "Franz", "Namensformen:", "Franziskus", "Namenstage:", "4. Oktober:"}));
  EXPECT_EQ(texts[6], "Franz");
  EXPECT_EQ(texts.back(), "Gedruckt mit KalvoraW 3.01 - der Almanach-Kalender");
  // Only the name forms: header, forms and footer on one page.
  NameSheet forms(styles, Margins{}, files, NameSheetOptions{"Franz", true, false, false, true},
                  {"Franz", "Franziskus"});
  Attach(forms);
  forms.StartDocument(1, 1, 0);
  forms.RenderPage(1, {}, 0);
  // With the second and third flag off, the name days vanish together with their heading, while
  // the footer stays.
  EXPECT_EQ(Texts(), (V{"Namensblatt für", "Franz", "Namensformen:", "Franziskus",
                        "Gedruckt mit KalvoraW 3.01 - der Almanach-Kalender"}));
}

}  // namespace
}  // namespace kalvora
