/*
 * Prints one of the user's record files line by line, as tabbed text or JSON, and reads such a
 * file back in. Both calls collect their options in a TransferRequest through TakeTransferOption,
 * settle the data directory and then work on the records through UserRecordAccess. An export
 * gathers the records first, prints what it gathered and only then reports a failed read. An
 * import parses the whole file before it opens the records, so a refused line changes nothing,
 * while a failure during storing leaves the entries before it stored. Output goes to call.out and
 * faults to call.err.
 */
#include "app/entry_transfer_command.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include "almanac/user_files.h"
#include "app/json_writer.h"
#include "calendar/code_pages.h"
#include "entry/entry_buffers.h"
#include "entry/record_transfer.h"
#include "entry/user_record_access.h"

namespace kalvora {
namespace {

constexpr CommandLineOption kExportOptions[] = {{"--export", true}, {"--json"}, {"--help"}, {"-h"}};
// There is no --json for the import: ParseImport gets the kind and the bare content, so the user
// does not say which of the two forms the file has.
constexpr CommandLineOption kImportOptions[] = {{"--import", true}, {"--help"}, {"-h"}};
constexpr const char* kKinds = "tagebuch, codes oder personen";

// `kind` stays empty until a known name was given, so both calls check it before they dereference
// it.
struct TransferRequest {
  bool help = false;
  bool json = false;
  std::optional<RecordFile> kind;
};

// Gives the message for the user, or an empty string when the option was taken. The last branch
// catches whatever is not help or JSON, so a new option in either table needs a branch of its own;
// otherwise its value would be read as a kind.
std::string TakeTransferOption(TransferRequest& r, std::string_view option, const std::string& value) {
  if (option == "--help" || option == "-h") {
    r.help = true;
  } else if (option == "--json") {
    r.json = true;
  } else {
    r.kind = RecordFileByName(value);
    if (!r.kind) return std::string(option) + " erwartet " + kKinds + ", nicht " + Quoted(value);
  }
  return {};
}

// TextFromStored works on the stored Windows-1252 bytes and therefore comes before the conversion;
// JsonWriter::String expects UTF-8.
std::string Utf8(const std::string& ansi) { return AnsiToUtf8(TextFromStored(ansi)); }

// One overload per record type, so that the three loops of the export look alike. Each writes one
// object and one line break.
void WriteJson(std::ostream& out, const PersonalEntry& e) {
  JsonWriter w;
  w.BeginObject().Key("Number").Number(e.Number).Key("Date").String(IsoDate(e.Date));
  w.Key("Name").String(Utf8(e.Name)).Key("Text").String(Utf8(e.Text)).Key("Codes").BeginArray();
  // Only the empty codes at the end are dropped; one in the middle stays and keeps the later ones
  // in their places. "A", "", "B", "" is written as ["A","","B"], and a record without codes gives
  // [].
  size_t used = e.Codes.size();
  while (used > 0 && e.Codes[used - 1].empty()) --used;
  for (size_t i = 0; i < used; ++i) w.String(Utf8(e.Codes[i]));
  w.EndArray().EndObject();
  out << w.Json() << "\n";
}

void WriteJson(std::ostream& out, const SelectionCodeRecord& r) {
  JsonWriter w;
  w.BeginObject().Key("Code").String(Utf8(r.Code)).Key("Text").String(Utf8(r.Text)).EndObject();
  out << w.Json() << "\n";
}

void WriteJson(std::ostream& out, const PrintPerson& p) {
  JsonWriter w;
  w.BeginObject().Key("Number").Number(p.Number).Key("FirstNames").String(Utf8(p.FirstNames));
  // Male is a JSON boolean here, while the tabbed form described in the help shows m or w.
  w.Key("Surname").String(Utf8(p.Surname)).Key("Male").Bool(p.Male).Key("BirthDate").String(IsoDate(p.BirthDate));
  w.Key("BirthPlace").String(Utf8(p.BirthPlace)).EndObject();
  out << w.Json() << "\n";
}

// The failure of a user file as one German line for the error stream (UTF-8).
std::string FileFault(const std::string& sentence, const RecordOutcome& outcome) {
  return "kalvoraw: " + AnsiToUtf8(ReadFailureMessage(sentence, outcome));
}

}  // namespace

std::string ExportPageHelp() {
  return "Aufruf: kalvoraw --export tagebuch|codes|personen [--json]\n"
         "Gibt alle Einträge einer Ihrer Dateien aus (UTF-8), eine Zeile je Eintrag:\n"
         "  tagebuch   Nummer, Datum (JJJJ-MM-TT), Name, Text, bis zu 8 Selektionscodes\n"
         "  codes      Code, Text\n"
         "  personen   Nummer, Vornamen, Nachname, Geschlecht (m/w), Geburtsdatum, Geburtsort\n"
         "Die Felder sind durch Tabulatoren getrennt; Zeilenumbrüche im Text stehen als \\n.\n"
         "  --json     je Zeile ein JSON-Objekt mit den Feldern unter ihren Namen\n"
         "Sicherung: kalvoraw --export tagebuch > tagebuch.txt\n";
}

std::string ImportPageHelp() {
  return "Aufruf: kalvoraw --import tagebuch|codes|personen DATEI\n"
         "Liest eine Datei in der Form von --export (mit Tabulatoren oder JSON) ein. Ein Eintrag\n"
         "ersetzt den mit derselben Nummer (bei Codes: demselben Code). Ist eine Zeile fehlerhaft,\n"
         "wird nichts gespeichert und die Zeile mit ihrem Feld genannt.\n";
}

int RunExportPage(const CommandLineCall& call) {
  TransferRequest request;
  std::string error;
  const auto take = [&request](std::string_view o, const std::string& v) { return TakeTransferOption(request, o, v); };
  if (!ParseCommandLineOptions(call.args, kExportOptions, take, error, "kalvoraw --export --help")) {
    call.err << error << "\n";
    return 2;
  }
  // Help that was asked for is regular output with code 0. A call without a kind prints the same
  // text to the error stream with code 2, so a redirected backup file does not fill up with help
  // text.
  if (request.help || !request.kind) {
    (request.help ? call.out : call.err) << ExportPageHelp();
    return request.help ? 0 : 2;
  }
  const std::optional<std::filesystem::path> directory = UsableDataDirectory(call);
  if (!directory) return 1;
  // Declared before `records`, which works on its files, and so destroyed after it.
  CommandLineData data(*directory, call.err, DataNeeded::UserFiles);
  UserRecordAccess records(data.Files().UserFilesForChange());
  RecordOutcome walked;
  if (*request.kind == RecordFile::Diary) {
    std::vector<PersonalEntry> all;
    walked = records.AllEntries(all);
    // WriteJson returns void, so the other branch is cast to void as well; the conditional
    // operator needs both sides alike.
    for (const auto& e : all) request.json ? WriteJson(call.out, e) : void(call.out << DiaryLine(e) << "\n");
  } else if (*request.kind == RecordFile::Codes) {
    std::vector<SelectionCodeRecord> all;
    walked = records.AllCodes(all);
    for (const auto& r : all) request.json ? WriteJson(call.out, r) : void(call.out << CodeLine(r) << "\n");
  } else {
    std::vector<PrintPerson> all;
    walked = records.AllPersons(all);
    for (const auto& p : all) request.json ? WriteJson(call.out, p) : void(call.out << PersonLine(p) << "\n");
  }
  // Checked after the printing: the records that were gathered are already out, and the code 1
  // tells a calling script that they are not the whole file.
  if (!walked.ok) {
    call.err << FileFault("Die Datei konnte nicht vollständig gelesen werden", walked) << "\n";
    return 1;
  }
  return 0;
}

int RunImportPage(const CommandLineCall& call) {
  // The file name stands alone after the kind: take it out before the options are read.
  std::vector<std::string> args = call.args;
  std::optional<std::string> file;
  // With {"--import", "codes", "f.txt"} the match is at i = 0, args[2] becomes the file and
  // {"--import", "codes"} is left for the parser. An argument starting with "-" is taken for an
  // option and stays, so a file with such a name needs a path in front, as in ./-f.txt.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--import" && i + 2 < args.size() && args[i + 2].rfind("-", 0) != 0) {
      file = args[i + 2];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      break;
    }
  }
  TransferRequest request;
  std::string error;
  const auto take = [&request](std::string_view o, const std::string& v) { return TakeTransferOption(request, o, v); };
  if (!ParseCommandLineOptions(args, kImportOptions, take, error, "kalvoraw --import --help")) {
    call.err << error << "\n";
    return 2;
  }
  // Comes before the check for kind and file, so that help needs neither of them.
  if (request.help) {
    call.out << ImportPageHelp();
    return 0;
  }
  if (!request.kind || !file) {
    call.err << "kalvoraw: --import braucht die Art (" << kKinds
             << ") und eine Datei (Hilfe: kalvoraw --import --help)\n";
    return 2;
  }
  // Binary mode hands the line ends to ParseImport as they stand in the file.
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    call.err << "kalvoraw: die Datei " << Quoted(*file) << " kann nicht gelesen werden\n";
    return 2;
  }
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImportSet set;
  ImportFault fault;
  // A refused file ends the call here, before the user's records are opened for change.
  if (!ParseImport(*request.kind, content, set, fault)) {
    call.err << "kalvoraw: " << Quoted(*file) << ", " << ImportFaultMessage(fault) << "\n";
    return 2;
  }
  const std::optional<std::filesystem::path> directory = UsableDataDirectory(call);
  if (!directory) return 1;
  CommandLineData data(*directory, call.err, DataNeeded::UserFiles);
  UserRecordAccess records(data.Files().UserFilesForChange());
  const ImportResult result = StoreImport(records, set);
  // Nothing is rolled back. If storing stops with stored == 4, the message names entry 5 and says
  // that the 4 before it are stored.
  if (!result.outcome.ok) {
    call.err << FileFault("Eintrag " + std::to_string(result.stored + 1) + " der Datei konnte nicht gespeichert werden",
                          result.outcome)
             << " (" << result.stored << " davor sind gespeichert)\n";
    return 1;
  }
  call.out << result.stored << (result.stored == 1 ? " Eintrag" : " Einträge") << " eingelesen.\n";
  return 0;
}

}  // namespace kalvora
