/*
 * Builds dialogs from template texts and drives them with simulated mouse and keyboard input, then
 * tests the date and number fields on their own. A template passes through the parser into a
 * TemplateDialog, whose controls are fetched by number, and Run() returns the number of the button
 * that ended it. Because Run() waits, input for a running dialog is queued with a timer
 * beforehand. The help window is reached through TheHelpWindow() from several places, so tests
 * close it when they are done.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "platform/date_field.h"
#include "platform/dialog_controls.h"
#include "platform/entry_fields.h"
#include "platform/help_window.h"
#include "platform/template_dialog.h"

using namespace kalvora;

namespace {
// Dereferences the result without a check, so text must be a well-formed template.
DialogTemplate Parse(const char* text) { return *ParseDialogTemplate(text, "Dlg_Test"); }
}  // namespace

class DialogBuilderTest : public QObject {
  Q_OBJECT
 private slots:
  // Sizes in the template are dialog units: x times 6 / 4 and y times 13 / 8, with fractions cut
  // off. Control 201 at 70 6 80 12 lands at 105, 9 with size 120 by 19, since 9.75 and 19.5 lose
  // their fractions.
  void controlsSitAtTheirPixelPlacesAndAreFoundByNumber() {
    TemplateDialog dialog(Parse("dialog \"Probe\" 0 0 200 100\n"
                                "control 300 static 8 8 60 10 \"&Name:\"\n"
                                "control 201 text 70 6 80 12 max=5\n"
                                "control 202 number 70 22 40 12 min=1 max=31\n"
                                "control 203 date 70 38 70 13\n"
                                "control 1 ok 10 70 40 20 default\n"
                                "control 2 cancel 60 70 40 20\n"
                                "control 998 help 110 70 40 20\n"),
                          nullptr);
    QCOMPARE(dialog.size(), QSize(300, 162));
    QCOMPARE(dialog.windowTitle(), QString("Probe"));
    QCOMPARE(dialog.Control(201)->geometry(), QRect(105, 9, 120, 19));
    QCOMPARE(dialog.Control(203)->geometry(), QRect(105, 61, 105, 21));
    // The & of the template text does not appear in the label's text.
    QCOMPARE(dialog.ControlAs<QLabel>(300)->text(), QString("Name:"));
    QVERIFY(dialog.ControlAs<TextField>(201));
    QCOMPARE(dialog.ControlAs<TextField>(201)->maxLength(), 5);
    QVERIFY(dialog.ControlAs<NumberField>(202));
    QVERIFY(dialog.ControlAs<DateField>(203));
    QVERIFY(dialog.ControlAs<DialogButton>(1)->IsDefault());
    QVERIFY(!dialog.ControlAs<DialogButton>(2)->IsDefault());
    QCOMPARE(dialog.Control(1)->objectName(), QString("ctl1"));
    // An unknown number gives a null pointer, so callers can ask for a control that may not exist.
    QVERIFY(dialog.Control(4711) == nullptr);
  }

  void okCancelAndHelpEndTheDialogAsEverywhere() {
    const DialogTemplate t = Parse(
        "dialog \"P\" 0 0 100 50\nhelp 36100\n"
        "control 1 ok 0 0 30 20 default\ncontrol 2 cancel 30 0 30 20\n"
        "control 998 help 60 0 30 20\n");
    for (int button : {1, 2}) {
      TemplateDialog dialog(t, nullptr);
      // The zero timer fires once Run() has started its event loop. A click sent directly would
      // arrive before the dialog waits.
      QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.Control(button), Qt::LeftButton); });
      QCOMPARE(dialog.Run(), button);
    }
    {
      TemplateDialog dialog(t, nullptr);
      // Escape must give the same result as the cancel button, number 2.
      QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
      QCOMPARE(dialog.Run(), 2);
    }
    {
      TemplateDialog dialog(t, nullptr);
      // Return goes to the button marked default in the template, here number 1.
      QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Return); });
      QCOMPARE(dialog.Run(), 1);
    }
    TemplateDialog dialog(t, nullptr);
    // Help does not end the dialog, so it can be clicked without Run(). The context 36100 comes
    // from the template's help line.
    QTest::mouseClick(dialog.Control(998), Qt::LeftButton);
    QCOMPARE(LastHelpContext(), 36100);
    QCOMPARE(TheHelpWindow()->Context(), 36100);
    TheHelpWindow()->close();
  }

  // Opened from the "Hilfe" of a waiting dialog, the help window takes the pointer: a click on
  // a link goes through the window system's delivery, which drops input to blocked windows.
  void helpWorksWhileADialogWaitsAndComesBackToItsPlace() {
    const DialogTemplate t = Parse(
        "dialog \"P\" 0 0 100 50\nhelp 36100\n"
        "control 1 ok 0 0 30 20 default\ncontrol 998 help 60 0 30 20\n");
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    // The owner must be on screen before it can receive, or be refused, a click through its window
    // handle.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TemplateDialog dialog(t, &owner);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // QVERIFY and QCOMPARE inside the lambda return from the lambda alone. Results are therefore
    // kept in these two variables and compared after Run() is over.
    QUrl followed;
    bool blockedOwner = false;
    QTimer::singleShot(0, &dialog, [&] {
      QTest::mouseClick(dialog.Control(998), Qt::LeftButton);
      HelpWindow* help = TheHelpWindow();
      // Without a parent, the help window is a top-level window of its own and not a child of the
      // waiting dialog.
      QVERIFY(help->parentWidget() == nullptr && help->isWindow());
      QVERIFY(QTest::qWaitForWindowExposed(help));
      QTextBrowser* browser = help->Browser();
      QTextCursor link = browser->document()->find(QString::fromUtf8("Übersicht"));
      QVERIFY(!link.isNull());
      // Moves two characters into the found word, which also drops the selection, so that the
      // rectangle of the cursor lies within the link and not at its edge.
      link.setPosition(link.selectionStart() + 2);
      const QPoint at = browser->cursorRect(link).center();
      QVERIFY(!browser->anchorAt(at).isEmpty());
      // anchorAt() and cursorRect() work in viewport coordinates, while a click on the window
      // handle needs window coordinates, hence mapTo().
      QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, browser->viewport()->mapTo(help, at));
      followed = browser->source();
      // The dialog's own window stays blocked.
      QPushButton probe(&owner);
      probe.setGeometry(0, 0, 50, 20);
      probe.show();
      bool clicked = false;
      QObject::connect(&probe, &QPushButton::clicked, [&] { clicked = true; });
      // The point 10, 10 lies inside the 50 by 20 probe, so the button would report a click if the
      // owner accepted input.
      QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
      blockedOwner = !clicked;
      // The place is set before closing, because the later ShowHelp() is expected to open the
      // window there again.
      help->move(40, 50);
      help->close();
      // Ends the wait through the default button; Run() then returns 1.
      QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QCOMPARE(dialog.Run(), 1);
    QCOMPARE(followed.fileName(), QString("10000.html"));
    QVERIFY(blockedOwner);
    ShowHelp(10000);
    QCOMPARE(TheHelpWindow()->pos(), QPoint(40, 50));
    CloseHelp();
  }

  void missingTemplateGivesAnEmptyInvalidDialog() {
    // The std::string is explicit to choose the constructor that loads a template by name.
    TemplateDialog dialog(std::string("Dlg_GibtEsNicht"), nullptr);
    QVERIFY(!dialog.IsValid());
    QVERIFY(dialog.Control(1) == nullptr);
  }

  void dateFieldEmptyInvalidAndRoundTrip() {
    DateField field(nullptr);
    QVERIFY(field.IsEmpty());
    // An empty field counts as valid although it holds no day, so callers must ask IsEmpty() or
    // compare with EmptyFieldDay to tell the two apart.
    QVERIFY(field.IsValid());
    QCOMPARE(field.FieldDay(), EmptyFieldDay);
    const FieldDayNumber day = DateKeyToFieldDay(DateKey::FromYmd(1994, 8, 4));
    field.SetFieldDay(day);
    QCOMPARE(field.Edit()->text(), QString("04.08.1994"));
    QCOMPARE(field.FieldDay(), day);
    // Eight digits are typed without separators. Refused are 31 April, 29 February in a year that
    // is not a leap year, an unfinished date, day 0 and month 13. Years before the Gregorian
    // calendar, such as 800, are accepted.
    const struct {
      const char* typed;
      bool valid;
    } cases[] = {{"31041994", false}, {"29022023", false}, {"29022024", true}, {"0101", false},
                 {"00011994", false}, {"01130000", false}, {"31121583", true}, {"01010800", true}};
    for (const auto& c : cases) {
      field.Edit()->clear();
      QTest::keyClicks(field.Edit(), c.typed);
      QCOMPARE(field.IsValid(), c.valid);
      // For typed text, validity and having a day must agree: a refused date gives EmptyFieldDay
      // and not the nearest real day.
      QCOMPARE(field.FieldDay() != EmptyFieldDay, c.valid);
    }
    // Points, slashes and dashes typed as separators all give TT.MM.JJJJ.
    const struct {
      const char* typed;
      const char* shown;
    } separated[] = {{"04.08.1994", "04.08.1994"}, {"04/08/1994", "04.08.1994"}, {"04-08-1994", "04.08.1994"}};
    for (const auto& c : separated) {
      field.Edit()->clear();
      // Typing starts at the first place, so the first two digits go to the day.
      field.Edit()->setCursorPosition(0);
      QTest::keyClicks(field.Edit(), c.typed);
      QCOMPARE(field.Edit()->text(), QString(c.shown));
      QCOMPARE(field.FieldDay(), day);
    }
    // Text put in with the old separators reads the same.
    field.Edit()->setText("04/08/1994");
    QCOMPARE(field.FieldDay(), day);
  }

  // The cursor picks the part: 0 is in the day, 4 in the month and 8 in the year. The cases build
  // on each other, each starting from the date the one before left. A day step carries into the
  // next month, while a month step from 31.01. shortens the day to 28.02.
  void spinStepsThePartUnderTheCursor() {
    DateField field(nullptr);
    field.SetFieldDay(DateKeyToFieldDay(DateKey::FromYmd(1994, 1, 31)));
    const struct {
      int cursor, delta;
      const char* expected;
    } cases[] = {
        {0, 1, "01.02.1994"}, {0, -1, "31.01.1994"}, {4, 1, "28.02.1994"}, {8, 1, "28.02.1995"}, {8, -2, "28.02.1993"}};
    for (const auto& c : cases) {
      field.Edit()->setCursorPosition(c.cursor);
      field.Step(c.delta);
      QCOMPARE(field.Edit()->text(), QString(c.expected));
    }
    field.Edit()->setCursorPosition(0);
    // The Up key acts like Step(1): from 28.02.1993 the day moves on to 01.03.1993.
    QTest::keyClick(field.Edit(), Qt::Key_Up);
    QCOMPARE(field.Edit()->text(), QString("01.03.1993"));
  }

  void numberFieldKeepsToItsRange() {
    // The arguments are lowest value, highest value and number of decimals.
    NumberField field(1, 31, 0, nullptr);
    double v = 0;
    const struct {
      const char* text;
      bool ok;
    } cases[] = {{"15", true}, {"0", false}, {"32", false}, {"", false}, {"31", true}};
    for (const auto& c : cases) {
      field.setText(c.text);
      // Value() returns false for an empty text or a number outside 1 to 31; both ends of the
      // range are accepted.
      QCOMPARE(field.Value(v), c.ok);
    }
    field.setText("31");
    // A step beyond the upper end leaves 31 standing and does not wrap round to 1.
    field.Step(1);
    QCOMPARE(field.text(), QString("31"));
    NumberField cm(0, 9.9, 1, nullptr);
    cm.SetValue(2.5);
    // The text is written with a decimal comma and must read back as the same number.
    QCOMPARE(cm.text(), QString("2,5"));
    QVERIFY(cm.Value(v));
    QCOMPARE(v, 2.5);
  }
};

QTEST_MAIN(DialogBuilderTest)
#include "dialog_builder_test.moc"
