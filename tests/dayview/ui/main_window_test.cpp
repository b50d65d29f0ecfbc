/*
 * Drives the main window of the day view through Qt Test, with settings held in memory and a data
 * port that counts its calls. Tests send keys, clicks or command numbers and then compare the
 * settings, the current date, the geometry or the hint number. The first test puts journal-keeping
 * parts in place of the sheet and the box, so that the order of calls can be compared as well.
 * Dialogs are answered by a run hook that works on their controls and returns the result. Clicks
 * on the button bar are followed by processEvents before their effect is checked, because the bar
 * posts its commands.
 */
#include <QAction>
#include <QDir>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include "dayview/ui/button_bar.h"
#include "dayview/ui/hint_button.h"
#include "dayview/ui/hint_line.h"
#include "dayview/ui/information_dialogs.h"
#include "dayview/ui/kalvora_window.h"
#include "dayview/ui/main_window.h"
#include "dayview/main_layout.h"
#include "platform/date_field.h"
#include "platform/help_window.h"
#include "platform/menu_commands.h"
#include "platform/recording_canvas.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"

using namespace kalvora;

namespace {

// Counts the calls instead of opening anything, so a test can tell that the data was opened once
// and closed once.
class FakeData final : public DataPort {
 public:
  void OpenAll() override { ++opened; }
  void CloseAll() override { ++closed; }
  // Six different numbers, so that the stock dialog's test notices two counts shown in each
  // other's place.
  DataStockCounts Counts() const override { return {6895, 7222, 2191, 7410, 801, 3294}; }
  int opened = 0;
  int closed = 0;
};

// A main window with the closing remarks off, so closing it in a test shows nothing.
struct Fixture {
  // The settings and the data stand before the window because members are destroyed in reverse
  // order: the window was given both and has to go first.
  MemorySettingsStore settings;
  FakeData data;
  std::unique_ptr<KalvoraMainWindow> window;
  // The settings are filled in before the window is built, so SetUp and the first layout already
  // see them. The events are processed at the end so that a test starts with the window laid out.
  explicit Fixture(bool hints = true) {
    settings.Values().ShareHinweis = false;
    settings.Values().Hinweise = hints;
    window = std::make_unique<KalvoraMainWindow>(settings, data);
    window->SetUp();
    window->show();
    QCoreApplication::processEvents();
  }
};

// Parts that write down what the main window asks of them.
struct Journal {
  // One list shared by both recording parts, which keeps the order of calls between the sheet and
  // the box and not just within each of them.
  std::vector<std::string> calls;
};

// The sheet is its own widget, so Widget() returns the object itself. It keeps a reference to the
// journal, which must therefore outlive the window that holds the sheet.
class RecordingSheet final : public QWidget, public SheetView {
 public:
  RecordingSheet(QWidget* parent, Journal& j) : QWidget(parent), j_(j) {}
  QWidget* Widget() override { return this; }
  void DrawFront() override { j_.calls.push_back("front"); }
  void ShowBack() override { j_.calls.push_back("back"); }
  void SelectSayingType(int t) override { j_.calls.push_back("saying " + std::to_string(t)); }
  void ToggleSayingWindow() override { j_.calls.push_back("saying window"); }

 private:
  Journal& j_;
};

class RecordingBox final : public QWidget, public DayBoxView {
 public:
  RecordingBox(QWidget* parent, Journal& j) : QWidget(parent), j_(j) {}
  QWidget* Widget() override { return this; }
  // The flag goes into the text: "category 4 reread" is a fresh reading of the data, plain
  // "category 4" a mere redraw of what was read before.
  void ShowCategory(int c, bool reread) override {
    j_.calls.push_back("category " + std::to_string(c) + (reread ? " reread" : ""));
  }
  void ShowNoneScreen() override { j_.calls.push_back("none"); }
  void PageUp() override { j_.calls.push_back("page up"); }
  void PageDown() override { j_.calls.push_back("page down"); }

 private:
  Journal& j_;
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this slot after each test function. The hooks capture locals of the test by
  // reference, so one left in place would write to dead variables when the next test opens a
  // dialog or shows a message.
  void cleanup() {
    TemplateDialog::SetRunHook({});
    SetMessageHook({});
  }

  void everyDateChangeTakesTheSameRoad() {
    Journal journal;
    DayViewParts parts;
    // The factories receive the parent widget from the window and pass it on, so the recording
    // parts sit in the window's layout like real ones.
    parts.sheet = [&](QWidget* p, DayViewContext&) { return new RecordingSheet(p, journal); };
    parts.box = [&](QWidget* p, DayViewContext&) { return new RecordingBox(p, journal); };
    MemorySettingsStore settings;
    settings.Values().ShareHinweis = false;
    FakeData data;
    KalvoraMainWindow window(settings, data, parts);
    window.SetUp();
    window.show();
    QCoreApplication::processEvents();
    QCOMPARE(journal.calls, std::vector<std::string>{"none"});  // the first command of category 0

    // Category 0: a date change turns the sheet but leaves the box alone.
    journal.calls.clear();
    // 510 is one day forward. With category 0 on show the box gets no call, but the change is
    // remembered: the next category shown has to read again.
    window.Command(510);
    QCOMPARE(journal.calls, std::vector<std::string>{"front"});

    // A category reads again after a date change, not when it is only drawn again.
    window.Command(537);
    window.Command(537);
    // With a category on show, a date change turns the sheet first and then has the box read again
    // without a further command.
    window.Command(513);
    QCOMPARE(journal.calls,
             (std::vector<std::string>{"front", "category 4 reread", "category 4", "front", "category 4 reread"}));
    // After a size change the lines are wrapped again.
    journal.calls.clear();
    // The resize by itself is not expected to write anything to the journal. It leaves a reload
    // pending, which the next 537 uses up.
    window.resize(900, 600);
    QCoreApplication::processEvents();
    window.Command(537);
    QCOMPARE(journal.calls, std::vector<std::string>{"category 4 reread"});

    // Keys for the sheet and the box.
    journal.calls.clear();
    // The saying types count from 0, so the digit key 3 asks for type 2.
    for (Qt::Key k : {Qt::Key_3, Qt::Key_PageDown, Qt::Key_PageUp}) QTest::keyClick(&window, k);
    window.Command(532);
    // A digit key with Shift still picks its saying type (the X key code of the top-row 1 is 10).
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0x21, 0, "!");
    QVERIFY(window.HandleKey(&shifted));
    QCOMPARE(journal.calls,
             (std::vector<std::string>{"saying 2", "page down", "page up", "saying window", "saying 0"}));
  }

  // Checks the layout against formulas of the client size, each with a lower limit. The client
  // area is measured and not assumed, since the menu bar takes some of the window's height.
  void childrenFollowTheClientSizeWithHintsOnAndOff() {
    const struct {
      QSize window;
      bool hints;
    } cases[] = {{{628, 475}, true}, {{628, 475}, false}, {{400, 300}, true}, {{1000, 700}, false}};
    for (const auto& c : cases) {
      Fixture f(c.hints);
      f.window->resize(c.window);
      QCoreApplication::processEvents();
      const QSize client = f.window->Client()->size();
      const QRect bar = f.window->ButtonBar()->geometry();
      const QRect box = f.window->DataBox()->Widget()->geometry();
      const QRect hint = f.window->Hints()->geometry();
      // The bar leaves 6 pixels on both sides: a client 628 wide gives 616. A client 400 wide
      // would give 388, so the limit of 464 holds.
      QCOMPARE(bar, QRect(6, 6, std::max(client.width() - 12, 464), 33));
      QCOMPARE(box.topLeft(), QPoint(170, 45));
      QCOMPARE(box.width(), std::max(client.width() - 176, 300));
      // The box starts at 45 and ends 12 pixels above the client's bottom without hints. With
      // hints it gives up another 25, the height of the hint line.
      QCOMPARE(box.height(), std::max(client.height() - 57 - (c.hints ? 25 : 0), 348));
      // With hints on, the line starts 6 pixels below the box: the box ends at height - 37 and the
      // line begins at height - 31. With hints off it is moved to the client's bottom edge, out of
      // sight. The limit follows from the smallest box: 45 + 348 + 6 = 399.
      QCOMPARE(hint.y(), std::max(c.hints ? client.height() - 31 : client.height(), 399));
      // The sheet and the date pad keep the same place and size in all four cases; the extra room
      // goes to the bar and the box.
      QCOMPARE(f.window->Sheet()->Widget()->geometry(), QRect(10, 55, 148, 210));
      QCOMPARE(f.window->DatePad()->geometry(), QRect(38, 284, 91, 91));
      // The two right-hand buttons keep to the bar's right edge.
      QCOMPARE(f.window->ButtonBar()->Button(522)->x(), bar.width() - 31);
      QCOMPARE(f.window->ButtonBar()->Button(521)->x(), bar.width() - 69);
    }
  }

  // No events are processed after the command, so the new layout must be done inside it and not
  // wait for a resize event. The box has changed its height, which leaves a reload pending as a
  // resize does.
  void togglingHintsRelaysAtOnce() {
    Fixture f(true);
    f.window->resize(700, 520);
    QCoreApplication::processEvents();
    const int withHints = f.window->DataBox()->Widget()->height();
    f.window->Command(310);
    QVERIFY(!f.settings.Values().Hinweise);
    QCOMPARE(f.window->DataBox()->Widget()->height(), withHints + 25);
    QCOMPARE(f.window->Hints()->y(), f.window->Client()->height());
    QVERIFY(f.window->ReloadPending());
  }

  void keysRunTheirCommands() {
    // Each case starts again from this day in the middle of a month and a year, so that a step of
    // a day, month or year cannot be mistaken for another.
    const DateKey start = DateKey::FromYmd(1994, 6, 15);
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      DateKey expected;
    } cases[] = {
        {Qt::Key_Up, Qt::NoModifier, DateKey::FromYmd(1994, 6, 16)},
        {Qt::Key_Down, Qt::ShiftModifier, DateKey::FromYmd(1994, 6, 14)},
        {Qt::Key_Right, Qt::NoModifier, DateKey::FromYmd(1994, 7, 15)},
        {Qt::Key_Left, Qt::ControlModifier, DateKey::FromYmd(1994, 5, 15)},
        {Qt::Key_Plus, Qt::KeypadModifier, DateKey::FromYmd(1995, 6, 15)},
        {Qt::Key_Minus, Qt::KeypadModifier, DateKey::FromYmd(1993, 6, 15)},
        {Qt::Key_Plus, Qt::NoModifier, start},  // only the keypad's plus steps the year
        {Qt::Key_Home, Qt::ControlModifier, TodayKey()},
    };
    Fixture f;
    for (const auto& c : cases) {
      f.window->SetCurrentDate(start);
      QTest::keyClick(f.window.get(), c.key, c.mods);
      QCOMPARE(f.window->Values().currentDate, c.expected);
    }
    QTest::keyClick(f.window.get(), Qt::Key_F6);
    QCOMPARE(f.settings.Values().Rubrik, 3);
    // Alt keys are the menu's: Alt+F8 does not show the name patrons, Alt+Up steps nothing.
    f.window->SetCurrentDate(start);
    QTest::keyClick(f.window.get(), Qt::Key_F8, Qt::AltModifier);
    QTest::keyClick(f.window.get(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(f.settings.Values().Rubrik, 3);
    QCOMPARE(f.window->Values().currentDate, start);
    QTest::keyClick(f.window.get(), Qt::Key_Delete);
    QCOMPARE(f.settings.Values().Rubrik, 0);
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    QCOMPARE(LastHelpContext(), 10000);
    // The help window is closed again so that it does not stay open beside the window under test.
    TheHelpWindow()->close();
    std::string opened;
    // The hook stands in for the user: it notes which dialog came up and returns 2, the Cancel
    // result, so the date must stay as it was.
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      opened = d.objectName().toStdString();
      return 2;
    });
    f.window->SetCurrentDate(start);
    QTest::keyClick(f.window.get(), Qt::Key_Home);
    QCOMPARE(opened, std::string("Dlg_DatEingabe"));
    QCOMPARE(f.window->Values().currentDate, start);  // cancelled
  }

  // A subsystem registers a handler for its commands with the host, and the same handler must be
  // reached by a key, a menu entry and a bar button. The list keeps the order: Shift+F6 arrives as
  // 421, the entry as 440, the search button as 422.
  void subsystemsRunTheCommandsTheyRegister() {
    Fixture f;
    std::vector<int> ran;
    f.window->Host().RegisterCommands({DayCommand::SearchPersons, DayCommand::SearchEvents, DayCommand::EnterPersonal},
                                      [&](DayCommand c) { ran.push_back(NumberOf(c)); });
    QTest::keyClick(f.window.get(), Qt::Key_F6, Qt::ShiftModifier);  // key
    QAction* entry = f.window->findChild<QAction*>("cmd440");
    QVERIFY(entry);
    entry->trigger();  // menu
    // The search button is disabled in category 0 and its meaning depends on the category on show,
    // so category 4 is chosen before the click.
    f.window->Command(537);
    QTest::mouseClick(f.window->ButtonBar()->Button(540), Qt::LeftButton);  // button: the search of category 4
    QCoreApplication::processEvents();
    f.window->Command(425);  // nobody registered it: nothing happens
    QCOMPARE(ran, (std::vector<int>{421, 440, 422}));
    // A change of the day's data shows at once; a jump to a date reads that day.
    f.window->Host().SetReloadPending(false);
    f.window->Host().Refresh(true);
    QVERIFY(!f.window->ReloadPending());  // the shown category has read again
    f.window->Host().ShowDate(DateKey::FromYmd(1994, 6, 15));
    QCOMPARE(f.window->Values().currentDate, DateKey::FromYmd(1994, 6, 15));
    QCOMPARE(f.window->Host().DialogParent(), f.window.get());
  }

  // A step that would pass the end of the range lands on the end itself and beeps once. It does
  // not stay where it was: a year back from 15 June 1583 ends on EarliestDate, a month on from 20
  // December 2299 on LatestDate.
  void dateStepsStopAtTheRangeWithABeep() {
    const struct {
      DateKey from;
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      DateKey expected;
    } cases[] = {
        {EarliestDate, Qt::Key_Down, Qt::NoModifier, EarliestDate},
        {LatestDate, Qt::Key_Up, Qt::NoModifier, LatestDate},
        {DateKey::FromYmd(1583, 6, 15), Qt::Key_Minus, Qt::KeypadModifier, EarliestDate},
        {DateKey::FromYmd(2299, 12, 20), Qt::Key_Right, Qt::NoModifier, LatestDate},
    };
    Fixture f;
    for (const auto& c : cases) {
      f.window->SetCurrentDate(c.from);
      // BeepCount runs on through the whole program, so the tests compare the difference and not
      // the number itself.
      const int beeps = BeepCount();
      QTest::keyClick(f.window.get(), c.key, c.mods);
      QCOMPARE(f.window->Values().currentDate, c.expected);
      QCOMPARE(BeepCount(), beeps + 1);
    }
    const int beeps = BeepCount();
    // The counterpart: a step within the range is silent, and the day number follows the date to 2
    // January 2000.
    f.window->SetCurrentDate(DateKey::FromYmd(2000, 1, 1));
    f.window->Command(510);
    QCOMPARE(BeepCount(), beeps);
    QCOMPARE(f.window->Values().currentDayNumber, 730486);
  }

  void dateEntryTakesAnyValidDateAndRefusesAnInvalidOne() {
    Fixture f;
    f.window->SetCurrentDate(DateKey::FromYmd(1994, 8, 4));
    QString shown;
    QPoint place;
    f.settings.Values().Position(PositionSlot::DatumEingabe) = {170, 120, 0, 0};
    // The hook works on the dialog as a user would and returns its own result, so the window goes
    // on as after a real OK. Text and place are taken first, before the field is changed.
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      auto* field = d.ControlAs<DateField>(200);
      shown = field->Edit()->text();
      place = d.pos();
      field->SetFieldDay(DateKeyToFieldDay(DateKey::FromYmd(1500, 12, 24)));
      QTest::mouseClick(d.Control(1), Qt::LeftButton);
      return d.result();
    });
    f.window->Command(517);
    QCOMPARE(shown, QString("04.08.1994"));
    QCOMPARE(place, QPoint(170, 120));  // opens at its saved place
    // Outside the navigation range and still taken as it is.
    QCOMPARE(f.window->Values().currentDate, DateKey::FromYmd(1500, 12, 24));

    std::string message;
    // Answers the message in place of a real box, which would wait for a click. It gives OK just
    // for the exclamation icon, the one expected for a refused date.
    SetMessageHook([&](const std::string& text, MessageIcon icon, MessageButtons) {
      message = text;
      return icon == MessageIcon::Exclamation ? kResultOk : kResultCancel;
    });
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      auto* field = d.ControlAs<DateField>(200);
      field->Edit()->clear();
      // 31 April does not exist. The OK click must bring the message with the date pattern and
      // leave the dialog open, so its result is not 1.
      QTest::keyClicks(field->Edit(), "31041994");
      QTest::mouseClick(d.Control(1), Qt::LeftButton);
      d.move(210, 140);
      return d.result() == 1 ? 1 : 2;  // still open: the hook gives up as a Cancel
    });
    f.window->Command(517);
    QVERIFY(message.find("(TT.MM.JJJJ)") != std::string::npos);
    QCOMPARE(f.window->Values().currentDate, DateKey::FromYmd(1500, 12, 24));
    // Moved and cancelled: the place is kept all the same.
    const WindowPosition kept = f.settings.Values().Position(PositionSlot::DatumEingabe);
    QCOMPARE(QPoint(kept.x, kept.y), QPoint(210, 140));
  }

  void menuHoldsItsStructureAndCheckMarks() {
    Fixture f;
    const auto& menus = f.window->TopMenus();
    // The ampersands mark the Alt letters and belong to the compared titles.
    QStringList titles;
    for (QMenu* m : menus) titles << m->title();
    QCOMPARE(titles, QStringList({"&Datei", "&Rubrik", "D&atum", "&Lexikon", "&Eingabe", "E&instellungen", "Dr&ucken",
                                  "&Hilfe"}));
    // Help stands apart at the right-hand corner.
    QVERIFY(f.window->MainMenuBar()->cornerWidget(Qt::TopRightCorner) != nullptr);
    // Qt shows the part after the tab in the shortcut column of the menu.
    QCOMPARE(FindMenuCommand(menus[2], 510)->text(), QString("1 Tag +\tAb"));

    SettingsRecord& s = f.settings.Values();
    // The fields are written directly, past the commands that would set the marks, so
    // UpdateMenuChecks has to be called. On and off alternate over 306 to 310, which shows up a
    // mark tied to its neighbour's field.
    s.Rubrik = 2;
    s.Startfenster = false;
    s.Maximiert = true;
    s.Mehrfach = false;
    s.ShareHinweis = true;
    s.Hinweise = false;
    f.window->UpdateMenuChecks();
    // Rubrik 2 belongs to 533 + 2 = 535; the other six entries of the group must be unchecked.
    for (int c = 533; c <= 539; ++c) QCOMPARE(FindMenuCommand(menus[1], c)->isChecked(), c == 535);
    const std::pair<int, bool> toggles[] = {{306, false}, {307, true}, {308, false}, {309, true}, {310, false}};
    for (auto [command, checked] : toggles) QCOMPARE(FindMenuCommand(menus[5], command)->isChecked(), checked);
    // Turned off again before the fixture goes, so that closing the window does not bring up the
    // remarks.
    s.ShareHinweis = false;

    // Choosing an item runs its command; 308 and 309 write the settings at once.
    const int saves = f.settings.Saves();
    FindMenuCommand(menus[5], 308)->trigger();
    QVERIFY(s.Mehrfach);
    QCOMPARE(f.settings.Saves(), saves + 1);
    // 306 changes the setting in memory but leaves the count of saves alone, unlike 308 above.
    FindMenuCommand(menus[5], 306)->trigger();
    QVERIFY(s.Startfenster);
    QCOMPARE(f.settings.Saves(), saves + 1);
  }

  void barButtonsPostOnlyWhereTheyMeanSomething() {
    Fixture f;
    QCoreApplication::processEvents();
    QCOMPARE(f.settings.Values().Rubrik, 0);
    HintButton* search = f.window->ButtonBar()->Button(540);
    QVERIFY(!search->isEnabled());
    // Button 536 shows category 3. The search button becomes enabled with it, and the category has
    // been read by then, so no reload is left pending.
    QTest::mouseClick(f.window->ButtonBar()->Button(536), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(f.settings.Values().Rubrik, 3);
    QVERIFY(search->isEnabled());
    QVERIFY(!f.window->ReloadPending());
    // 531 turns the sheet to its back. The steps that follow use this state: whether a date change
    // brings the front again depends on SpruchBeibehalten.
    QTest::mouseClick(f.window->ButtonBar()->Button(531), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!f.settings.Values().SheetFront);
    // With keep saying side on, a date change stays on the back.
    f.settings.Values().SpruchBeibehalten = true;
    f.window->Command(510);
    QVERIFY(!f.settings.Values().SheetFront);
    f.settings.Values().SpruchBeibehalten = false;
    f.window->Command(510);
    QVERIFY(f.settings.Values().SheetFront);
    QTest::mouseClick(f.window->ButtonBar()->Button(533), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(f.settings.Values().Rubrik, 0);
    QVERIFY(!search->isEnabled());
  }

  void hintLineShowsTheStringOfItsNumberWhileHintsAreOn() {
    Fixture f(true);
    f.window->ShowHint(510);
    QCOMPARE(f.window->Hints()->Number(), 510);
    // The hint texts are single-byte strings, with \xE4 for the umlaut. The escape ends there
    // because the next letter is no hex digit; before a letter from a to f the literal would have
    // to be split.
    QCOMPARE(f.window->Hints()->Text(), std::string("Datum um einen Tag vorw\xE4rts"));
    QMenu* datum = f.window->TopMenus()[2];
    // The signal is emitted by hand, which gives the effect of the pointer over an entry without
    // opening the menu.
    emit datum->hovered(FindMenuCommand(datum, 513));
    QCOMPARE(f.window->Hints()->Number(), 513);
    QTest::mouseMove(f.window->Client(), QPoint(300, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 300), QPointF(5, 300), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to the client widget, so the check does not depend on the platform delivering
    // the pointer move above. A move over the bare client area takes the hint away.
    QCoreApplication::sendEvent(f.window->Client(), &move);
    QCOMPARE(f.window->Hints()->Number(), 0);
    f.window->Command(310);
    f.window->ShowHint(522);
    QCOMPARE(f.window->Hints()->Number(), 0);
  }

  // The moves go through QApplication's delivery, which hands an ignored move on to the
  // parents, as the pointer's moves do.
  void everyButtonAndTheSheetShowTheirHintWhileThePointerMoves() {
    Fixture f(true);
    auto move = [](QWidget* w, QPoint at) {
      QMouseEvent e(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    };
    // Run before each control, so that a hint number found afterwards comes from that control and
    // is not left from the one before.
    auto clear = [&] {
      move(f.window->Client(), QPoint(2, 300));
      QCOMPARE(f.window->Hints()->Number(), 0);
    };
    for (const BarButton& b : kBarButtons) {
      clear();
      move(f.window->ButtonBar()->Button(b.command), QPoint(10, 10));
      if (b.command == 540) continue;  // disabled: it gets no moves
      QCOMPARE(f.window->Hints()->Number(), b.command);
    }
    // The disabled search button shows its hint when the pointer comes over it.
    QVERIFY(!f.window->ButtonBar()->Button(540)->isEnabled());
    // From here on the moves go through the window, which finds the widget under the pointer, and
    // that needs a window really on screen. Sending the event to the disabled button would not do,
    // as Qt drops mouse events for disabled widgets.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::mouseMove(f.window->Client(), QPoint(2, 300));
    clear();
    QTest::mouseMove(f.window->ButtonBar()->Button(540), QPoint(10, 10));
    QCOMPARE(f.window->Hints()->Number(), 540);
    // A second move inside the button must not clear the hint that the first one brought.
    QTest::mouseMove(f.window->ButtonBar()->Button(540), QPoint(12, 12));
    QCOMPARE(f.window->Hints()->Number(), 540);
    for (const PadButton& b : kPadButtons) {
      clear();
      move(f.window->DatePad()->Button(b.command), QPoint(10, 10));
      QCOMPARE(f.window->Hints()->Number(), b.command);
    }
    clear();
    move(f.window->Sheet()->Widget(), QPoint(50, 50));
    QCOMPARE(f.window->Hints()->Number(), 416);
    // The box has two hints, chosen by height: 10 pixels from its top gives 413, 100 pixels gives
    // 414.
    move(f.window->DataBox()->Widget(), QPoint(50, 10));
    QCOMPARE(f.window->Hints()->Number(), 413);
    move(f.window->DataBox()->Widget(), QPoint(50, 100));
    QCOMPARE(f.window->Hints()->Number(), 414);
    // A corner of the bar with no button on it, which shows no hint.
    move(f.window->ButtonBar(), QPoint(1, 1));
    QCOMPARE(f.window->Hints()->Number(), 0);

    // A menu closed without a choice leaves no hint behind.
    QMenu* datum = f.window->TopMenus()[2];
    emit datum->hovered(FindMenuCommand(datum, 513));
    QCOMPARE(f.window->Hints()->Number(), 513);
    emit datum->aboutToHide();
    QCOMPARE(f.window->Hints()->Number(), 0);
  }

  void hintLinePaintsItsTextCentredInItsFrame() {
    RecordingCanvas canvas;
    PaintHintLine(canvas, 464, 25, "Programm verlassen");
    const auto drawn = canvas.DrawnLines();
    // The fill stays one pixel inside the 464 by 25 area, which leaves room for the frame.
    QCOMPARE(drawn.front(), std::string("fill 1 1 463 24 192,192,192"));
    QCOMPARE(drawn.back(), std::string("text 8 3 Programm verlassen"));  // fake cell 18: (25 - 18) / 2
    const auto text = canvas.Drawn().back();
    QCOMPARE(text.font.face, std::string("Arial"));
    QCOMPARE(text.font.height, -15);
    QCOMPARE(text.font.weight, 600);
    QCOMPARE(text.textColor, ColorOf(0));
    canvas.Clear();
    // The 25 characters would need 200 pixels where the whole line has 120. The shortened text of
    // 11 characters takes 88, so from x = 8 it ends at 96.
    PaintHintLine(canvas, 120, 25, "Programm verlassen sofort");  // 8 pixels a character
    QCOMPARE(canvas.DrawnLines().back(), std::string("text 8 3 Programm..."));
  }

  void informationDialogsShowTheirTexts() {
    Fixture f;
    std::vector<std::string> seen;
    QStringList about, stock;
    std::string sources;
    qreal headingMargin = -1, paragraphMargin = -1;
    int scrollRange = 0;
    // One hook serves all three dialogs and is entered again while it is still running: the click
    // on ctl652 in the stock dialog opens the Quellen dialog. Each name is noted on entry, so
    // Dlg_Bestand comes before Dlg_Quellen.
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      seen.push_back(d.objectName().toStdString());
      if (auto* quellen = qobject_cast<SourcesDialog*>(&d)) {
        QTextDocument* doc = quellen->Text()->document();
        sources = doc->toPlainText().toStdString();
        headingMargin = doc->findBlockByNumber(0).blockFormat().leftMargin();
        paragraphMargin = doc->find("fortunes-de").block().blockFormat().leftMargin();
        // The dialog has to be shown before the scroll bar is asked, since its range is worked out
        // when the text is laid out at its real size.
        quellen->show();
        scrollRange = quellen->Text()->verticalScrollBar()->maximum();
        return 1;
      }
      QStringList& texts = d.objectName() == "Dlg_About" ? about : stock;
      // Name and text are joined, so a single lookup such as "ctl621=6895" proves that the right
      // text stands in the right label.
      for (QLabel* label : d.findChildren<QLabel*>()) texts << label->objectName() + "=" + label->text();
      if (auto* button = d.findChild<QAbstractButton*>("ctl652")) button->click();
      return 1;
    });
    f.window->Command(520);
    f.window->Command(523);
    QCOMPARE(seen, (std::vector<std::string>{"Dlg_About", "Dlg_Bestand", "Dlg_Quellen"}));
    // The Quellen text scrolls, and a paragraph's wrapped lines keep its indent.
    QCOMPARE(headingMargin, 0.0);
    QVERIFY(paragraphMargin > 0);
    QVERIFY(scrollRange > 0);
    QVERIFY(sources.find("Debian-Pakets fortunes-de (Andreas Tille") != std::string::npos);
    QVERIFY(about.contains(QString::fromUtf8("ctl610=KalvoraW")));
    QVERIFY(about.contains(QString::fromUtf8("ctl612=Almanach-Kalender für den Linux-Desktop")));
    QVERIFY(!about.join(" ").contains("Windows"));
    QVERIFY(about.contains("ctl611=Version 3.01 / 4.8.1994"));
    QVERIFY(about.contains("ctl613=Almanach"));
    QVERIFY(about.contains("ctl617=KALVORA_DIR oder ~/.local/share/kalvora"));  // no directory open
    // With data open it shows the directory of the run.
    AboutDialog withData(nullptr, "/home/anna/.local/share/kalvora");
    QCOMPARE(withData.ControlAs<QLabel>(617)->text(), QString("/home/anna/.local/share/kalvora"));
    // The counts are those of the open data, not fixed texts.
    for (const char* count : {"ctl621=6895", "ctl622=7222", "ctl623=2191", "ctl624=7410", "ctl625=801", "ctl626=3294"})
      QVERIFY2(stock.contains(count), count);
    // "Quellen" names every source of the shipped data with its licence.
    for (const char* credit : {"fortunes-de", "date-holidays", "CC BY-SA 3.0", "calendar"})
      QVERIFY2(sources.find(credit) != std::string::npos, credit);
  }

  void closingRemarksTurnPagesAndHoldOk() {
    ClosingRemarksDialog dialog(nullptr);
    auto* text = dialog.ControlAs<QLabel>(600);
    const QString first = text->text();
    QVERIFY(!first.isEmpty());
    bool heldDuringHold = false;
    // The timer is set before the click because the click does not return until the hold is over.
    // It can fire only if the dialog keeps handling events meanwhile, and it then finds OK
    // disabled.
    QTimer::singleShot(300, [&] { heldDuringHold = !dialog.Control(1)->isEnabled(); });
    QTest::mouseClick(dialog.Control(1), Qt::LeftButton);
    QVERIFY(heldDuringHold);
    QVERIFY(dialog.Control(1)->isEnabled());
    QCOMPARE(dialog.Page(), 2);
    QVERIFY(text->text() != first);
  }

  void shutDownShowsRemarksSavesAndClosesOnce() {
    auto f = std::make_unique<Fixture>();
    // The fixture turns the remarks off; this test needs them.
    f->settings.Values().ShareHinweis = true;
    std::vector<std::string> seen;
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      seen.push_back(d.objectName().toStdString());
      return 1;
    });
    const int saves = f->settings.Saves();
    // The help window shown beside the program must not keep it running after the end.
    ShowHelp(10000);
    // A guarded pointer, which becomes null if closing deletes the help window. The check below
    // accepts both a deleted and a hidden window.
    QPointer<HelpWindow> help = TheHelpWindow();
    f->window->Command(522);
    QVERIFY(!help || !help->isVisible());
    QCOMPARE(seen, std::vector<std::string>{"Dlg_Schluss"});
    QCOMPARE(f->settings.Saves(), saves + 1);
    QCOMPARE(f->data.closed, 1);
    QCOMPARE(f->data.opened, 1);
    // The window alone is destroyed, so the data port can still be asked. Its destructor must not
    // close the data or show the remarks a second time.
    f->window.reset();
    QCOMPARE(f->data.closed, 1);
    QCOMPARE(seen.size(), 1u);
  }

  void otherWindowsHandTheirKeysToTheMainWindow() {
    Fixture f;
    f.window->SetCurrentDate(DateKey::FromYmd(1994, 8, 4));
    // The other window is given no pointer to the main window, so the key must find its way there
    // without one.
    KalvoraWindow other;
    other.show();
    QTest::keyClick(&other, Qt::Key_Up);
    QCOMPARE(f.window->Values().currentDate, DateKey::FromYmd(1994, 8, 5));
  }

  void busyStateShowsTheHourglassOnlyWhileBusy() {
    Fixture f;
    f.window->SetBusyState(1);
    QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    // Qt keeps override cursors on a stack. If the second call pushed another hourglass, the
    // single reset below would leave one in place.
    f.window->SetBusyState(1);  // asking again changes nothing
    f.window->SetBusyState(0);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(f.window->BusyState(), 0);
  }

  void aWokenWindowComesBackFromTheIcon() {
    Fixture f;
    f.window->showMinimized();
    QCoreApplication::processEvents();
    f.window->BringToFront();
    QCoreApplication::processEvents();
    QVERIFY(!f.window->isMinimized());
    QVERIFY(f.window->isVisible());
  }

  void messagesCarryTheCaptionHinweis() {
    QString caption, text;
    // Queued before the message opens, because ShowMessage blocks. The timer fires inside the
    // box's own event loop, reads the texts and closes the box; without that the test would wait
    // for ever. The label is found by the object name Qt gives to the text of a message box.
    QTimer::singleShot(0, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        caption = box->windowTitle();
        if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) text = label->text();
        box->close();
      }
    });
    ShowMessage(nullptr, "Bitte ein g\xFCltiges Datum", MessageIcon::Information);
    QCOMPARE(caption, QString("Hinweis"));
    QCOMPARE(text, QString::fromUtf8("Bitte ein gültiges Datum"));
  }

  void placeComesFromAndGoesToTheSettings() {
    MemorySettingsStore settings;
    settings.Values().ShareHinweis = false;
    // The four numbers are x, y, width and height, set before the window is built so that it opens
    // with this size.
    settings.Values().Position(PositionSlot::Hauptfenster) = {40, 30, 700, 500};
    FakeData data;
    KalvoraMainWindow window(settings, data);
    window.SetUp();
    window.show();
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), QSize(700, 500));
    // A resize must reach the settings record while the window is still open, without waiting for
    // the shutdown.
    window.resize(720, 540);
    QCoreApplication::processEvents();
    QCOMPARE(settings.Values().Position(PositionSlot::Hauptfenster).width, 720);
    QCOMPARE(settings.Values().Position(PositionSlot::Hauptfenster).height, 540);
    QCOMPARE(window.windowTitle(), QString("KALVORA 3.01"));
    window.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    // Not every platform carries out the minimising, so the title is checked only where the state
    // was really taken on.
    if (window.isMinimized()) QVERIFY(window.windowTitle().startsWith("KALVORA "));
  }
};

// Creates the application object and runs the private slots in the order of their declaration. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
