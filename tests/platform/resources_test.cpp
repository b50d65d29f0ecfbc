/*
 * Checks the parser for dialog templates on small texts, then holds the shipped resources to rules
 * that span several of them. Dialogs, strings and help pages are tied together by numbers alone,
 * so the later tests walk the dialog folder, a range of string numbers and a list of help contexts
 * to find broken links. A mistake in a resource therefore shows up here with its name or number in
 * the message.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <set>

#include "platform/dialog_template.h"
#include "platform/help_window.h"
#include "platform/resources.h"
#include "platform/string_table.h"
#include "platform/template_dialog.h"

namespace kalvora {
namespace {

// Covers the quoting rule: a doubled quote inside a quoted text stands for one quote. A # starts a
// comment on a line of its own as well as after a control.
TEST(DialogTemplate, ReadsCaptionControlsTextsAndOptions) {
  const char* text =
      "# a comment\n"
      "dialog \"Datum \"\"eingeben\"\"\" 0 0 148 62\n"
      "help 36100\n"
      "control 200 date 52 6 62 13 nospin\n"
      "control 1 ok 8 34 40 20 \"OK\" default   # trailing comment\n";
  TemplateError error;
  const auto t = ParseDialogTemplate(text, "Dlg_Test", &error);
  // ASSERT rather than EXPECT, because the lines below dereference t.
  ASSERT_TRUE(t) << error.line << ": " << error.message;
  EXPECT_EQ(t->caption, "Datum \"eingeben\"");
  EXPECT_EQ(t->helpContext, 36100);
  ASSERT_EQ(t->controls.size(), 2u);
  EXPECT_EQ(t->controls[0].kind, "date");
  EXPECT_TRUE(t->controls[0].Has("nospin"));
  EXPECT_EQ(t->Find(1)->text, "OK");
  EXPECT_TRUE(t->Find(1)->Has("default"));
  EXPECT_EQ(t->Find(2), nullptr);
}

TEST(DialogTemplate, MalformedLinesAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"control 1 ok 0 0 10 10\n", 0},                        // no dialog line
      {"dialog \"A\" 0 0 10\n", 1},                           // too few numbers
      {"dialog \"A\" 0 0 10 10\ncontrol x ok 0 0 1 1\n", 2},  // number not a number
      {"dialog \"A\" 0 0 10 10\n\ncontrol 1 ok 0 0 1 1 \"a\" \"b\"\n", 3},
      {"dialog \"A 0 0 10 10\n", 1},  // open quote
      {"dialog \"A\" 0 0 10 10\nwindow 3\n", 2},
      {"dialog \"A\" 0 0 99999999999 10\n", 1},  // out of int range
  };
  for (const auto& c : cases) {
    TemplateError error;
    EXPECT_FALSE(ParseDialogTemplate(c.text, "x", &error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
  }
}

// Four horizontal units are 6 pixels and eight vertical units are 13. Fractions are cut off: 62 *
// 13 / 8 is 100.75 and gives 100.
TEST(DialogTemplate, DialogUnitsUseTheFixedBaseUnits) {
  EXPECT_EQ(DialogUnitsToPixelsX(4), 6);
  EXPECT_EQ(DialogUnitsToPixelsY(8), 13);
  EXPECT_EQ(DialogUnitsToPixelsX(148), 222);
  EXPECT_EQ(DialogUnitsToPixelsY(62), 100);
}

// Every shipped template reads, numbers its controls once, and has help where it says so.
TEST(Resources, ShippedDialogsReadAndTheirHelpExists) {
  // Comes before the folder is listed. The minimum of four files then keeps the loop from passing
  // on an empty list.
  EnsureResources();
  const QStringList files = QDir(":/kalvora/dialogs").entryList({"*.dlg"});
  ASSERT_GE(files.size(), 4);
  for (const QString& file : files) {
    // Drops the four characters of ".dlg", as templates are loaded by bare name.
    const std::string name = file.chopped(4).toStdString();
    const auto t = LoadDialogTemplate(name);
    ASSERT_TRUE(t) << name;
    std::set<int> numbers;
    // insert() reports false for a number already in the set, which is how a duplicate within one
    // dialog is found.
    for (const auto& c : t->controls) EXPECT_TRUE(numbers.insert(c.number).second) << name << " " << c.number;
    // 998 is the number of the help button; a dialog without one needs no help page.
    if (t->Find(998)) {
      EXPECT_TRUE(HelpPageExists(t->helpContext)) << name;
    }
  }
}

// The expected texts are Windows-1252 bytes, for example \xE4 for a-umlaut, not UTF-8.
TEST(Resources, StringTableGivesWindowsTextsAndNothingForUnknownNumbers) {
  EXPECT_EQ(LoadString(510), "Datum um einen Tag vorw\xE4rts");
  EXPECT_EQ(LoadString(417), "Die Spruch-Art l\xE4\xDFt sich im Men\xFC 'Einstellungen' ausw\xE4hlen");
  EXPECT_EQ(LoadString(520), "Info-Fenster anzeigen");
  EXPECT_EQ(LoadString(421), "Nach Person(en) suchen");
  EXPECT_EQ(LoadString(0), "");
  EXPECT_EQ(LoadString(99999), "");
}

// No text of the table has a doubled or a trailing blank, or the misspelling "angezeigen".
TEST(Resources, StringTableTextsAreCleanlyWritten) {
  for (int number = 300; number < 600; ++number) {
    const std::string text = LoadString(number);
    EXPECT_EQ(text.find("  "), std::string::npos) << number;
    // empty() is tested first because back() and front() need at least one character; numbers
    // without a text pass this way.
    EXPECT_TRUE(text.empty() || (text.back() != ' ' && text.front() != ' ')) << number;
    EXPECT_EQ(text.find("angezeigen"), std::string::npos) << number;
  }
}

// Every context number the program calls help with has its page.
TEST(Resources, EveryHelpContextHasItsPage) {
  const int contexts[] = {10000, 36100, 31130, 31140, 31211, 31212, 31213, 31214, 31221, 31222, 31230,
                          31231, 31510, 31520, 31530, 31540, 31550, 31560, 31570, 31575, 31580, 31590,
                          31591, 31592, 31610, 31611, 31612, 31620, 31621, 31622, 31630, 31631, 31632,
                          31710, 31720, 31730, 31740, 31750, 31760, 31770, 31780, 34100, 34200, 34300};
  for (int c : contexts) EXPECT_TRUE(HelpPageExists(c)) << c;
  // A number without a page shows that the check can also answer no.
  EXPECT_FALSE(HelpPageExists(12345));
}

}  // namespace
}  // namespace kalvora
