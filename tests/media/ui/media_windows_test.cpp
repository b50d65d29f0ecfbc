/*
 * Runs the media windows and dialogs with real Qt widgets, on containers written for each test and
 * with fake audio outputs. Controls are reached by their numbers, and what the user would see is
 * compared: titles, enabled states, clipboard, pixels. Every window gets a context that points at
 * the same settings record, so a change made in one window is visible to the test and to windows
 * opened later. Message boxes and modal dialogs are answered through hooks, which are removed
 * after each test.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include "calendar/packed_text.h"
#include "media/ui/media_list_dialog.h"
#include "media/ui/media_symbols_dialog.h"
#include "media/ui/media_windows.h"
#include "media/ui/picture_window.h"
#include "media/ui/sound_window.h"
#include "media/ui/text_window.h"
#include "platform/fake_audio_output.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "platform/text_viewer.h"

#include "../media_fixture.h"

using namespace kalvora;
using testing::BitmapFile;
using testing::Container;

namespace {

// Turns DOS characters into the packed form in which text containers store their lines.
std::string Packed(const std::string& dos) {
  std::string out;
  PackText(dos, CurrentUnpackTable(), out);
  return out;
}

// One container of each kind in a fresh directory.
std::string MediaDir(const std::string& name) {
  const std::string dir = testing::FreshMediaDir(name).string();
  // 32769 samples are one more than a buffer holds, so playing this sound to its end takes two
  // fills.
  testing::WriteFile(
      dir + "/KalvoraA.PWa",
      Container(0, {{"A01", testing::SoundBody(32769), "Hymne", "Erste Zeile\\zweite Zeile", {"NHymne"}}}));
  const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0xFFCC00};
  std::vector<uint32_t> pixels;
  // Three bands of six rows: 30 * 6 = 180 pixels each, so rows 0 to 5 get index 0, rows 6 to 11
  // index 1 and rows 12 to 17 index 2.
  for (int i = 0; i < 30 * 18; ++i) pixels.push_back(static_cast<uint32_t>(i / (30 * 6)));
  testing::WriteFile(
      dir + "/KalvoraF.PBm",
      Container(1, {{"F01", BitmapFile(30, 18, 4, palette, pixels), "Flagge", "Schwarz, Rot, Gold", {"FDeutschland"}},
                    {"F02", BitmapFile(2, 2, 8, {}, {0, 0, 0, 0}), "Zwei", "", {"FZweite"}}}));
  testing::WriteFile(dir + "/KalvoraB.PTx",
                     Container(2, {{"B01",
                                    "",
                                    "",
                                    "",
                                    {std::string("BM") + '\x81' + "ller"},
                                    {Packed(std::string("M") + '\x81' + "ller, Hans"), Packed("Maler"),
                                     Packed(std::string("Gr") + '\x94' + "\xE1" + "e")}}}));
  return dir;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, with init before it and cleanup after it.
class MediaWindowsTest : public QObject {
  Q_OBJECT

  SettingsRecord settings_ = DefaultSettings();
  // The output most recently made by the context's factory. It is owned by whoever received it, so
  // this pointer may be used only while that owner keeps it.
  FakeAudioOutput* fake_ = nullptr;

  // The factory runs anew for each output and moves fake_ to the newest one, so a test must use
  // fake_ before another output is made.
  MediaContext Context(const std::string& dir) {
    return MediaContext{dir, &settings_, [this] {
                          auto out = std::make_unique<FakeAudioOutput>();
                          fake_ = out.get();
                          return out;
                        }};
  }

 private slots:
  // Tests change the shared settings; starting from the defaults keeps them independent of their
  // order.
  void init() { settings_ = DefaultSettings(); }
  // Both hooks are global, and one of them refers to local variables of its test, so they must not
  // outlive it.
  void cleanup() {
    TemplateDialog::SetRunHook({});
    SetMessageHook({});
  }

  void soundWindowPlaysThroughItsControls() {
    SoundWindow w(Context(MediaDir("sound")), "A01");
    QCOMPARE(w.windowTitle(), QString("Hymne"));
    QCOMPARE(w.DescriptionLines(), (std::vector<std::string>{"Erste Zeile", "zweite Zeile"}));
    // In this window 543 starts, 545 pauses, 544 stops and 547 ends. Idle means start and end are
    // offered but pause is not.
    QVERIFY(w.Button(543)->isEnabled());
    QVERIFY(!w.Button(545)->isEnabled());
    QVERIFY(w.Action(547)->isEnabled());
    w.show();
    QTest::mouseClick(w.Button(543), Qt::LeftButton);
    QVERIFY(w.Player().Playing());
    QVERIFY(!w.Button(543)->isEnabled());
    QVERIFY(w.Button(545)->isEnabled());
    QVERIFY(!w.Action(547)->isEnabled());
    // close() returns false when the window refuses the close event.
    QVERIFY2(!w.close(), "closing is refused while it plays");
    QTest::mouseClick(w.Button(545), Qt::LeftButton);
    QVERIFY(w.Player().Paused());
    QVERIFY(w.Button(543)->isEnabled());
    QVERIFY2(!w.close(), "and while it is paused");
    // Stopping from the pause clears both states and makes the window ready to start again.
    w.Action(544)->trigger();
    QVERIFY(!w.Player().Playing());
    QVERIFY(!w.Player().Paused());
    // Played to its end through the timer: one buffer of 32768 bytes and one of 1.
    w.Action(543)->trigger();
    // Each round uses up the queued data and then lets the event loop run for 25 ms, so that the
    // window's timer can refill. The limit of 50 rounds ends the loop even if playing never stops.
    for (int i = 0; i < 50 && w.Player().Playing(); ++i) {
      fake_->Play();
      QTest::qWait(25);
    }
    QVERIFY(!w.Player().Playing());
    // Just two fills: nothing from the run stopped above is carried over.
    QCOMPARE(w.Player().Fills(), (std::vector<size_t>{32768, 1}));
    QVERIFY(w.Action(547)->isEnabled());
  }

  void soundWindowMessages() {
    const std::string dir = MediaDir("sound-msg");
    std::vector<std::string> messages;
    // Collects the text instead of opening a box, which would wait for a click, and returns 1 as
    // the answer.
    SetMessageHook([&](const std::string& text, MessageIcon, MessageButtons) {
      messages.push_back(text);
      return 1;
    });
    MediaContext none = Context(dir);
    // Only this copy of the context gets the other factory; directory and settings stay the same.
    none.audio = [] {
      auto out = std::make_unique<FakeAudioOutput>();
      out->devices = 0;
      return out;
    };
    SoundWindow(none, "A01").Start();
    MediaContext refused = Context(dir);
    refused.audio = [] {
      auto out = std::make_unique<FakeAudioOutput>();
      out->openFails = true;
      return out;
    };
    SoundWindow(refused, "A01").Start();
    // One message for each failure, in the order of the two starts.
    QCOMPARE(messages, (std::vector<std::string>{FromQt("Es ist kein Wave-Audio-Gerät installiert"),
                                                 FromQt("Das Wave-Audio-Gerät ist nicht ansprechbar")}));
    SoundWindow missing(Context(dir), "A09");
    // A missing document is reported in the description field while the title stays empty.
    QCOMPARE(missing.Description(), std::string("Ton-Datei fehlerhaft"));
    QVERIFY(missing.windowTitle().isEmpty());
    // Without a document Start has nothing to play, and the player must stay idle.
    missing.Start();
    QVERIFY(!missing.Player().Playing());
  }

  void pictureWindowShowsAndCopies() {
    const std::string dir = MediaDir("picture");
    PictureWindow w(Context(dir), 1, "F01");
    QCOMPARE(w.windowTitle(), QString("Flagge"));
    QCOMPARE(w.Image().size(), QSize(30, 18));
    // The file has 4 bits per pixel, yet the image on screen carries a full table of 256 colours.
    QCOMPARE(w.Image().colorCount(), 256);
    QCOMPARE(QColor(w.Image().pixel(0, 0)), QColor(0, 0, 0));
    // Row 17 is in the last band, index 2, which is 0xFFCC00. Together with row 0 being black this
    // shows that the picture is not upside down.
    QCOMPARE(QColor(w.Image().pixel(0, 17)), QColor(0xFF, 0xCC, 0));
    QCOMPARE(w.centralWidget()->width(), 30 + 28 + 1);
    w.Action(559)->trigger();
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(30, 18));
    // Place 2 takes the last three characters of the key.
    PictureWindow second(Context(dir), 2, "F01F02");
    QCOMPARE(second.Code(), std::string("F02"));
    QCOMPARE(second.Image().size(), QSize(2, 2));
    PictureWindow missing(Context(dir), 1, "F09");
    QVERIFY(missing.Image().isNull());
    QCOMPARE(missing.Description(), std::string("Bild-Datei fehlerhaft"));
    // Copying needs a picture, so the action is off when none was loaded.
    QVERIFY(!missing.Action(559)->isEnabled());
  }

  void textWindowFontsLinesAndCopy() {
    const std::string dir = MediaDir("text");
    // Font 1 shows the Windows characters; 0, chosen further down, is the OEM font.
    settings_.MMediaTextFont = 1;
    TextWindow w(Context(dir), 1, "B01");
    QCOMPARE(w.windowTitle(), QString::fromUtf8("Hans Müller"));
    TextViewer* v = w.Viewer();
    QCOMPARE(v->LineCount(), 3);
    QVERIFY2(!w.Action(559)->isEnabled(), "nothing selected yet");
    // Action 548 selects everything, and that is what enables copying with 559.
    w.Action(548)->trigger();
    QVERIFY(w.Action(559)->isEnabled());
    w.Action(559)->trigger();
    // Lines are joined with line feeds and reach the clipboard as Unicode, not as the stored
    // bytes.
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("Hans Müller\nMaler\nGröße"));
    // The OEM font shows the stored characters, converted for the screen just the same.
    w.Action(580)->trigger();
    QCOMPARE(settings_.MMediaTextFont, uint8_t{0});
    QVERIFY(v->OemCharSet());
    v->SetSelection(LineSelection{3, 1, 3, 6});
    QCOMPARE(QString::fromStdString(v->SelectedUtf8()), QString::fromUtf8("Größe"));
    // 16 lines: the window grows at once and the next window opens with 16.
    const int before = w.height();
    w.Action(124)->trigger();
    QCOMPARE(settings_.MMediaTextZeilen, uint8_t{16});
    QVERIFY(w.height() < before);
    // The number of lines travels through the settings record, which both windows share.
    TextWindow next(Context(dir), 1, "B01");
    QCOMPARE(next.height(), w.height());
    // Keys: Shift+Right selects one column after another.
    v->setFocus();
    // An empty selection at column 1 is the starting point. Two steps move its end to column 3,
    // which is exclusive, so "Ma" of "Maler" is selected.
    v->SetSelection(LineSelection{2, 1, 2, 1});
    QTest::keyClick(v, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(v, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(QString::fromStdString(v->SelectedUtf8()), QString("Ma"));
    // Place 2 takes the second code of the key, B09, which no container holds.
    TextWindow missing(Context(dir), 2, "B01B09");
    QCOMPARE(missing.windowTitle(), QString("Text-Datei fehlerhaft"));
    QCOMPARE(missing.Viewer()->LineCount(), 0);
  }

  void listShowsCategoriesAndOpensDocuments() {
    const std::string dir = MediaDir("list");
    // The dialog opens with the category stored here.
    settings_.BereichWahlBild = 0;
    MediaListDialog d(Context(dir), MediaKind::Picture, nullptr);
    QCOMPARE(d.windowTitle(), QString("Bilddokumente"));
    QCOMPARE(d.Categories()->count(), 8);
    QCOMPARE(d.List()->count(), 2);
    QCOMPARE(d.List()->item(0)->text(), QString("Deutschland"));
    // Counts how often the list was filled; reading the lists again for an unchanged category
    // would raise it.
    const int fills = d.Fills();
    d.Categories()->setCurrentIndex(0);
    // the same category is not filled again
    QCOMPARE(d.Fills(), fills);
    d.Categories()->setCurrentIndex(3);
    QCOMPARE(d.List()->count(), 0);
    // The choice is written to the settings at once, without closing the dialog.
    QCOMPARE(settings_.BereichWahlBild, int16_t{3});
    d.Categories()->setCurrentIndex(0);
    d.List()->setCurrentRow(0);
    d.Show();
    // A QPointer becomes null when its object is deleted, so the check below works whether the old
    // window is only hidden or already destroyed.
    QPointer<MediaWindow> first = d.Shown();
    QVERIFY(first);
    d.List()->setCurrentRow(1);
    d.Show();
    QVERIFY2(first.isNull() || !first->isVisible(), "the window of the first title closes");
    QCOMPARE(static_cast<PictureWindow*>(d.Shown())->Code(), std::string("F02"));
    // An empty list opens the window without a document.
    d.Categories()->setCurrentIndex(2);
    d.Show();
    QCOMPARE(static_cast<PictureWindow*>(d.Shown())->Description(), std::string("Bild-Datei fehlerhaft"));
  }

  void symbolsDialogRowsAndCodes() {
    MediaSymbolsDialog d(settings_, nullptr);
    auto combo = [&](int n) { return d.ControlAs<QComboBox>(n); };
    auto code = [&](int n) { return d.ControlAs<QLabel>(n)->text(); };
    // Each of the four rows has its face list at 636 onwards, its character field at 640 onwards
    // and its code label at 644 onwards.
    for (int row = 0; row < 4; ++row) QCOMPARE(combo(636 + row)->currentText(), QString("Wingdings"));
    QCOMPARE(code(644), QString("37"));
    QCOMPARE(code(645), QString("111"));
    QCOMPARE(code(646), QString("63"));
    QCOMPARE(code(647), QString("38"));
    // Choice 631 uses the last row alone, choice 630 the first; the character field of the other
    // is disabled.
    QVERIFY(d.ControlAs<QRadioButton>(631)->isChecked());
    QVERIFY(!d.Control(640)->isEnabled());
    QVERIFY(d.Control(643)->isEnabled());
    d.ControlAs<QRadioButton>(630)->click();
    QVERIFY(d.Control(640)->isEnabled());
    QVERIFY(!d.Control(643)->isEnabled());
    d.ControlAs<QLineEdit>(640)->setText("a");
    // The code label follows the typing: "a" is 97.
    QCOMPARE(code(644), QString("97"));
    // A face that is not on offer: the dialog shows the first available one instead.
    settings_.Symbole[1].faceName = "Marlett";
    MediaSymbolsDialog again(settings_, nullptr);
    QCOMPARE(again.ControlAs<QComboBox>(637)->currentText(), QString("Wingdings"));
    // Stands in for the modal run. It finds the controls by their object names, "ctl" and the
    // number, and clicks ctl1 to accept before returning the dialog's result.
    TemplateDialog::SetRunHook([](TemplateDialog& dialog) {
      dialog.findChild<QRadioButton*>("ctl630")->click();
      dialog.findChild<QLineEdit*>("ctl640")->setText("a");
      dialog.findChild<QAbstractButton*>("ctl1")->click();
      return dialog.result();
    });
    QVERIFY(RunMediaSymbols(settings_, nullptr));
    QCOMPARE(settings_.Symbole[0].symbol, uint8_t{97});
    // Accepting also stores the replacement face, so "Marlett" is gone from the settings even
    // though this row was not touched.
    QCOMPARE(settings_.Symbole[1].faceName, std::string("Wingdings"));
    QVERIFY(!settings_.NurEinSymbol);
  }

  void dayDisplaySetClosesEveryWindow() {
    const std::string dir = MediaDir("set");
    // The set takes a function rather than a finished context. The lambda refers to dir, which is
    // declared before the set and so outlives it.
    MediaWindowSet set([&] { return Context(dir); });
    set.Open(MediaWindows::Kind::Sound, "A01");
    set.Open(MediaWindows::Kind::Picture2, "F02");
    set.Open(MediaWindows::Kind::Text1, "B01");
    QVERIFY(set.IsOpen(MediaWindows::Kind::Sound));
    QCOMPARE(static_cast<PictureWindow*>(set.Window(MediaWindows::Kind::Picture2))->Place(), 2);
    // Playing, this window would refuse an ordinary close, which makes it the hard case for
    // CloseAll.
    static_cast<SoundWindow*>(set.Window(MediaWindows::Kind::Sound))->Start();
    set.CloseAll();
    // The sound window must be gone too: closing by the opener overrides the refusal that a user's
    // close meets.
    for (auto k : {MediaWindows::Kind::Sound, MediaWindows::Kind::Picture2, MediaWindows::Kind::Text1})
      QVERIFY(!set.IsOpen(k));
    QVERIFY2(!fake_->open, "a playing sound stops when its opener closes it");
  }
};

QTEST_MAIN(MediaWindowsTest)
#include "media_windows_test.moc"
