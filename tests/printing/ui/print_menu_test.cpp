// The four entries of the "&Drucken" menu of the main window, each answered with OK in its
// dialog and printed through a CUPS queue of the test's own and through "PDF-Datei"; every
// PDF is read back with pdftotext.
#include <QAbstractButton>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "almanac/almanac_files.h"
#include "almanac/data_port.h"
#include "almanac/shipped_text.h"
#include "calendar/code_pages.h"
#include "almanac/user_files.h"
#include "dayview/ui/main_window.h"
#include "platform/menu_commands.h"
#include "platform/message_box.h"
#include "platform/printers.h"
#include "platform/template_dialog.h"
#include "platform/text_codec.h"
#include "printing/printer_text.h"
#include "printing/ui/printing_hook.h"
#include "settings/settings_store.h"
#include "../../support/fixture_set.h"
#include "../print_fixture.h"
#include "private_cups.h"
#include "pdf_reading.h"

using namespace kalvora;

namespace {

using testing::PdfText;

// Lends the main window the almanac and user files the test has already opened. It keeps
// references and owns neither, so it must not outlive the test's members. The reading and the
// changing access give the same objects, and none of them is ever null here.
class SheetData final : public DataPort {
 public:
  SheetData(AlmanacFiles& almanac, UserFiles& user, std::string dir) : almanac_(almanac), user_(user), dir_(dir) {}
  const AlmanacFiles* AlmanacIfOpen() const override { return &almanac_; }
  AlmanacFiles* AlmanacForChange() override { return &almanac_; }
  const UserFiles* UserFilesIfOpen() const override { return &user_; }
  UserFiles* UserFilesForChange() override { return &user_; }
  // The text tables belong to the almanac and live as long as it does.
  const TextTables* Tables() const override { return &almanac_.tables(); }
  std::string Directory() const override { return dir_; }

 private:
  AlmanacFiles& almanac_;
  UserFiles& user_;
  std::string dir_;
};

// What each entry's print-out must show: its first words and one entry of the fixture.
struct MenuEntry {
  int command;
  // UTF-8. The print job must ask for its PDF under exactly this title.
  const char* title;
  // Each text is looked for by itself, so their order on the page does not matter.
  QStringList texts;
};

// Built on the first call and then shared, so the PDF case and the queue case expect the same
// texts.
const QList<MenuEntry>& Entries() {
  static const QList<MenuEntry> entries = {
      {450,
       "Geburtstagsblatt",
       {"Jahre alt wird heute", "Gioachino Rossini", "Weltgeschehen am 14. Juli 1789:", "In Paris wird die Bastille",
        "Feiertage am 14. Juli:", "Gedruckt mit KalvoraW"}},
      {451, "Jubiläumsblatt", {"Tage alt wird heute", "der Jubilar", "Das geschah an einem 14. Juli:"}},
      {452, "Namensblatt", {"Namensblatt für", "Gioachino", "Namensformen:", "Joachim", "Namenstage:", "29. Februar"}},
      {453, "Tagebuch", {"Mein Jahr", "14.7.1989:", "Zweihundert Jahre Bastille"}},
  };
  return entries;
}

}  // namespace

// Each entry goes the whole way: menu action, options dialog, job dialog, print device and back
// from the PDF. Hooks take the place of the user: one clicks OK in every dialog, one collects the
// messages, one names the PDF file. The files stay open across all cases, while each run of an
// entry gets a new window and new settings.
class PrintMenuTest : public QObject {
  Q_OBJECT
  std::string dir_;
  AlmanacFiles almanac_;
  UserFiles user_;
  int32_t person_ = 0;
  QStringList messages_;
  // The template names of the dialogs in the order they were run.
  QStringList dialogs_;
  PrivateCups cups_;
  bool cupsStarted_ = false;

  // Opens the window over the fixture, runs the menu entry and closes the window again.
  void RunMenuEntry(SettingsRecord values, int command) {
    // The data and the settings are declared before the window that uses them, so they are
    // destroyed after it.
    SheetData data(almanac_, user_, dir_);
    MemorySettingsStore settings;
    // The window works on a copy; what the dialogs store is dropped with it, and the next entry
    // starts from fresh values.
    settings.Values() = values;
    KalvoraMainWindow window(settings, data);
    HookPrinting(window.Host());
    window.SetUp();
    QAction* entry = nullptr;
    for (QMenu* menu : window.TopMenus())
      if (menu->title() == "&Datei") entry = FindMenuCommand(menu, command);
    QVERIFY2(entry != nullptr, qPrintable(QString("no entry %1 in Datei/Drucken").arg(command)));
    // The dialogs run inside this call and are answered by the run hook, so the window can be
    // closed straight after it.
    entry->trigger();
    window.EndWithoutRemarks();
  }

 private slots:
  void initTestCase() {
    dir_ = testing::FixtureCopy("print-menu", testing::PrintFixture());
    QVERIFY(almanac_.Open(testing::StartStore(), dir_));
    QVERIFY(user_.Open(testing::StartStore(), dir_));
    // The day is one for which the fixture has events and a holiday, as the expected texts show.
    person_ = testing::StoreSheetPerson(user_, "Gioachino", "Rossini", DateKey::FromYmd(1789, 7, 14), "Paris");
    QVERIFY(person_ != 0);
    // Two hundred years later, inside the range that Values() sets for the diary.
    QVERIFY(testing::StoreDiaryEntry(user_, DateKey::FromYmd(1989, 7, 14), "Paris", "Zweihundert Jahre Bastille"));
    SetMessageHook([this](const std::string& text, MessageIcon, MessageButtons) {
      messages_ << ToQt(text);
      return 1;
    });
    // Every dialog (the print-out's options, then the job's) is answered with its OK button.
    TemplateDialog::SetRunHook([this](TemplateDialog& d) {
      // Noted before the click, so a dialog that refuses OK is recorded as well.
      dialogs_ << QString::fromStdString(d.Template().name);
      if (auto* ok = d.ControlAs<QAbstractButton>(1)) ok->click();
      // A dialog that did not accept OK is ended as cancelled, so the test goes on to a failed
      // check and does not hang.
      return d.result() == 1 ? 1 : 2;
    });
    cupsStarted_ = cups_.Start(KALVORA_BINARY_DIR);
    // A machine that cannot start the scheduler only loses the queue case; the PDF cases still
    // run.
    if (!cupsStarted_) qWarning().noquote() << "CUPS-Teil wird übersprungen:" << cups_.Error();
  }
  void cleanupTestCase() {
    cups_.Stop();
    TemplateDialog::SetRunHook({});
    SetMessageHook({});
    // The cases' file hooks refer to their local variables, which are gone by now.
    SetPdfFileHook({});
  }
  // Qt Test calls this before every case, so a check for messages sees only those of its own case.
  void init() {
    messages_.clear();
    dialogs_.clear();
  }

  // Stands among the slots but is not run as a case: Qt Test calls only slots that take no
  // arguments and return nothing.
  SettingsRecord Values(const std::string& device) {
    SettingsRecord s = DefaultSettings();
    s.Device = device;
    s.PersonNummer = person_;
    // 1789 + 200 = 1989; being more than one, both counts lead to the plural wording.
    s.ZumGeburtstag = 200;
    s.ZumLebenstag = 10000;
    // 0 asks for everything in each category.
    s.Geburtstagsblatt.categories = {0, 0, 0, 0, 0, 0};
    s.Jubilaeumsblatt.categories = {0, 0, 0, 0, 0, 0};
    s.Vorname = "Gioachino";
    s.Geschlecht = true;
    s.NamensblattNamenstage = true;
    s.NamensblattNamensformen = true;
    s.Titel = "Mein Jahr";
    s.DatumVon = DateKey::FromYmd(1989, 1, 1);
    s.DatumBis = DateKey::FromYmd(1989, 12, 31);
    return s;
  }

  void everyEntryToThePdfPrinter() {
    QTemporaryDir out;
    QString asked;
    // Takes the place of the file dialog. The title asked for is kept and also names the file, so
    // each entry writes a PDF of its own.
    SetPdfFileHook([&](const std::string& title) -> std::optional<QString> {
      asked = ToQt(title);
      return out.filePath(asked + ".pdf");
    });
    for (const MenuEntry& e : Entries()) {
      RunMenuEntry(Values(DeviceText(PdfPrinter())), e.command);
      // The titles all differ, so one left over from the entry before would fail here.
      QCOMPARE(asked, QString::fromUtf8(e.title));
      const QString text = PdfText(out.filePath(asked + ".pdf"));
      for (const QString& t : e.texts)
        QVERIFY2(text.contains(t), qPrintable(QString("%1: %2 in\n%3").arg(e.title, t, text)));
      // An incomplete print-out is reported by a message, so an empty list also means that nothing
      // was left out.
      QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("\n")));
    }
  }

  void everyEntryThroughACupsQueue() {
    if (!cupsStarted_) QSKIP(qPrintable("privater CUPS-Scheduler startet nicht: " + cups_.Error()));
    std::optional<PrinterId> queue;
    // The queue is recognised by its port, which carries the queue's name.
    for (const PrinterId& p : AvailablePrinters())
      if (p.port == cups_.Queue().toStdString()) queue = p;
    QVERIFY(queue.has_value());
    for (const MenuEntry& e : Entries()) {
      // Taken before printing, since the new PDF is found by comparing with this list.
      const QStringList before = cups_.Pdfs();
      RunMenuEntry(Values(DeviceText(*queue)), e.command);
      QCOMPARE(dialogs_.size(), 2);  // the print-out's options and the job's
      // init() runs once per case and not per entry, so the list is emptied here for the next one.
      dialogs_.clear();
      // The scheduler works in its own process and may finish after the menu entry has returned.
      const QString pdf = cups_.WaitForNewPdf(before);
      QVERIFY2(!pdf.isEmpty(), qPrintable(QString("%1: no PDF from the queue: %2").arg(e.title, cups_.ErrorLog())));
      const QString text = PdfText(pdf);
      for (const QString& t : e.texts)
        QVERIFY2(text.contains(t), qPrintable(QString("%1: %2 in\n%3").arg(e.title, t, text)));
      QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("\n")));
    }
  }

  // The last case: it damages an event of the fixture for good.
  void aSheetMissingADamagedRecordIsPrintedAndToldIncomplete() {
    int32_t launay = 0;
    // The stored text is turned into UTF-8 before the search; the reference stays 0 if no event of
    // July 1789 names Launay.
    for (const auto& e : almanac_.EventsOfMonth(1789, 7))
      if (AnsiToUtf8(ShippedText(e.record.Text)).find("Launay") != std::string::npos) launay = e.reference;
    QVERIFY(launay != 0);
    QVERIFY(testing::DamageRecord(almanac_.events(), launay));
    QTemporaryDir out;
    SetPdfFileHook(
        [&](const std::string& title) -> std::optional<QString> { return out.filePath(ToQt(title) + ".pdf"); });
    RunMenuEntry(Values(DeviceText(PdfPrinter())), 450);
    const QString text = PdfText(out.filePath("Geburtstagsblatt.pdf"));
    // Another event of the same day is still printed: one unreadable record does not end the
    // sheet.
    QVERIFY2(text.contains("In Paris wird die Bastille"), qPrintable(text));
    QVERIFY(!text.contains("Launay"));
    // One message for the whole print-out.
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith(QString::fromUtf8("'Geburtstagsblatt' ist gedruckt, aber unvollständig")),
             qPrintable(messages_[0]));
  }
};

QTEST_MAIN(PrintMenuTest)
#include "print_menu_test.moc"
