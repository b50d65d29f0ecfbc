/*
 * Runs the print commands of the main window and the print call of the command line. The window
 * commands set up a PrintDevice on the remembered printer and let it ask and report on the screen.
 * The command-line call reads its arguments, sets up a PDF printer and builds one page producer,
 * which a shared helper prints with an interaction that asks nothing. All sheets but the order
 * form are built inside the callback given to the data opener, because the settings and data files
 * they refer to are open only for that time.
 */
#include "printing/ui/print_commands.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <ostream>

#include "calendar/code_pages.h"
#include "platform/printers.h"
#include "platform/text_codec.h"
#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "printing/diary_print.h"
#include "printing/keepsake_sheet.h"
#include "printing/name_sheet.h"
#include "printing/order_form.h"
#include "search/form_list.h"
#include "printing/print_job.h"
#include "printing/ui/print_device.h"

namespace kalvora {

void PrintOrderForm(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile) {
  PrintDevice device(settings, iniFile);
  // The constructor of PrintDevice has selected the default printer; this replaces it with the
  // remembered one.
  device.SelectRemembered(settings.Device);
  OrderForm form;
  device.RunJob(parent, form);
}

void ChoosePrinterCommand(QWidget* parent, SettingsRecord& settings, const std::filesystem::path& iniFile) {
  PrintDevice device(settings, iniFile);
  device.SelectRemembered(settings.Device);
  device.ChoosePrinter(parent);
  // An unusable printer is not stored, so the remembered one survives a choice that failed.
  if (device.Status() == kDeviceReady) settings.Device = DeviceText(device.Printer());
}

namespace {

// A job without a screen: nothing to ask, errors to the error stream.
class ConsoleJobInteraction final : public JobInteraction {
 public:
  explicit ConsoleJobInteraction(std::ostream& err) : err_(err) {}
  void SetBusy(bool) override {}
  // Returning true without touching the options lets the job run with those it was given.
  bool RunOptions(int, bool, JobOptions&) override { return true; }
  bool OpenAbort(const std::string&) override { return true; }
  // There is no one to press Cancel, so this interaction does not stop a job.
  bool Cancelled() override { return false; }
  void CloseAbort() override {}
  void ShowError(const std::string&, const std::string& message) override {
    err_ << "kalvoraw: " << AnsiToUtf8(message) << "\n";
  }
  // Warnings take the same way as errors; the caption is dropped in both.
  void ShowWarning(const std::string& caption, const std::string& message) override { ShowError(caption, message); }

 private:
  std::ostream& err_;
};

constexpr char kUsage[] =
    "Aufruf: kalvoraw --drucke bestellformular --pdf DATEI\n"
    "        kalvoraw --drucke geburtstagsblatt|jubilaeumsblatt --pdf DATEI [--person N] [--zum N]\n"
    "        kalvoraw --drucke tagebuch --pdf DATEI [--von TT.MM.JJJJ] [--bis TT.MM.JJJJ]\n"
    "        kalvoraw --drucke namensblatt --pdf DATEI [--vorname NAME]\n"
    "Was nicht angegeben ist (Person, Jahrestag, Zeitraum, Vorname), kommt aus KalvoraW.Ini.\n";

// A value the user gave, as an error line quotes it: at most 60 characters.
std::string Quote(const std::string& value) { return value.size() > 60 ? value.substr(0, 60) + "..." : value; }

// TT.MM.JJJJ; false for anything else or a date that does not exist.
bool ParseDate(const std::string& text, DateKey& date) {
  int d = 0, m = 0, y = 0;
  char rest = 0;
  // The trailing %c catches leftovers: "1.5.2020" converts three items and passes, "1.5.2020x"
  // converts four and is refused.
  if (std::sscanf(text.c_str(), "%d.%d.%d%c", &d, &m, &y, &rest) != 3) return false;
  if (y < EarliestYear || y > LatestYear || m < 1 || m > 12 || d < 1) return false;
  // The round trip through the day number finds days the month does not have: 31.02. passes the
  // checks above but does not come back as the same date. The caller's date is overwritten even
  // when the result is false.
  date = DateKey::FromYmd(y, m, d);
  return DateKeyOf(DayNumberOf(date)) == date;
}

bool ParseNumber(const std::string& text, int low, int high, int& value) {
  // Digits only, so signs and blanks are refused, and at most six of them, so std::stoi cannot
  // overflow. "007" gives 7; "1000000" is refused whatever the limits are.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(text);
  return value >= low && value <= high;
}

// The names of the first names the name blocks print: the names themselves and, where the
// sheet asks for them, their related forms. Without a known first name there are no name blocks.
std::vector<std::string> SheetForms(const AlmanacFiles& files, const PrintPerson& person, const SheetChoices& c,
                                    bool& known) {
  // The look-up only tells whether the name is known. The sex used for the forms below is the one
  // entered for the person.
  known = GuessSex(files, person.FirstNames) != NameSex::kUnknown;
  FormList list;
  if (known && (c.Namensformen || (c.Namenstage && c.Kurzformen)))
    ExpandForms(files, person.Male, person.FirstNames, list, nullptr);
  return list.Forms();
}

}  // namespace

bool IsPrintCall(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--drucke") return true;
  return false;
}

// The exit code is 0 for a complete print-out or the help text, 2 for input that is wrong or
// missing, and 1 when printing or reading the data fails. The arguments are checked before the PDF
// printer is set up, except for dates, numbers and the values taken from the settings. Those
// follow later, each just before it is needed.
int RunPrintCall(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const PrintDataOpener& openData) {
  std::string what;
  std::string file;
  std::string person;
  std::string zum;
  std::string von;
  std::string bis;
  std::string vorname;
  // Help is looked for in a pass of its own, so it wins even when other arguments are wrong.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    }
  }
  // Each option takes the argument after it, and ++i skips that value. An option given twice keeps
  // the last value. One at the very end has no value and is reported as unknown.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--vorname" && i + 1 < args.size()) {
      vorname = args[++i];
    } else if ((a == "--drucke" || a == "--pdf" || a == "--person" || a == "--zum" || a == "--von" || a == "--bis") &&
               i + 1 < args.size()) {
      (a == "--drucke"   ? what
       : a == "--pdf"    ? file
       : a == "--person" ? person
       : a == "--zum"    ? zum
       : a == "--von"    ? von
                         : bis) = args[++i];
    } else {
      err << "kalvoraw: unbekannte Angabe '" << Quote(a) << "'\n" << kUsage;
      return 2;
    }
  }
  const bool diary = what == "tagebuch";
  const bool names = what == "namensblatt";
  const bool sheet = what == "geburtstagsblatt" || what == "jubilaeumsblatt";
  if (what != "bestellformular" && !sheet && !diary && !names) {
    err << "kalvoraw: unbekannter Ausdruck '" << Quote(what) << "'\n" << kUsage;
    return 2;
  }
  if (file.empty()) {
    err << "kalvoraw: es fehlt die PDF-Datei\n" << kUsage;
    return 2;
  }
  // No window is opened; the printer layer still needs an application for its fonts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Declared before the printer and therefore destroyed after it. It stays empty when the process
  // already has an application.
  std::unique_ptr<QApplication> app;
  if (QCoreApplication::instance() == nullptr) {
    // QApplication keeps references to argc and argv, so they must outlive it.
    static int argc = 1;
    static char name[] = "kalvoraw";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!ConfigurePrinter(printer, PdfPrinter(), QString::fromStdString(file))) {
    err << "kalvoraw: die PDF-Datei '" << file << "' kann nicht angelegt werden\n";
    return 1;
  }
  // Prints one producer and turns the outcome into the exit code. On success the file name goes to
  // out, so a script can pick it up there while messages go to err.
  const auto run = [&](PageProducer& producer) {
    QtJobPrinter jobPrinter(printer, true);
    ConsoleJobInteraction interaction(err);
    const JobOutcome outcome = RunJob(jobPrinter, interaction, producer);
    if (!outcome.printed) {
      // This general line is written only when JobErrorMessage has no text for the error.
      if (!JobErrorMessage(producer.Title(), outcome.error))
        err << "kalvoraw: '" << AnsiToUtf8(producer.Title()) << "' nicht gedruckt\n";
      return 1;
    }
    out << file << "\n";
    // The file is there, but a script must not take a print-out with missing entries for whole.
    return outcome.incomplete ? 1 : 0;
  };
  // The order form needs no data, so it prints even without openData.
  if (!sheet && !diary && !names) {
    OrderForm form;
    return run(form);
  }
  if ((diary || names) && !openData) {
    err << "kalvoraw: die Daten sind nicht erreichbar\n";
    return 1;
  }
  if (names) {
    return openData([&](PrintCallData& data) {
      if (data.almanac == nullptr) return 1;
      const SettingsRecord& settings = data.settings;
      // Typed as in the dialog: "anna" is the name file's "Anna".
      NameSheetOptions options{TypedFirstName(vorname.empty() ? settings.Vorname : Utf8ToAnsi(vorname)),
                               settings.Geschlecht, settings.NamensblattNamenstage, settings.NamensblattKurzformen,
                               settings.NamensblattNamensformen};
      if (options.firstName.empty()) {
        err << "kalvoraw: es fehlt der Vorname (--vorname)\n";
        return 2;
      }
      if (!options.nameDays && !options.nameForms) {
        err << "kalvoraw: weder Namenstage noch Namensformen sind gew\xc3\xa4hlt\n";
        return 2;
      }
      const NameSex sex = GuessSex(*data.almanac, options.firstName);
      if (sex == NameSex::kUnknown) {
        err << "kalvoraw: Dieser Name ist unbekannt.\n";
        return 1;
      }
      // What the name file knows outranks the settings: with Geschlecht true and a name known only
      // as female, options.male becomes false. A name of both sexes keeps the value of the
      // settings.
      if (sex != NameSex::kBoth) options.male = sex == NameSex::kMale;
      FormList list;
      if (options.nameForms || (options.nameDays && options.shortForms))
        ExpandForms(*data.almanac, options.male, options.firstName, list, nullptr);
      // Margins are kept per printer, so the ones stored for the PDF printer apply. Without an ini
      // file the defaults of Margins are used.
      const Margins margins =
          data.iniFile.empty() ? Margins{} : LoadMargins(data.iniFile, PdfPrinter().device, PdfPrinter().port);
      NameSheet producer(settings.NamensblattStile, margins, *data.almanac, options, list.Forms());
      return run(producer);
    });
  }
  if (diary) {
    // Both stay empty unless their option is given; ParseDate is not called for a missing one.
    DateKey from, to;
    if ((!von.empty() && !ParseDate(von, from)) || (!bis.empty() && !ParseDate(bis, to))) {
      err << "kalvoraw: --von und --bis brauchen ein Datum TT.MM.JJJJ\n" << kUsage;
      return 2;
    }
    if (!openData) {
      err << "kalvoraw: die Daten sind nicht erreichbar\n";
      return 1;
    }
    return openData([&](PrintCallData& data) {
      if (data.user == nullptr) return 1;
      const SettingsRecord& settings = data.settings;
      // The command line comes before the settings for each date by itself, so --von alone still
      // takes the end from DatumBis.
      DiaryOptions options{settings.Titel, von.empty() ? settings.DatumVon : from, bis.empty() ? settings.DatumBis : to,
                           settings.Selektion, settings.Sortiert};
      // A date missing in both places opens the range on that side, up to the first or last year
      // the calendar covers.
      if (options.from.empty()) options.from = DateKey::FromYmd(EarliestYear, 1, 1);
      if (options.to.empty()) options.to = DateKey::FromYmd(LatestYear, 12, 31);
      // Equal dates pass and print a single day.
      if (DayNumberOf(options.to) < DayNumberOf(options.from)) {
        err << "kalvoraw: "
            << "'Datum von' ist größer als 'Datum bis'!\n";
        return 2;
      }
      const Margins margins =
          data.iniFile.empty() ? Margins{} : LoadMargins(data.iniFile, PdfPrinter().device, PdfPrinter().port);
      DiaryPrint producer(settings.TagebuchStile, margins, *data.user, options);
      return run(producer);
    });
  }
  const SheetKind kind = what == "geburtstagsblatt" ? SheetKind::Birthday : SheetKind::Jubilee;
  // Zero stands for "not given" here and in n. ParseNumber accepts nothing below 1, so a typed
  // value cannot be mistaken for it.
  int personNumber = 0;
  int n = 0;
  if (!person.empty() && !ParseNumber(person, 1, 999999, personNumber)) {
    err << "kalvoraw: --person braucht eine Personennummer\n" << kUsage;
    return 2;
  }
  if (!zum.empty() && !ParseNumber(zum, 1, kind == SheetKind::Birthday ? 999 : 99999, n)) {
    err << "kalvoraw: --zum braucht eine Zahl von 1 bis " << (kind == SheetKind::Birthday ? "999" : "99999") << "\n";
    return 2;
  }
  if (!openData) {
    err << "kalvoraw: die Daten sind nicht erreichbar\n";
    return 1;
  }
  return openData([&](PrintCallData& data) {
    if (data.almanac == nullptr || data.user == nullptr) return 1;
    SettingsRecord& settings = data.settings;
    // Decided only now because the settings come with the opened data.
    if (personNumber == 0) personNumber = settings.PersonNummer;
    PrintPerson chosen;
    if (!data.user->ReadPrintPerson(personNumber, chosen)) {
      err << "kalvoraw: die Person " << personNumber << " steht nicht in der Personenliste\n";
      return 1;
    }
    // Some persons cannot have a sheet; the reason is converted from ANSI because err is written
    // in UTF-8.
    if (const auto refusal = SheetRefusal(chosen)) {
      err << "kalvoraw: " << AnsiToUtf8(*refusal) << "\n";
      return 1;
    }
    // A number from the settings has not gone through ParseNumber, so anything below 1 is raised
    // to 1.
    if (n == 0) n = kind == SheetKind::Birthday ? settings.ZumGeburtstag : settings.ZumLebenstag;
    if (n < 1) n = 1;
    const SheetChoices& choices = kind == SheetKind::Birthday ? settings.Geburtstagsblatt : settings.Jubilaeumsblatt;
    bool known = false;
    std::vector<std::string> forms = SheetForms(*data.almanac, chosen, choices, known);
    const Margins margins =
        data.iniFile.empty() ? Margins{} : LoadMargins(data.iniFile, PdfPrinter().device, PdfPrinter().port);
    // The forms are moved in and must not be used after this; known tells the sheet whether it has
    // name blocks.
    KeepsakeSheet producer(
        kind, kind == SheetKind::Birthday ? settings.GeburtstagsblattStile : settings.JubilaeumsblattStile, margins,
        *data.almanac, chosen, n, choices, settings.Sternzeichen == 1, std::move(forms), known);
    return run(producer);
  });
}

}  // namespace kalvora
