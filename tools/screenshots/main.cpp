// Pictures of the windows and dialogs as a user sees them, for looking at and for the docs; not
// a test, it checks nothing. Runs offscreen over a data directory (`make screenshots` takes the
// default almanac of `make data`).
//
//   kalvora-screenshots DATA_DIR OUT_DIR

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <string>

#include "almanac/user_files.h"
#include "app/data_files.h"
#include "calendar/code_pages.h"
#include "dayview/ui/calendar_sheet.h"
#include "dayview/ui/data_box.h"
#include "dayview/ui/information_dialogs.h"
#include "dayview/ui/main_window.h"
#include "dayview/ui/saying_window.h"
#include "entry/ui/code_dialogs.h"
#include "entry/ui/diary_dialogs.h"
#include "entry/ui/person_dialogs.h"
#include "platform/dialog_grey.h"
#include "platform/pictures.h"
#include "platform/printers.h"
#include "platform/resources.h"
#include "platform/template_dialog.h"
#include "printing/ui/margins_dialog.h"
#include "printing/ui/print_abort_dialog.h"
#include "printing/ui/print_device.h"
#include "printing/ui/print_options_dialog.h"
#include "printing/ui/printer_setup_dialog.h"
#include "printing/ui/style_dialogs.h"

using namespace kalvora;

namespace {

QString outDir;
int written = 0;

void Save(const QImage& image, const QString& name) {
  const QString file = QDir(outDir).filePath(name + ".png");
  if (image.save(file, "PNG")) {
    ++written;
  } else {
    std::fprintf(stderr, "kalvora-screenshots: cannot write %s\n", qPrintable(file));
  }
}

void Shoot(QWidget* widget, const QString& name) {
  QCoreApplication::processEvents();
  Save(widget->grab().toImage(), name);
}

// The current day's values as the main window computes them.
void SetDate(DayViewContext& context, int year, int month, int day) {
  context.values.currentDate = DateKey::FromYmd(year, month, day);
  ComputeDayValues(context.values, false);
}

void MainWindow(const std::string& data) {
  for (int category : {0, 2, 6}) {
    MemorySettingsStore settings;
    settings.Values().ShareHinweis = false;
    settings.Values().Rubrik = static_cast<uint8_t>(category);
    DataFiles files(data);
    KalvoraMainWindow window(settings, files);
    window.SetUp();
    window.SetCurrentDate(DateKey::FromYmd(1993, 5, 31));
    window.resize(628, 475);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.RefreshDay(true);
    window.ShowHint(517);
    Shoot(&window, QString("window-category%1").arg(category));
    if (category != 0) continue;
    window.resize(420, 380);
    window.Command(NumberOf(DayCommand::ToggleHints));
    Shoot(&window, "window-narrow-no-hints");
    window.Command(NumberOf(DayCommand::ToggleHints));
    window.resize(628, 475);
    for (std::size_t index = 0; index < window.TopMenus().size(); ++index) {
      QMenu* menu = window.TopMenus()[index];
      menu->popup(QPoint(0, 0));
      Shoot(menu, QString("menu-%1").arg(index));
      menu->close();
    }
  }
}

void Dialogs(const std::string& data) {
  DataFiles files(data);
  files.OpenAll();
  DateEntryDialog date(DateKeyToFieldDay(DateKey::FromYmd(1994, 8, 4)), nullptr);
  Shoot(&date, "Dlg_DatEingabe");
  AboutDialog about(nullptr);
  Shoot(&about, "Dlg_About");
  DataStockDialog stock(files.Counts(), nullptr);
  Shoot(&stock, "Dlg_Bestand");
  ClosingRemarksDialog remarks(nullptr);
  Shoot(&remarks, "Dlg_Schluss");
}

void DayBox(const std::string& data) {
  struct Shot {
    int category, day, month, year;
    const char* name;
  };
  const Shot shots[] = {{2, 14, 3, 1979, "box-2-geburtstage"},   {3, 18, 4, 1980, "box-3-todestage"},
                        {4, 20, 7, 1994, "box-4-weltgeschehen"}, {5, 28, 2, 1995, "box-5-namenspatrone"},
                        {6, 31, 5, 1993, "box-6-feiertage"},     {1, 5, 6, 1994, "box-1-persdaten"},
                        {0, 1, 1, 1994, "box-0-keine"}};
  DataFiles files(data);
  files.OpenAll();
  for (const Shot& s : shots) {
    MemorySettingsStore settings;
    settings.Values().NurEinSymbol = s.category == 4;
    DayViewContext context;
    context.settings = &settings;
    context.data = &files;
    SetDate(context, s.year, s.month, s.day);
    KalvoraDataBox box(nullptr, context);
    box.resize(452, 348);
    if (s.category == 0) {
      box.ShowNoneScreen();
    } else {
      box.ShowCategory(s.category, true);
    }
    Shoot(&box, s.name);
  }
}

void Sheet(const std::string& data) {
  MemorySettingsStore settings;
  DataFiles files(data);
  files.OpenAll();
  DayViewContext context;
  context.settings = &settings;
  context.data = &files;
  KalvoraKalBlatt sheet(nullptr, context);
  sheet.resize(148, 210);
  sheet.show();
  for (const auto& [year, month, day, name] :
       {std::tuple{2023, 12, 24, "sheet-2023-12-24"}, std::tuple{1994, 1, 2, "sheet-1994-01-02"}}) {
    SetDate(context, year, month, day);
    settings.Values().SheetFront = true;
    sheet.DrawFront();
    Shoot(&sheet, QString(name) + "-front");
    settings.Values().SheetFront = false;
    sheet.ShowBack();
    Shoot(&sheet, QString(name) + "-back");
  }
  SetDate(context, 2024, 2, 29);
  for (int kind : {3, 6}) {
    sheet.SelectSayingType(kind);
    Shoot(&sheet, QString("sheet-back-kind%1").arg(kind));
  }
  sheet.ToggleSayingWindow();
  sheet.SelectSayingType(3);
  Shoot(sheet.SayingWin(), "saying-window-kind3");
  sheet.SayingWin()->close();
}

// The printing dialogs, on the PDF printer (there is always one).
void PrintingDialogs() {
  SettingsRecord settings = DefaultSettings();
  PrintDevice device(settings, {});
  device.SelectPrinter(PdfPrinter());
  PrinterSetupDialog choice(device, nullptr);
  Shoot(&choice, "dlg_DruckerSetUp");
  JobOptions options{1, 12, 2, true, false};
  PrintOptionsDialog job(device, 12, true, options, nullptr);
  Shoot(&job, "dlg_Drucken");
  PrintAbortDialog running("Bestellformular", PrinterId{"Laserdrucker", "CUPS", "laser"}, settings, nullptr);
  Shoot(&running, "dlg_DruckAbort");
  MarginsDialog margins(Margins{20, 10, 15, 10}, settings, nullptr);
  Shoot(&margins, "Dlg_Raender");
  AllFontsDialog styles(Utf8ToAnsi("Geburtstagsblätter"), settings.GeburtstagsblattStile, settings, nullptr);
  Shoot(&styles, "Dlg_AllFonts");
  OneFontDialog style(Utf8ToAnsi("Geburtstagsblätter: Haupttitel"), settings.GeburtstagsblattStile[0],
                      PrinterFontFaces(), settings, nullptr);
  Shoot(&style, "Dlg_OneFont");
}

// The entry dialogs over a few records of their own in a scratch directory (the user's files
// of the data directory are left alone), each entry dialog in both modes.
void EntryDialogs() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kalvora-screenshots-entry";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    StoreSession store;
    UserFiles files;
    if (!store.InitStore().ok() || !files.Open(store, dir.string())) return;
    MemorySettingsStore settings;
    EntryContext context;
    context.records = UserRecordAccess(&files);
    context.settings = &settings.Values();
    (void)context.records.StoreCode({"GEB", "Geburtstag"});
    (void)context.records.StoreCode({"URL", "Urlaub"});
    PersonalEntry e;
    e.Number = 1;
    e.Date = DateKey::FromYmd(1994, 8, 4);
    e.Name = "Anna";
    e.Text = "Geburtstag\r\nmit Kuchen";
    e.Codes[0] = "GEB";
    (void)context.records.StoreEntry(e, true);
    (void)context.records.StorePerson({1, "Hans", Utf8ToAnsi("Müller"), DateKey::FromYmd(1950, 6, 1), "Bonn", true},
                                      true);
    IndiListDialog diary(context, nullptr);
    Shoot(&diary, "Dlg_IndiListe");
    IndiEntryDialog newEntry(context, NewEntryBuffer(2), EntryMode::New, nullptr);
    Shoot(&newEntry, "Dlg_IndiEingabe-neu");
    IndiEntryDialog change(context, BufferFromEntry(e), EntryMode::Change, nullptr);
    Shoot(&change, "Dlg_IndiEingabe-aendern");
    std::string code = "GEB";
    SelCListDialog codes(context, code, nullptr);
    Shoot(&codes, "Dlg_SelCListe");
    SelCEntryDialog newCode(context, {}, EntryMode::New, nullptr);
    Shoot(&newCode, "Dlg_SelCEingabe-neu");
    SelCEntryDialog changeCode(context, {"GEB", "Geburtstag"}, EntryMode::Change, nullptr);
    Shoot(&changeCode, "Dlg_SelCEingabe-aendern");
    int32_t number = 1;
    AusNListDialog persons(context, number, nullptr);
    Shoot(&persons, "Dlg_AusNListe");
    AusNEntryDialog newPerson(context, NewPersonBuffer(2), EntryMode::New, nullptr);
    Shoot(&newPerson, "Dlg_AusNEingabe-neu");
    PrintPerson p;
    (void)context.records.ReadPerson(1, p);
    AusNEntryDialog changePerson(context, BufferFromPerson(p), EntryMode::Change, nullptr);
    Shoot(&changePerson, "Dlg_AusNEingabe-aendern");
  }
  std::filesystem::remove_all(dir);
}

// The program's own pictures on one sheet: digits, moon phases, zodiac signs, the buttons in
// their three states, icons and cursor, the saying kinds.
void Pictures() {
  QImage sheet(940, 650, QImage::Format_ARGB32);
  sheet.fill(DialogGrey());
  QPainter p(&sheet);
  int x = 4;
  for (int d = 0; d <= 9; ++d) {
    QImage digit = Picture("BMP_ZIF" + std::to_string(d));
    digit.setColor(0, qRgb(0, 0, 0));
    digit.setColor(1, qRgb(255, 255, 255));
    p.drawImage(x, 4, digit);
    x += digit.width() + 2;
  }
  for (int m = 1; m <= 8; ++m) {
    p.drawImage(QRect(4 + (m - 1) * 44, 84, 40, 40), Picture("BMP_MOND" + std::to_string(m)));
    p.drawImage(4 + (m - 1) * 14, 130, Picture("BMP_MOND" + std::to_string(m)));
  }
  for (int z = 0; z <= 11; ++z) {
    const std::string name = std::string("BMP_STERN") + (z < 10 ? "0" : "") + std::to_string(z);
    p.drawImage(QRect(4 + z * 44, 146, 40, 40), Picture(name));
    p.drawImage(4 + z * 14, 190, Picture(name));
  }
  int i = 0;
  for (int c :
       {510, 511, 512, 513, 514, 515, 516, 517, 520, 521, 522, 530, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540}) {
    for (int form = 0; form < 3; ++form) {
      p.drawImage(QRect(4 + i * 31, 206 + form * 52, 50, 50), Picture(std::to_string(c + 1000 + 2000 * form)));
    }
    p.drawImage(4 + i * 31, 366, Picture(std::to_string(c + 1000)));
    ++i;
  }
  p.drawPixmap(4, 400, ProgramIcon().pixmap(32, 32));
  p.drawPixmap(40, 400, InfoIcon(1));
  p.drawPixmap(76, 400, InfoIcon(2));
  p.drawPixmap(112, 400, HandCursor(390).pixmap());
  p.drawImage(148, 400, Picture("395"));
  p.drawImage(168, 400, Picture("396"));
  for (int kind = 0; kind < 9; ++kind) p.drawImage(4 + kind * 104, 440, Picture(std::to_string(404 + kind)));
  p.end();
  Save(sheet, "pictures");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: kalvora-screenshots DATENVERZEICHNIS AUSGABEVERZEICHNIS\n");
    return 2;
  }
  QApplication app(argc, argv);
  EnsureResources();
  const std::string data = argv[1];
  outDir = QString::fromLocal8Bit(argv[2]);
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "kalvora-screenshots: cannot create %s\n", argv[2]);
    return 1;
  }
  // A modal dialog opened by a command would wait for a user; here nobody answers.
  TemplateDialog::SetRunHook([](TemplateDialog&) { return 2; });
  MainWindow(data);
  Dialogs(data);
  DayBox(data);
  Sheet(data);
  PrintingDialogs();
  EntryDialogs();
  Pictures();
  std::printf("%d pictures in %s\n", written, argv[2]);
  return 0;
}
