#include <QDir>
#include <QLabel>
#include <QtTest>

#include <cstdlib>
#include <filesystem>

#include "calendar/code_pages.h"
#include "app/data_files.h"
#include "dayview/ui/calendar_sheet.h"
#include "app/ui/rebuild_dialog.h"
#include "dayview/ui/saying_window.h"
#include "platform/pictures.h"
#include "platform/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/text_codec.h"
#include "../../support/fixture_set.h"

using namespace kalvora;
using kalvora::testing::BuiltFixture;

namespace {

struct Sheet {
  MemorySettingsStore settings;
  DataFiles files;
  DayViewContext context;
  std::vector<int> hints;
  std::unique_ptr<KalvoraKalBlatt> sheet;

  explicit Sheet(const std::string& data = BuiltFixture().string()) : files(data) {
    files.OpenAll();
    context.settings = &settings;
    context.data = &files;
    context.showHint = [this](int n) { hints.push_back(n); };
    sheet = std::make_unique<KalvoraKalBlatt>(nullptr, context);
    sheet->resize(148, 210);
  }
  void SetDate(int year, int month, int day) {
    context.values.currentDate = DateKey::FromYmd(year, month, day);
    ComputeDayValues(context.values, false);
  }
  RecordingCanvas Painted() {
    RecordingCanvas canvas;
    sheet->Paint(canvas);
    return canvas;
  }
};

std::vector<RecordingCanvas::Call> Texts(const RecordingCanvas& canvas) {
  std::vector<RecordingCanvas::Call> out;
  for (const auto& c : canvas.Drawn()) {
    if (c.op == "text" || c.op == "drawtext") out.push_back(c);
  }
  return out;
}

std::optional<RecordingCanvas::Call> Find(const RecordingCanvas& canvas, const std::string& op, int y) {
  for (const auto& c : canvas.Drawn()) {
    if (c.op == op && c.y == y) return c;
  }
  return std::nullopt;
}

}  // namespace

class CalendarSheetTest : public QObject {
  Q_OBJECT
 private slots:
  void frontDrawsTheDayInItsPlaces() {
    Sheet s;
    s.SetDate(1994, 1, 7);
    const SheetFront f = FrontOfDay(s.context.values, SheetOptions{});
    const std::vector<std::string> expected = {"rect 143 3 147 209",
                                               "rect 3 205 147 209",
                                               "rect 0 0 143 205",
                                               "picture 47 47 Bmp_Zif7",
                                               "text 72 6 1994",
                                               "text 72 20 Januar",
                                               "text 72 124 Freitag",
                                               "picture 8 174 " + MoonPictureName(f.moonPhase),
                                               "text 23 173 " + f.moonText,
                                               "picture 8 189 " + ZodiacPictureName(f.zodiacSign),
                                               "text 23 188 " + f.zodiacName,
                                               "text 136 188 1/7"};
    QCOMPARE(s.Painted().DrawnLines(), expected);

    s.SetDate(1994, 1, 17);
    const auto lines = s.Painted().DrawnLines();
    QCOMPARE(lines[3], std::string("picture 30 47 Bmp_Zif1"));
    QCOMPARE(lines[4], std::string("picture 64 47 Bmp_Zif7"));
  }

  void frontFontsAndAlignment() {
    Sheet s;
    s.SetDate(1994, 1, 1);
    const RecordingCanvas canvas = s.Painted();
    const auto year = Find(canvas, "text", 6);
    const auto month = Find(canvas, "text", 20);
    const auto feast = Find(canvas, "text", 145);
    QVERIFY(year && month && feast);
    QCOMPARE(year->font.face, std::string("Times New Roman"));
    QCOMPARE(year->font.height, -14);
    QCOMPARE(month->font.height, -20);
    QCOMPARE(feast->font.height, -12);
    QCOMPARE(feast->text, std::string("Neujahr"));
    QCOMPARE(year->flags, unsigned(kAlignCenter));
    const auto weekAndDay = canvas.Drawn().back();
    QCOMPARE(weekAndDay.text, std::string("52/1"));
    QCOMPARE(weekAndDay.flags, unsigned(kAlignRight));
    QCOMPARE(weekAndDay.font.height, -11);
  }

  void sundaysAndHolidaysAreRedExceptYearAndMonth() {
    const struct {
      int day;
      bool red;
    } cases[] = {{1, true} /* Neujahr, a Saturday */, {2, true} /* Sunday */, {4, false}};
    const Rgb red = ColorOf(9);
    const Rgb black = ColorOf(0);
    for (const auto& c : cases) {
      Sheet s;
      s.SetDate(1994, 1, c.day);
      const RecordingCanvas canvas = s.Painted();
      const Rgb day = c.red ? red : black;
      for (const auto& call : canvas.Drawn()) {
        if (call.op == "picture" && call.text.rfind("Bmp_Zif", 0) == 0) QCOMPARE(call.textColor, day);
        if (call.op != "text") continue;
        if (call.y == 124 || call.y == 145 || call.y == 157) {
          QCOMPARE(call.textColor, day);
        } else {
          QCOMPARE(call.textColor, black);
        }
      }
    }
  }

  void longFeastNamesTakeTwoLines() {
    SheetFront f;
    f.feast = "Fest der Heiligen Familien Jesu";
    f.feastLines = SplitFeastLines(f.feast);
    RecordingCanvas canvas;
    PaintSheetFront(canvas, f);
    QCOMPARE(Find(canvas, "text", 145)->text, std::string("Fest der Heiligen"));
    QCOMPARE(Find(canvas, "text", 157)->text, std::string("Familien Jesu"));
  }

  void backShowsTheSayingCentredWithItsSource() {
    Sheet s;
    s.SetDate(1994, 1, 2);
    s.settings.Values().SheetFront = false;
    const RecordingCanvas canvas = s.Painted();
    const std::vector<std::string> texts = [&] {
      std::vector<std::string> out;
      for (const auto& c : Texts(canvas)) out.push_back(c.op + " " + std::to_string(c.x) + " " + std::to_string(c.y));
      return out;
    }();
    // Title, weekday, date line; the block (fake metrics: 7 pixels a letter, 16 a line) of
    // three lines, 119 wide, centred; the source 2 pixels below it at the right.
    QCOMPARE(texts,
             (std::vector<std::string>{"text 72 6", "text 72 169", "text 72 184", "drawtext 12 65", "text 133 115"}));
    const auto t = Texts(canvas);
    QCOMPARE(t[0].text, std::string("Spruch des Tages:"));
    QCOMPARE(t[0].font.weight, 600);
    QCOMPARE(t[2].text, std::string("2. Januar 1994"));
    QCOMPARE(t[3].x2, 131);
    QCOMPARE(t[3].y2, 113);
    QCOMPARE(t[3].text, std::string("Es irrt der Mensch, solang er strebt."));
    QCOMPARE(t[4].text, std::string("Goethe, Faust"));
    QVERIFY(t[4].font.italic);
    QCOMPARE(t[4].flags, unsigned(kAlignRight));
  }

  void backWithoutSayingShowsTitleWeekdayAndDate() {
    Sheet s;
    s.SetDate(1994, 1, 3);  // the fixture has no saying for this day
    s.settings.Values().SheetFront = false;
    const auto t = Texts(s.Painted());
    QCOMPARE(t.size(), std::size_t(3));
    QCOMPARE(t[1].text, std::string("Montag"));
    // A saying of only a source keeps its source, 2 pixels below the middle of the block.
    SheetBack b;
    b.saying.source = "Goethe";
    RecordingCanvas canvas;
    PaintSheetBack(canvas, b);
    const auto source = Texts(canvas).back();
    QCOMPARE(source.text, std::string("Goethe"));
    QCOMPARE(source.x, 133);
    QCOMPARE(source.y, 179 / 2 + 2);
  }

  void aWordWiderThanTheSheetEndsTheNarrowing() {
    SheetBack b;
    b.saying.text = "Donaudampfschifffahrt ist lang";  // 21 letters: 147 pixels
    RecordingCanvas canvas;
    PaintSheetBack(canvas, b);
    int measurements = 0;
    for (const auto& c : canvas.Calls()) measurements += c.op == "?calcrect";
    QCOMPARE(measurements, 1);
    const auto t = Texts(canvas);
    QCOMPARE(t.back().op, std::string("drawtext"));
    QCOMPARE(t.back().x, (143 - 147) / 2);
  }

  // The longest source of the default sayings, and the source of most of the Stilblüten.
  void aLongSourceWrapsRightAlignedWithinTheSheet() {
    struct Case {
      std::string source;
      std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Johann Heinrich Pestalozzi (Entwicklung des Menschengeschlechts)",
         {"Johann Heinrich", "Pestalozzi", "(Entwicklung des", "Menschengeschlechts)"}},
        {"Schreiben an eine Versicherung", {"Schreiben an eine", "Versicherung"}},
        {"Donaudampfschifffahrtsgesellschaft", {"Donaudampfschifffah\x85"}},
        {"Goethe", {"Goethe"}},
    };
    for (const Case& c : cases) {
      SheetBack b;
      b.saying.text = "Ein Spruch.";
      b.saying.source = c.source;
      RecordingCanvas canvas;
      PaintSheetBack(canvas, b);
      const auto t = Texts(canvas);
      const auto block = t[t.size() - 1 - c.lines.size()];
      QCOMPARE(block.op, std::string("drawtext"));
      // Fake metrics: 6 pixels a letter and 13 a line in the source font, 16 in the saying's.
      const int extra = static_cast<int>(c.lines.size() - 1) * 13;
      QCOMPARE(block.y, (179 - 16 - extra) / 2);
      std::vector<std::string> lines;
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const auto& line = t[t.size() - c.lines.size() + i];
        lines.push_back(line.text);
        QCOMPARE(line.x, 133);
        QCOMPARE(line.flags, unsigned(kAlignRight));
        QVERIFY(line.x - 6 * static_cast<int>(line.text.size()) >= 8);
        QCOMPARE(line.y, block.y + 16 + 2 + 13 * static_cast<int>(i));
        QVERIFY(line.y + 13 <= 169);  // above the weekday
      }
      QCOMPARE(lines, c.lines);
    }
  }

  void aLongSourceStaysInTheSayingWindowsTextArea() {
    DaySaying saying{"", "Kurz.", "Johann Heinrich Pestalozzi (Entwicklung des Menschengeschlechts)"};
    RecordingCanvas canvas;
    canvas.SetPictureSize("404", {100, 100});
    PaintSayingWindow(canvas, saying, 0, CanvasRect{0, 0, 400, 220}, 400);
    // Fake metrics: 9 pixels a letter and 21 a line in the source font, 25 in the text font.
    std::vector<std::string> lines;
    const auto drawn = canvas.Drawn();
    const auto& text = drawn[2];
    QCOMPARE(text.op, std::string("drawtext"));
    QCOMPARE(text.y, (220 - 25 - 3 * 21) / 2);
    for (std::size_t i = 3; i < drawn.size(); ++i) {
      lines.push_back(drawn[i].text);
      QVERIFY(drawn[i].x <= 379);
      QVERIFY(drawn[i].x - 9 * static_cast<int>(drawn[i].text.size()) >= 130);  // right of the picture
      QCOMPARE(drawn[i].y, text.y2 + 2 + 21 * static_cast<int>(i - 3));
    }
    QCOMPARE(lines,
             (std::vector<std::string>{"Johann Heinrich Pestalozzi", "(Entwicklung des", "Menschengeschlechts)"}));
  }

  void digitKeysChangeTheBackAndTheSayingWindowOnly() {
    Sheet s;
    s.SetDate(2023, 12, 24);
    s.sheet->SelectSayingType(2);  // front shown: the sheet keeps its kind
    QCOMPARE(s.sheet->SayingType(), 0);
    s.sheet->ToggleSayingWindow();
    QVERIFY(s.sheet->SayingWindowOpen());
    s.sheet->SelectSayingType(2);
    QCOMPARE(s.sheet->SayingWin()->Kind(), 2);
    QCOMPARE(s.sheet->SayingWin()->windowTitle(), QString("Kindermund:"));
    QCOMPARE(s.sheet->SayingType(), 0);

    s.settings.Values().SheetFront = false;
    s.sheet->SelectSayingType(2);
    QCOMPARE(Texts(s.Painted())[0].text, std::string("Kindermund:"));
    // Painting again (the sheet uncovered) changes nothing; a date change shows the kind of
    // the settings again.
    QCOMPARE(Texts(s.Painted())[0].text, std::string("Kindermund:"));
    s.sheet->ShowBack();
    QCOMPARE(Texts(s.Painted())[0].text, std::string("Spruch des Tages:"));
    s.sheet->DrawFront();
    QCOMPARE(s.sheet->SayingWin()->Kind(), 0);
    s.sheet->SayingWin()->close();
  }

  void sayingWindowKeepsItsPlace() {
    Sheet s;
    s.SetDate(1994, 1, 2);
    QCOMPARE(SavedPosition(s.settings.Values(), PositionSlot::SpruchZoom).x, 98);
    s.sheet->ToggleSayingWindow();
    SayingWindow* w = s.sheet->SayingWin();
    QVERIFY(w);
    QCOMPARE(w->pos(), QPoint(98, 92));
    QCOMPARE(w->size(), QSize(400, 220));
    w->move(150, 120);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(200, 100));  // a click closes it
    QVERIFY(!s.sheet->SayingWindowOpen());
    QTRY_VERIFY(s.sheet->SayingWin() == nullptr);
    const WindowPosition place = s.settings.Values().Position(PositionSlot::SpruchZoom);
    QCOMPARE(place.x, 150);
    QCOMPARE(place.y, 120);
    QCOMPARE(place.width, 0);
    s.sheet->ToggleSayingWindow();
    QCOMPARE(s.sheet->SayingWin()->pos(), QPoint(150, 120));
    s.sheet->ToggleSayingWindow();  // and the command closes it again
    QVERIFY(!s.sheet->SayingWindowOpen());
  }

  void sayingWindowDrawing() {
    DaySaying saying{"Spruch des Tages:", "Es irrt der Mensch, solang er strebt.", "Goethe, Faust"};
    RecordingCanvas canvas;
    canvas.SetPictureSize("404", {100, 100});
    PaintSayingWindow(canvas, saying, 0, CanvasRect{0, 0, 400, 220}, 400);
    // Fake metrics: 10 pixels a letter and 25 a line in the text font, a 21-pixel source line.
    QCOMPARE(canvas.DrawnLines(),
             (std::vector<std::string>{"rect 10 10 390 210", "picture 20 60 404",
                                       "drawtext 160 74 350 124 Es irrt der Mensch, solang er strebt.",
                                       "text 350 126 Goethe, Faust"}));
    const auto drawn = canvas.Drawn();
    QCOMPARE(drawn[0].brush.color, ColorOf(8));
    QCOMPARE(drawn[1].backColor, ColorOf(15));
    QCOMPARE(drawn[2].font.height, -20);
    QCOMPARE(drawn[3].font.height, -17);
    QVERIFY(drawn[3].font.italic);
  }

  void mouseOnTheSheet() {
    Sheet s;
    s.SetDate(1994, 1, 2);
    s.sheet->show();
    QTest::mouseMove(s.sheet.get(), QPoint(50, 50));
    QTest::mousePress(s.sheet.get(), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!s.sheet->SayingWindowOpen());  // nothing on the front
    QCOMPARE(s.sheet->cursor().shape(), Qt::ArrowCursor);
    s.settings.Values().SheetFront = false;
    QTest::mouseMove(s.sheet.get(), QPoint(60, 60));
    QCOMPARE(s.sheet->cursor().shape(), Qt::BitmapCursor);
    QTest::mousePress(s.sheet.get(), Qt::LeftButton, {}, QPoint(60, 60));
    QVERIFY(s.sheet->SayingWindowOpen());
    QTest::mouseMove(s.sheet.get(), QPoint(61, 61));
    QCOMPARE(s.sheet->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(s.hints.size() >= 2);
    QCOMPARE(s.hints.front(), 416);
    QCOMPARE(s.hints.back(), 417);
    s.sheet->SayingWin()->close();
  }

  void rebuildDialogShowsTheFileAndTheCounts() {
    const std::string dir = BuiltFixture().string() + "-rebuild";
    std::filesystem::remove_all(dir);
    std::filesystem::copy(BuiltFixture(), dir);
    for (const char* ix : {"/Kalvora1.IX", "/Kalvora5.IX", "/Kalvora6.IX", "/Kalvora7.IX"})
      std::filesystem::remove(dir + ix);
    // Watches the dialog as each rebuild ends.
    struct Watch final : RebuildObserver {
      RebuildProgress shown;
      std::vector<std::string> seen;
      std::string name;
      void Begin(const std::string& n) override {
        shown.Begin(n);
        name = n;
      }
      void Progress(RebuildPhase p, int32_t c, bool f) override { shown.Progress(p, c, f); }
      void ProcessMessages() override { shown.ProcessMessages(); }
      void End() override {
        RebuildDialog* d = shown.Dialog();
        seen.push_back(FromQt(d->ControlAs<QLabel>(704)->text()) + "|" + FromQt(d->ControlAs<QLabel>(705)->text()) +
                       "|" + FromQt(d->ControlAs<QLabel>(706)->text()));
        shown.End();
      }
    } watch;
    DataFiles files(dir);
    files.SetRebuildObserver(&watch);
    files.OpenAll();
    QCOMPARE(watch.seen.size(), std::size_t(4));
    const DataStockCounts counts = files.Counts();
    QCOMPARE(watch.seen[0], "Die Indizes der Personen-Datei werden aufgebaut.|" + std::to_string(counts.persons) + "|" +
                                std::to_string(counts.persons));
    QVERIFY(watch.seen[3].rfind("Die Indizes der Feiertage-Datei werden aufgebaut.|", 0) == 0);
    QVERIFY(watch.shown.Dialog() == nullptr);
  }

  // A rebuild calls in for every record and the clock is not read each time: a rebuild that
  // runs long still handles the waiting events within a few intervals.
  void aLongRebuildStillHandlesEvents() {
    RebuildProgress progress;
    progress.Begin("Test");
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    QElapsedTimer running;
    running.start();
    while (!handled && running.elapsed() < 10 * RebuildProgress::kPumpInterval) progress.ProcessMessages();
    QVERIFY(handled);
    progress.End();
  }
};

QTEST_MAIN(CalendarSheetTest)
#include "calendar_sheet_test.moc"
