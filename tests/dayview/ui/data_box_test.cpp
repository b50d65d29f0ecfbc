#include <QDir>
#include <set>
#include <QScrollBar>
#include <QtTest>

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "app/data_files.h"
#include "dayview/category_readers.h"
#include "dayview/ui/data_box.h"
#include "dayview/ui/main_window.h"
#include "platform/message_box.h"
#include "platform/recording_canvas.h"
#include "../../support/fixture_set.h"

using namespace kalvora;

namespace {

class FixtureData final : public DataPort {
 public:
  explicit FixtureData(std::string dir) : dir_(std::move(dir)) { almanac_.Open(testing::StartStore(), dir_); }
  const AlmanacFiles* AlmanacIfOpen() const override { return &almanac_; }
  std::string Directory() const override { return dir_; }

 private:
  std::string dir_;
  AlmanacFiles almanac_;
};

class FakeWindows final : public MediaWindows {
 public:
  bool IsOpen(Kind kind) const override { return open_.count(kind) > 0; }
  void Raise(Kind kind) override { log.push_back("raise " + Name(kind)); }
  void Open(Kind kind, const std::string& code) override {
    open_.insert(kind);
    log.push_back("open " + Name(kind) + " " + code);
  }
  void CloseAll() override {
    if (!open_.empty()) log.push_back("close");
    open_.clear();
  }
  std::vector<std::string> log;

 private:
  static std::string Name(Kind k) {
    const char* names[] = {"sound", "picture1", "picture2", "text1", "text2"};
    return names[static_cast<int>(k)];
  }
  std::set<Kind> open_;
};

struct Box {
  MemorySettingsStore settings;
  FixtureData data;
  DayViewContext context;
  RecordingCanvas measure;
  std::vector<int> posted;
  std::unique_ptr<KalvoraDataBox> box;
  Box(int width, int height, bool recordingMetrics = true, const std::string& dir = testing::DayFixture().string())
      : data(dir) {
    context.settings = &settings;
    context.data = &data;
    context.postCommand = [this](int c) { posted.push_back(c); };
    box = std::make_unique<KalvoraDataBox>(nullptr, context);
    if (recordingMetrics) box->SetMeasureCanvas(&measure);
    box->resize(width, height);
  }
  void Show(int category, int day, int month, int year) {
    context.values.currentDate = DateKey::FromYmd(year, month, day);
    ComputeDayValues(context.values, false);
    box->ShowCategory(category, true);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& l : box->Lines()) out.push_back(l.text);
    return out;
  }
};

struct MessageCounter {
  std::vector<std::string> texts;
  MessageCounter() {
    SetMessageHook([this](const std::string& text, MessageIcon, MessageButtons) {
      texts.push_back(text);
      return kResultOk;
    });
  }
  ~MessageCounter() { SetMessageHook({}); }
};

}  // namespace

class DataBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void fontsAndColumnsFollowTheCategoryStyle() {
    Box b(452, 348);
    b.settings.Values().Darstellung[1].size = 12;
    b.Show(2, 14, 3, 1980);
    // Cell height 24 in the recording metrics: characters 20 high and 10 wide.
    QCOMPARE(b.box->DateColumnWidth(), 60);
    QCOMPARE(b.box->LineHeight(), 24);
    b.Show(5, 4, 10, 1990);
    QCOMPARE(b.box->DateColumnWidth(), 8);
  }

  void paintingDrawsTitleLinesAndSymbolsInTheirFonts() {
    Box b(452, 348);
    b.Show(2, 14, 3, 1979);
    RecordingCanvas canvas;
    b.box->Paint(canvas);
    QCOMPARE(b.box->VisibleLines(), (348 - 39) / 20);
    QCOMPARE(b.box->FirstLineTop(), ((348 - 39) % 20) / 2 + 33);
    const int y0 = b.box->FirstLineTop();
    const int x = b.box->DateColumnWidth() + 8;
    const std::vector<std::string> drawn = canvas.DrawnLines();
    auto has = [&](const std::string& line) { return std::find(drawn.begin(), drawn.end(), line) != drawn.end(); };
    QVERIFY(has("text 8 " + std::to_string((25 - 23) / 2) + " Geburtstage"));
    QVERIFY(has("text 8 " + std::to_string(y0) + " 1879:"));
    QVERIFY(has("text " + std::to_string(x) + " " + std::to_string(y0) + " Vor 100 Jahren"));
    // Einstein has pictures: with one symbol for all, the general mark stands before his name.
    const int y1 = y0 + 20;
    const Rgb nameColour = ColorOf(b.settings.Values().Darstellung[1].names.color);
    bool symbol = false, name = false;
    for (const auto& c : canvas.Drawn()) {
      if (c.op == "text" && c.y == y1 && c.x == x && c.font.charSet == kCharSetSymbol)
        symbol = c.text == "\u2756" && c.font.face == "DejaVu Sans";
      if (c.op == "text" && c.y == y1 && c.x == x + b.box->SymbolWidth(3))
        name = c.text == "Albert Einstein" && c.textColor == nameColour;
    }
    QVERIFY(symbol);
    QVERIFY(name);
    // The slot backgrounds in the field colour, as wide as the area left of the scroll bar.
    QVERIFY(has("rect 1 " + std::to_string(y0) + " 436 " + std::to_string(y0 + 20)));
  }

  void deathSignNeverEndsALine() {
    MessageCounter messages;
    Box b(400, 348);
    bool moved = false;
    for (int width = 300; width <= 760; width += 3) {
      b.box->resize(width, 348);
      b.Show(2, 14, 3, 1980);
      for (const std::string& t : b.Texts()) {
        QVERIFY2(t.empty() || (t.back() != '*' && t.back() != '\x86'), t.c_str());
        moved = moved || t.rfind("(\x86 18.", 0) == 0;
      }
    }
    QVERIFY(moved);
    QVERIFY(messages.texts.empty());
  }

  void headingLinesHaveOnlyTheirLeftText() {
    Box b(452, 348);
    b.Show(5, 28, 2, 1996);
    QVERIFY(!b.box->Lines().empty());
    QCOMPARE(b.box->Lines()[0].leftText, std::string("Roman"));
    QCOMPARE(b.box->Lines()[0].leftBold, kAllBold);
    QCOMPARE(b.box->Lines()[0].text, std::string());
  }

  void tooNarrowABoxPutsOneCharacterOnALineAndWarnsOnce() {
    MessageCounter messages;
    const int beeps = BeepCount();
    Box b(70, 348);
    b.Show(4, 9, 11, 2015);
    QVERIFY(b.box->Lines().size() > 20);
    for (const auto& line : b.box->Lines()) QCOMPARE(line.text.size(), size_t(1));
    // The warning waits for the size to rest, then comes once.
    QVERIFY(messages.texts.empty());
    QTRY_COMPARE(messages.texts.size(), size_t(1));
    QCOMPARE(messages.texts[0], KalvoraDataBox::FontTooLargeText());
    QCOMPARE(BeepCount(), beeps + 1);
    b.Show(4, 9, 11, 2015);  // a new filling may warn again
    QTRY_COMPARE(messages.texts.size(), size_t(2));
  }

  // A narrow window refills the box at every step of a resize, and a narrow saved window
  // starts with two fillings: one warning, after the last step.
  void theFontWarningComesOnceAfterAResizeAndTheLinesFollowTheNewWidth() {
    Box b(70, 348);
    int shown = 0;
    SetMessageHook([&](const std::string&, MessageIcon, MessageButtons) {
      ++shown;
      // While the message is open the user widens the window.
      b.box->resize(452, 348);
      return kResultOk;
    });
    for (int w = 60; w <= 80; w += 5) {
      b.box->resize(w, 348);
      b.Show(4, 9, 11, 2015);
      QTest::qWait(20);
    }
    QCOMPARE(shown, 0);
    b.box->resize(70, 348);
    b.Show(4, 9, 11, 2015);
    QTRY_COMPARE(shown, 1);
    QTest::qWait(400);
    QCOMPARE(shown, 1);
    SetMessageHook({});
    // The lines fit the width the box has now.
    QVERIFY(b.box->Lines().size() < 20);
    QVERIFY(b.box->Lines().front().text.size() > 1);

    // A filling that fits, before the warning is due, drops it.
    MessageCounter messages;
    b.box->resize(70, 348);
    b.Show(4, 9, 11, 2015);
    b.box->resize(452, 348);
    b.Show(4, 9, 11, 2015);
    QTest::qWait(400);
    QVERIFY(messages.texts.empty());
  }

  void pageKeysStopAtTheEnds() {
    Box b(200, 120);  // narrow and low: many lines, few visible
    b.Show(5, 4, 10, 1990);
    RecordingCanvas canvas;
    b.box->Paint(canvas);
    const int visible = b.box->VisibleLines();
    const int last = static_cast<int>(b.box->Lines().size()) - 1;
    QVERIFY(visible > 0 && last > 2 * visible);
    b.box->PageUp();
    QCOMPARE(b.box->TopIndex(), 0);
    b.box->PageDown();
    QCOMPARE(b.box->TopIndex(), visible - 1);  // the first page's last line stays in sight
    b.box->PageDown();
    QCOMPARE(b.box->TopIndex(), 2 * (visible - 1));
    b.box->PageUp();
    QCOMPARE(b.box->TopIndex(), visible - 1);
    for (int i = 0; i < last; ++i) b.box->PageDown();
    QCOMPARE(b.box->TopIndex(), last);
    QCOMPARE(b.box->ScrollBar()->value(), last);
    b.box->ScrollBar()->setValue(3);
    QCOMPARE(b.box->TopIndex(), 3);

    // The wheel over the lines, not only over the scroll bar, scrolls them.
    auto wheel = [&](int delta) {
      const QPointF at(60, b.box->FirstLineTop() + 5);
      QWheelEvent e(at, b.box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      QApplication::sendEvent(b.box.get(), &e);
    };
    wheel(-120);
    QVERIFY(b.box->TopIndex() > 3);
    const int down = b.box->TopIndex();
    wheel(120);
    QCOMPARE(b.box->TopIndex(), 3);
    QCOMPARE(b.box->ScrollBar()->value(), 3);
    QVERIFY(down - 3 <= visible);
  }

  void anEmptyCategorySaysSoInGrey() {
    Box b(452, 348);
    b.Show(1, 14, 3, 1980);  // no personal data in the fixture
    QVERIFY(b.box->Lines().empty());
    RecordingCanvas canvas;
    b.box->Paint(canvas);
    const auto drawn = canvas.Drawn();
    QCOMPARE(drawn.back().op, std::string("text"));
    QCOMPARE(drawn.back().text, KalvoraDataBox::EmptyDayText());
    QCOMPARE(drawn.back().textColor, ColorOf(7));
    QCOMPARE(drawn.back().y, b.box->FirstLineTop());
    // A day with entries has no such line.
    b.Show(2, 14, 3, 1980);
    RecordingCanvas full;
    b.box->Paint(full);
    for (const auto& c : full.Drawn()) QVERIFY(c.text != KalvoraDataBox::EmptyDayText());
  }

  void aDayCutShortByADamagedRecordSaysSoUnderItsEntries() {
    Box b(452, 348, true, testing::FixtureCopy("box-damaged", testing::DayFixture()));
    b.Show(2, 14, 3, 1980);
    QVERIFY(!b.Texts().empty());
    QVERIFY(b.Texts().back() != UnreadEntriesText());
    const AlmanacFiles& files = *b.data.AlmanacIfOpen();
    const auto births = files.PersonsOfDay(3, 14, false);
    QVERIFY(!births.empty());
    QVERIFY(testing::DamageRecord(files.persons(), births[0].reference));
    b.Show(2, 14, 3, 1980);
    // Not shown as a day without birthdays: the (wrapped) line says why the entries are missing.
    std::string shown;
    for (const std::string& line : b.Texts()) shown += (shown.empty() ? "" : " ") + line;
    QCOMPARE(shown, UnreadEntriesText());
  }

  void handCursorOverEveryLineOfAnEntryWithDocuments() {
    Box b(260, 348);
    b.Show(4, 20, 7, 1990);  // the moon landing, with a picture
    RecordingCanvas canvas;
    b.box->Paint(canvas);
    QVERIFY(b.box->Lines().size() >= 2);
    QVERIFY(b.box->Lines()[1].media.picture);
    QVERIFY(!b.box->Lines()[1].showSymbols);
    const int second = b.box->FirstLineTop() + b.box->LineHeight() + 2;
    b.box->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.box.get()));
    QTest::mouseMove(b.box.get(), QPoint(100, second));
    QCOMPARE(b.box->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(b.box.get(), QPoint(100, 10));
    QCOMPARE(b.box->cursor().shape(), Qt::ArrowCursor);
  }

  void clicksOpenThenRaiseAndAnotherEntryClosesFirst() {
    Box b(452, 348);
    FakeWindows windows;
    b.box->SetMediaWindows(&windows);
    b.Show(2, 14, 3, 1980);  // Einstein: pictures B01 and B02
    RecordingCanvas canvas;
    b.box->Paint(canvas);
    const int y = b.box->FirstLineTop() + 2;
    QTest::mouseClick(b.box.get(), Qt::LeftButton, {}, QPoint(100, y));
    QCOMPARE(windows.log, (std::vector<std::string>{"open picture2 B02", "open picture1 B01"}));
    windows.log.clear();
    QTest::mouseClick(b.box.get(), Qt::LeftButton, {}, QPoint(100, y));
    QCOMPARE(windows.log, (std::vector<std::string>{"raise picture2", "raise picture1"}));
    windows.log.clear();
    // A click below the last line does nothing; a new filling closes the windows.
    QTest::mouseClick(b.box.get(), Qt::LeftButton, {}, QPoint(100, 300));
    QVERIFY(windows.log.empty());
    b.Show(4, 20, 7, 1990);
    QCOMPARE(windows.log, (std::vector<std::string>{"close"}));
    b.box->SetMediaWindows(nullptr);
  }

  void noCategoryShowsThePicturesAndTheirClicks() {
    MessageCounter messages;
    Box b(452, 348);
    b.box->ShowNoneScreen();
    QVERIFY(!b.box->ScrollBar()->isVisibleTo(b.box.get()));
    RecordingCanvas canvas;
    b.box->Paint(canvas);
    const int top402 = (348 - 27 - 208) / 2 + 27;
    const int top401 = (top402 - 27 - 40) / 2 + 27;
    const int top403 = (348 - (top402 + 208) - 40) / 2 + top402 + 208;
    std::vector<std::string> pictures;
    for (const auto& c : canvas.Drawn())
      if (c.op == "picture") pictures.push_back(c.text + " " + std::to_string(c.x) + " " + std::to_string(c.y));
    QCOMPARE(pictures,
             (std::vector<std::string>{"401 " + std::to_string((452 - 193) / 2) + " " + std::to_string(top401),
                                       "402 124 " + std::to_string(top402), "403 124 " + std::to_string(top403)}));
    QTest::mouseClick(b.box.get(), Qt::LeftButton, {}, QPoint(226, top402 + 100));
    QCOMPARE(messages.texts, (std::vector<std::string>{KalvoraDataBox::PortraitText()}));
    QTest::mouseClick(b.box.get(), Qt::LeftButton, {}, QPoint(226, top401 + 5));
    QTest::mouseClick(b.box.get(), Qt::LeftButton, {}, QPoint(226, top403 + 5));
    QTest::mouseClick(b.box.get(), Qt::LeftButton, {}, QPoint(5, 40));
    QCOMPARE(b.posted, (std::vector<int>{520, 523}));
  }

  void paintingPostsNothingAndASizeChangeAsksForTheCategoryCommand() {
    Box b(452, 348);
    b.Show(6, 1, 5, 1994);
    b.box->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.box.get()));
    QCoreApplication::processEvents();
    b.posted.clear();
    b.box->ShowCategory(6, false);
    b.box->repaint();
    b.box->repaint();  // as when uncovered
    QVERIFY(b.posted.empty());
    // The lines were wrapped for the old width: the category's command wraps them again.
    b.box->resize(500, 348);
    QCOMPARE(b.posted, (std::vector<int>{539}));
  }
};

QTEST_MAIN(DataBoxTest)
#include "data_box_test.moc"
