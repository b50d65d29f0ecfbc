/*
 * Drives the settings dialogs and the display style windows through a main window and checks what
 * reaches the settings record and which redraws follow. A test builds a Fixture with its settings
 * in memory and with a sheet and a day box that append their paint calls to one shared journal.
 * The modal dialogs are worked from a run hook, which has to be set before the command is sent,
 * because the checks after the command already read the outcome. The style windows stay open
 * instead and edit a working copy until OK. The last test leaves the windows out and reads the
 * sample back from a recording canvas.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include "dayview/ui/main_window.h"
#include "platform/help_window.h"
#include "platform/recording_canvas.h"
#include "platform/template_dialog.h"
#include "platform/text_codec.h"
#include "settingsui/calendar_dialogs.h"
#include "settingsui/ui/display_sample.h"
#include "settingsui/ui/display_style_window.h"
#include "settingsui/ui/settings_commands.h"
#include "settingsui/ui/settings_hook.h"

using namespace kalvora;

namespace {

// One list for both views, so a comparison also covers the order between them, such as the front
// before the day box.
struct Journal {
  std::vector<std::string> calls;
};

class RecordingSheet final : public QWidget, public SheetView {
 public:
  RecordingSheet(QWidget* parent, Journal& j) : QWidget(parent), j_(j) {}
  QWidget* Widget() override { return this; }
  void DrawFront() override { j_.calls.push_back("front"); }
  void ShowBack() override { j_.calls.push_back("back"); }
  // This call and the next leave no trace, so the list expected for command 302 holds just the
  // front and the day box.
  void SelectSayingType(int) override {}
  void ToggleSayingWindow() override {}

 private:
  Journal& j_;
};

class RecordingBox final : public QWidget, public DayBoxView {
 public:
  RecordingBox(QWidget* parent, Journal& j) : QWidget(parent), j_(j) {}
  QWidget* Widget() override { return this; }
  // The flag becomes part of the text, so comparing strings tells ShowCategory(4, true), "category
  // 4 reread", from ShowCategory(4, false), "category 4".
  void ShowCategory(int c, bool reread) override {
    j_.calls.push_back("category " + std::to_string(c) + (reread ? " reread" : ""));
  }
  void ShowNoneScreen() override { j_.calls.push_back("none"); }
  void PageUp() override {}
  void PageDown() override {}

 private:
  Journal& j_;
};

// Not in sorted order on purpose of the tests below: the face list shows Arial, Arial Black,
// Liberation Serif, Times New Roman, Z003, and the row numbers used there count in that order.
const std::vector<FontDescription> kFonts = {
    {"Times New Roman", 400, false},  {"Arial", 400, false}, {"Arial Black", 900, false}, {"Z003", 400, true},
    {"Liberation Serif", 400, false},
};

// A main window whose sheet and box write down what they are asked to do.
struct Fixture {
  // Declared before the window and so destroyed after it: the views keep a reference to the
  // journal, and the window is built on the settings and the data.
  Journal journal;
  MemorySettingsStore settings;
  DataPort data;
  std::unique_ptr<KalvoraMainWindow> window;
  SettingsCommands* commands = nullptr;
  // The category is the one on display, with 0 for the screen without a category. It decides
  // whether a later change of settings needs a redraw.
  explicit Fixture(int category = 0) {
    settings.Values().ShareHinweis = false;
    settings.Values().Rubrik = static_cast<uint8_t>(category);
    DayViewParts parts;
    // Both factories capture this, so a Fixture must stay where it was built. The views get p as
    // their parent, and Qt deletes them with it.
    parts.sheet = [this](QWidget* p, DayViewContext&) { return new RecordingSheet(p, journal); };
    parts.box = [this](QWidget* p, DayViewContext&) { return new RecordingBox(p, journal); };
    window = std::make_unique<KalvoraMainWindow>(settings, data, parts);
    commands = HookSettingsUi(window->Host());
    // A fixed list makes rows and face rules independent of the fonts installed on the machine. It
    // has to be set before a style window opens.
    commands->SetFontSource([] { return kFonts; });
    window->show();
    QCoreApplication::processEvents();
    window->Command(533 + category);  // read once: nothing is due any more
    // Building and showing the window has already drawn the day. Those calls are dropped, so the
    // journal holds what the test itself causes.
    journal.calls.clear();
  }
  SettingsRecord& S() { return settings.Values(); }
};

// Saves a picture of the widget when the environment variable names a directory, and otherwise
// does nothing. A failed save does not fail the test.
void Shoot(QWidget* widget, const QString& name) {
  const QString dir = qEnvironmentVariable("KALVORA_SHOT_DIR");
  if (!dir.isEmpty()) widget->grab().save(QDir(dir).filePath(name + ".png"));
}

// The numbers belong to one dialog and not to the program: 240 is "Industrie/Wirtschaft" in the
// dialog of command 304 and "Unglück / Katastrophen" in that of 305.
QAbstractButton* Button(TemplateDialog& d, int number) { return d.ControlAs<QAbstractButton>(number); }

// Takes just x and y of the stored place, so that it compares directly with QWidget::pos().
QPoint Slot(const SettingsRecord& s, PositionSlot slot) {
  const WindowPosition p = s.Position(slot);
  return {p.x, p.y};
}

}  // namespace

// Qt Test runs the private slots below as test functions, except cleanup, which it calls after
// each of them.
class SettingsDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // The hooks capture locals of the test by reference. One left in place would be called with
  // references to a finished function.
  void cleanup() { TemplateDialog::SetRunHook({}); }

  void eachDialogOpensWithItsControlsAndCancelStoresNothing() {
    const struct {
      int command;
      const char* name;
      const char* caption;
      PositionSlot slot;
      int help;
      std::vector<std::pair<int, const char*>> controls;  // some of them, with their texts
    } cases[] = {
        {300,
         "Dlg_Land",
         "Land",
         PositionSlot::Land,
         31211,
         {{202, "&Deutschland"}, {203, "&Österreich"}, {204, "&Schweiz"}}},
        {301,
         "Dlg_Konfession",
         "Konfession",
         PositionSlot::Konfession,
         31212,
         {{207, "&Katholisch"}, {208, "&Reformiert"}}},
        {302,
         "Dlg_Spruch",
         "Spruch des Tages",
         PositionSlot::Spruch,
         31213,
         {{211, "&Heiter"}, {212, "&Ferbly's Gesetze"}, {219, "&Hadrel"}, {210, "A&nzeige"}}},
        {303,
         "Dlg_KalRech",
         "Berechnungen",
         PositionSlot::Berechnungen,
         31214,
         {{220, "&12.00 Uhr"}, {221, "&24.00 Uhr"}, {222, "&Sonntag"}, {223, "&Montag"}}},
        {304,
         "Dlg_Personen",
         "Personen",
         PositionSlot::Personen,
         31221,
         {{225, "&Architektur"}, {240, "&Industrie/Wirtschaft"}, {242, "P&olitik"}}},
        {305,
         "Dlg_Weltgeschehen",
         "Weltgeschehen",
         PositionSlot::Weltgeschehen,
         31222,
         {{245, "&Allgemeines"}, {240, "&Unglück / Katastrophen"}, {252, "&Technik / Verkehr"}}},
    };
    for (const auto& c : cases) {
      Fixture f;
      f.S().Land = 1;
      f.S().Konfession = 5;  // out of range: no button checked
      // Button 240 belongs to index 5, although 245 belongs to index 0. The check for command 305
      // expects exactly that button to be clear.
      f.S().Weltgeschehen[5] = false;
      // Copied after the preparations above, so the comparison at the end covers the whole record,
      // the place of the dialog included.
      const SettingsRecord before = f.S();
      // Without this flag a command that opened no dialog would pass, since the record would be
      // unchanged then too.
      bool ran = false;
      // QVERIFY leaves this function on a failure; the test is marked failed all the same.
      auto check = [&](TemplateDialog& d) {
        QVERIFY(d.IsValid());
        QCOMPARE(d.objectName(), QString(c.name));
        QCOMPARE(d.windowTitle(), QString::fromUtf8(c.caption));
        QCOMPARE(d.pos(), Slot(before, c.slot));
        QCOMPARE(d.Template().helpContext, c.help);
        for (const auto& [number, text] : c.controls) {
          QAbstractButton* b = Button(d, number);
          QVERIFY2(b != nullptr, c.name);
          QCOMPARE(b->text(), QString::fromUtf8(text));
        }
        // Land counts from 0 at button 202, so the stored 1 checks 203.
        if (c.command == 300) QVERIFY(Button(d, 203)->isChecked());
        if (c.command == 301) QVERIFY(!Button(d, 207)->isChecked() && !Button(d, 208)->isChecked());
        if (c.command == 305) QVERIFY(!Button(d, 240)->isChecked() && Button(d, 245)->isChecked());
      };
      // The hook works the dialog in place of a user, and its return value is the result of the
      // run. The checks come first, because the move and the clicks change what they look at.
      TemplateDialog::SetRunHook([&](TemplateDialog& d) {
        ran = true;
        check(d);
        Shoot(&d, c.name);
        // Moved, changed, cancelled: nothing is kept, not even the place.
        d.move(333, 222);
        for (const auto& [number, text] : c.controls) Button(d, number)->click();
        // Control 2 is Cancel and control 1 is OK, the usual Windows dialog numbers.
        QTest::mouseClick(d.Control(2), Qt::LeftButton);
        return d.result();
      });
      f.window->Command(c.command);
      QVERIFY(ran);
      QVERIFY(f.S() == before);
    }
  }

  // Runs each dialog with some clicks and OK, then checks the stored marks, the stored place and
  // the exact redraw calls. The choices count from 0: in the sayings dialog button 211 is type 0,
  // so a click on 216 stores type 5.
  void okStoresTheMarksAndThePlaceAndTheDayIsRedrawn() {
    using Calls = std::vector<std::string>;
    const struct {
      int command;
      int category;
      std::vector<int> clicks;
      std::function<bool(const SettingsRecord&)> stored;
      // Compared whole and in order. An empty list means that the marks are stored but nothing is
      // drawn, as for the person groups (304) while category 4 is on display, or the world events
      // (305) while category 3 is.
      Calls redrawn;
    } cases[] = {
        {300, 0, {204}, [](const SettingsRecord& s) { return s.Land == 2; }, Calls{"front", "none"}},
        {301, 5, {207}, [](const SettingsRecord& s) { return s.Konfession == 0; }, Calls{"front", "category 5"}},
        {302,
         0,
         {216, 210},
         [](const SettingsRecord& s) { return s.SpruchTyp == 5 && s.SpruchBeibehalten; },
         Calls{"front", "none"}},
        {303,
         0,
         {221, 223},
         [](const SettingsRecord& s) { return s.Sternzeichen == 1 && s.Wochenbeginn == 1; },
         Calls{"front", "none"}},
        // Every person group off: the birthday list is read again at once.
        {304,
         2,
         {225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242},
         [](const SettingsRecord& s) { return s.Personen == std::array<bool, 18>{}; },
         Calls{"front", "category 2 reread"}},
        {304, 4, {240}, [](const SettingsRecord& s) { return !s.Personen[15]; }, Calls{}},
        {305,
         4,
         {240},
         [](const SettingsRecord& s) { return !s.Weltgeschehen[5] && s.Weltgeschehen[4]; },
         Calls{"front", "category 4 reread"}},
        {305, 3, {252}, [](const SettingsRecord& s) { return !s.Weltgeschehen[7]; }, Calls{}},
    };
    for (const auto& c : cases) {
      Fixture f(c.category);
      // Looked up to learn in which slot the place of this dialog must arrive.
      const CalendarDialogSpec* spec = CalendarDialogFor(c.command);
      TemplateDialog::SetRunHook([&](TemplateDialog& d) {
        d.move(150, 160);
        // The check boxes toggle. The 18 person groups start switched on, so one click on each of
        // 225 to 242 clears the whole array.
        for (const int number : c.clicks) Button(d, number)->click();
        QTest::mouseClick(d.Control(1), Qt::LeftButton);
        return d.result();
      });
      f.window->Command(c.command);
      QVERIFY2(c.stored(f.S()), std::to_string(c.command).c_str());
      QCOMPARE(Slot(f.S(), spec->slot), QPoint(150, 160));
      QVERIFY2(f.journal.calls == c.redrawn, std::to_string(c.command).c_str());
    }
  }

  void displayWindowShowsTheStyleAndTheFaceRules() {
    Fixture f(2);
    // Has to be stored before the command, since the window takes its place from the record when
    // it opens. Command 312 opens window 2, whose style is Darstellung[1]: windows count from 1,
    // the array from 0.
    f.S().Position(PositionSlot::FontWahlPGeb) = {40, 30, 0, 0};
    f.window->Command(312);
    DisplayStyleWindow* w = f.commands->Window(2);
    QVERIFY(w != nullptr);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Darstellung: Geburtstage"));
    QCOMPARE(w->pos(), QPoint(40, 30));
    QListWidget* faces = w->List(kFaceList);
    QCOMPARE(faces->count(), 5);
    QCOMPARE(faces->currentItem()->text(), QString("Times New Roman"));
    QListWidget* sizes = w->List(kSizeList);
    QCOMPARE(sizes->count(), 17);
    QCOMPARE(sizes->item(0)->text(), QString("4"));
    // The sizes start at 4, so a row is the size less 4: "10" is row 6, and row 10 further down is
    // "14".
    QCOMPARE(sizes->currentItem()->text(), QString("10"));
    // The rows of the colour lists are the colour numbers themselves, from 0 to 15.
    QCOMPARE(w->List(kFieldColorList)->currentRow(), 15);
    QCOMPARE(w->List(kNamesColorList)->currentRow(), 1);
    QCOMPARE(w->List(kTextsColorList)->currentRow(), 4);
    QCOMPARE(w->Control(kNamesQuality)->property("checked").toBool(), true);
    Shoot(w, "Darstellung_Geburtstage");

    auto box = [&](int number) { return qobject_cast<QCheckBox*>(w->Control(number)); };
    box(kNamesBold)->click();
    QVERIFY(box(kNamesBold)->isChecked());
    // Changing the current row acts like a choice by the user and goes through the face rules at
    // once. Weight 900 takes over both bold boxes.
    faces->setCurrentRow(1);  // "Arial Black"
    QCOMPARE(w->Working().faceName, std::string("Arial Black"));
    for (int number : {kNamesBold, kTextsBold}) {
      QVERIFY(box(number)->isChecked());
      QVERIFY(!box(number)->isEnabled());
    }
    faces->setCurrentRow(0);  // "Arial": the choices come back
    QVERIFY(box(kNamesBold)->isEnabled() && box(kNamesBold)->isChecked());
    QVERIFY(box(kTextsBold)->isEnabled() && !box(kTextsBold)->isChecked());
    faces->setCurrentRow(4);  // "Z003"
    QVERIFY(!box(kTextsItalic)->isEnabled() && box(kTextsItalic)->isChecked());
    box(kTextsUnderline)->click();
    QCOMPARE(w->Working().texts.underline, int16_t{1});
    sizes->setCurrentRow(10);  // "14"
    QCOMPARE(w->Working().size, int16_t{14});
    // The clicks above changed the window's working copy, and the live record must still hold the
    // defaults.
    QVERIFY(f.S().Darstellung[1] == DefaultSettings().Darstellung[1]);  // nothing before OK
    w->close();
  }

  // A stored face that begins no name of the list keeps its name (nothing is selected), and
  // of more than 201 fonts only the first 201 are offered.
  void faceListEdges() {
    Fixture f;
    f.S().Darstellung[5].faceName = "Courier New";
    std::vector<FontDescription> many;
    for (int i = 0; i < 250; ++i) many.push_back({"Face " + std::to_string(1000 + i), 400, false});
    // Replaces the list set by the Fixture. It must come before the command, because the window
    // fills its face list on opening.
    f.commands->SetFontSource([&] { return many; });
    f.window->Command(316);
    DisplayStyleWindow* w = f.commands->Window(6);
    QVERIFY(w != nullptr);
    QCOMPARE(w->List(kFaceList)->count(), 201);
    QVERIFY(w->List(kFaceList)->currentItem() == nullptr);
    QCOMPARE(w->Working().faceName, std::string("Courier New"));
    // With no row selected, OK must write back the stored name and not an empty one.
    QTest::mouseClick(w->Control(1), Qt::LeftButton);
    QCOMPARE(f.S().Darstellung[5].faceName, std::string("Courier New"));
  }

  // OK commits the styles of the open windows and nothing else; opening another window keeps
  // the unconfirmed changes; the day display shows the committed style at once.
  void displayOkCommitsOnlyStylesAndRedrawsTheDay() {
    // Category 3 is on display, so committing the style of window 3 has a visible effect that the
    // journal can show.
    Fixture f(3);
    f.window->Command(312);
    f.window->Command(313);
    SettingsCommands* commands = f.commands;
    DisplayStyleWindow* births = commands->Window(2);
    DisplayStyleWindow* deaths = commands->Window(3);
    QVERIFY(births && deaths && births != deaths);
    Shoot(deaths, "Darstellung_Todestage");
    // Left unconfirmed in this window. The OK in the other window has to commit it as well.
    births->List(kFieldColorList)->setCurrentRow(8);
    // Meanwhile a country is chosen and the second window's command runs again.
    f.S().Land = 2;
    f.S().Position(PositionSlot::Land) = {77, 66, 0, 0};
    f.window->Command(312);
    QCOMPARE(commands->Window(2), births);
    QCOMPARE(births->Working().fieldColor, uint8_t{8});
    deaths->List(kSizeList)->setCurrentRow(4);  // "8"
    deaths->move(120, 90);
    // Cleared right before OK, so the calls of the earlier commands do not mix with the redraw it
    // causes.
    f.journal.calls.clear();
    QTest::mouseClick(deaths->Control(1), Qt::LeftButton);
    // Lets work that the click left in the event queue run before the results are read.
    QCoreApplication::processEvents();
    QCOMPARE(f.S().Darstellung[1].fieldColor, uint8_t{8});  // the other open window's too
    QCOMPARE(f.S().Darstellung[2].size, int16_t{8});
    QCOMPARE(f.S().Land, uint8_t{2});
    QCOMPARE(Slot(f.S(), PositionSlot::Land), QPoint(77, 66));
    QCOMPARE(Slot(f.S(), PositionSlot::FontWahlPTod), QPoint(120, 90));
    QCOMPARE(f.journal.calls, (std::vector<std::string>{"front", "category 3 reread"}));
    QVERIFY(commands->Window(3) == nullptr);

    // Cancel keeps the live style but the window's place.
    births->List(kNamesColorList)->setCurrentRow(2);
    births->move(60, 50);
    QTest::mouseClick(births->Control(2), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The colour chosen after the OK is dropped, while fieldColor, committed by that OK, is not
    // taken back.
    QCOMPARE(f.S().Darstellung[1].names.color, uint8_t{1});
    QCOMPARE(Slot(f.S(), PositionSlot::FontWahlPGeb), QPoint(60, 50));
    QVERIFY(commands->Window(2) == nullptr);

    // The help of the window.
    f.window->Command(316);
    QTest::mouseClick(commands->Window(6)->Control(998), Qt::LeftButton);
    QCOMPARE(LastHelpContext(), 31230);
    TheHelpWindow()->close();
  }

  // The sample as drawn for two categories, with the fixed metrics of the recording canvas:
  // a character is 8 wide and a line 20 high in the size 10.
  void sampleDrawsEachPieceInItsStyle() {
    CategoryFontStyle style = DefaultSettings().Darstellung[1];
    style.names.bold = 1;
    {
      RecordingCanvas canvas;
      // The last two arguments are the top and the height of the field: it runs from 194 to 194 +
      // 162 = 356.
      DrawDisplaySample(canvas, style, 2, 194, 162);
      const std::vector<RecordingCanvas::Call> drawn = canvas.Drawn();
      // The loop below reads entries 1 to 4, so a shorter recording must end the test here.
      QVERIFY(drawn.size() >= 5);
      QCOMPARE(drawn[0].op, std::string("rect"));
      QCOMPARE((CanvasRect{drawn[0].x, drawn[0].y, drawn[0].x2, drawn[0].y2}), (CanvasRect{16, 194, 522, 356}));
      QCOMPARE(drawn[0].brush.color, ColorOf(15));
      QCOMPARE(drawn[0].pen.color, ColorOf(0));
      struct Expected {
        int x, y;
        int weight;
        int color;
      };
      // The text starts 10 inside the field, at 26 and 204. The year column is 6 characters wide:
      // 26 + 6 * 8 = 74. "Otto Hahn" takes 72 more, up to 146, and the next piece follows one
      // character later at 154. The second line is 20 lower. Weight 700 and colour 1 mark the
      // piece in the names style.
      const Expected pieces[] = {{26, 204, 400, 4}, {74, 204, 700, 1}, {154, 204, 400, 4}, {74, 224, 400, 4}};
      for (std::size_t i = 0; i < 4; ++i) {
        const RecordingCanvas::Call& t = drawn[i + 1];
        QCOMPARE(t.op, std::string("text"));
        QCOMPARE(QPoint(t.x, t.y), QPoint(pieces[i].x, pieces[i].y));
        QCOMPARE(t.font.weight, pieces[i].weight);
        QCOMPARE(t.font.height, 20);
        QCOMPARE(t.font.face, std::string("Times New Roman"));
        QCOMPARE(t.textColor, ColorOf(pieces[i].color));
        QCOMPARE(t.backColor, ColorOf(15));
        QVERIFY(t.opaque);
      }
      QCOMPARE(drawn[2].text, std::string("Otto Hahn"));
    }
    {
      // The style is carried over from the block above, so names.bold is still set and the heading
      // "Deutschland:" is expected in weight 700.
      style.fieldColor = 8;
      style.texts.italic = 1;
      RecordingCanvas canvas;
      DrawDisplaySample(canvas, style, 6, 194, 162);
      const std::vector<std::string> lines = canvas.DrawnLines();
      const std::vector<RecordingCanvas::Call> drawn = canvas.Drawn();
      QCOMPARE(drawn.size(), std::size_t{3});
      QCOMPARE(drawn[0].brush.color, ColorOf(8));
      QCOMPARE(drawn[1].text, std::string("Deutschland:"));
      QCOMPARE(QPoint(drawn[1].x, drawn[1].y), QPoint(26, 204));
      QCOMPARE(drawn[1].font.weight, 700);
      QCOMPARE(drawn[2].text, std::string("Tag der deutschen Einheit"));
      // One "X" is 8 wide, which gives 26 + 8 = 34.
      QCOMPARE(QPoint(drawn[2].x, drawn[2].y), QPoint(34, 224));  // after the "X" of the names font
      QVERIFY(drawn[2].font.italic);
      QCOMPARE(drawn[2].backColor, ColorOf(8));
    }
  }
};

// Supplies a main that creates the application object the widgets need and runs the test class.
// The include after it is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(SettingsDialogsTest)
#include "settings_dialogs_test.moc"
