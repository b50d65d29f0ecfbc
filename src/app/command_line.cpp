/*
 * Picks the page that answers a command-line call and gives the pages their shared tools: option
 * parsing, value checks, the choice of data directory and the opening of data files. The checks
 * report by text, where an empty string means success and anything else is the message for the
 * user. Opening the data files may set a flag for the whole run, which the dispatcher reads once
 * the page has returned, turning an otherwise successful exit code into 1.
 */
#include "app/command_line.h"

#include <algorithm>
#include <ostream>

#include "calendar/code_pages.h"

namespace kalvora {

namespace {
// Whether a page of this run told of data files it could not use: the run then ends with 1.
bool g_dataProblemsTold = false;
}  // namespace

// One argument starting with two dashes is enough, wherever it stands; options with a single dash
// do not count.
bool IsCommandLineCall(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a.rfind("--", 0) == 0) return true;
  }
  return false;
}

bool CheckWindowArguments(const std::vector<std::string>& args, std::ostream& err) {
  // The toolkit's own options, with a value and without.
  static const std::vector<std::string_view> withValue = {
      "-platform",     "-platformpluginpath", "-platformtheme", "-plugin",     "-qwindowgeometry",
      "-qwindowtitle", "-qwindowicon",        "-style",         "-stylesheet", "-session",
      "-display",      "-geometry",           "-name",          "-title"};
  static const std::vector<std::string_view> flags = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Without a '=' find gives npos and the whole argument is the name; "-style=x" is looked up as
    // "-style".
    const std::string_view name = std::string_view(a).substr(0, a.find('='));
    if (std::find(flags.begin(), flags.end(), name) != flags.end()) continue;
    if (std::find(withValue.begin(), withValue.end(), name) != withValue.end()) {
      if (a.find('=') == std::string::npos) ++i;  // its value follows
      continue;
    }
    const std::string what = a.rfind("-", 0) == 0 ? "unbekannte Option " : "unerwartetes Argument ";
    err << "kalvoraw: " << what << Quoted(a) << " (Hilfe: kalvoraw --help)\n";
    return false;
  }
  return true;
}

// The first argument that names a page decides, also when written as "--name=value". If none does,
// the page without an option name runs; 2 is returned when there is no such page.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const DataDirectoryInputs& inputs) {
  const CommandLineCall call{args, out, err, inputs};
  const CommandLinePage* dayPage = nullptr;
  // A page that printed, but without some of its data, did not do all it was asked.
  const auto run = [&call](const CommandLinePage& page) {
    const int code = page.run(call);
    // The flag is read only after the page has run, since it is set while the page opens its data.
    // A page's own failure code is kept.
    return code == 0 && g_dataProblemsTold ? 1 : code;
  };
  for (const std::string& a : args) {
    const std::string_view name = std::string_view(a).substr(0, a.find('='));
    for (const CommandLinePage& page : CommandLinePages()) {
      if (!page.option.empty() && page.option == name) return run(page);
    }
  }
  for (const CommandLinePage& page : CommandLinePages()) {
    if (page.option.empty()) dayPage = &page;
  }
  return dayPage ? run(*dayPage) : 2;
}

// Works from left to right and stops at the first fault, so values already handed to `take` stay
// taken when a later argument fails. `error` is written only on failure.
bool ParseCommandLineOptions(const std::vector<std::string>& args, std::span<const CommandLineOption> options,
                             const std::function<std::string(std::string_view option, const std::string& value)>& take,
                             std::string& error, std::string_view helpCall) {
  const auto fail = [&error](const std::string& message) {
    error = "kalvoraw: " + message;
    return false;
  };
  const std::string help = " (Hilfe: " + std::string(helpCall) + ")";
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only: "--a=b=c" gives "--a" and "b=c". "--a=" counts as an empty
    // value that was given, so the next argument is not used up.
    if (const std::size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = option.substr(eq + 1);
      option.resize(eq);
    }
    const CommandLineOption* known = nullptr;
    for (const CommandLineOption& o : options) {
      if (o.name == option) known = &o;
    }
    if (!known) {
      if (option.rfind("-", 0) == 0) return fail("unbekannte Option " + Quoted(option) + help);
      return fail("unerwartetes Argument " + Quoted(option) + help);
    }
    std::string value;
    if (!known->takesValue) {
      if (inlineValue) return fail(option + " nimmt keinen Wert");
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, even if it starts with dashes.
      value = args[++i];
    } else {
      return fail("zu " + option + " fehlt der Wert" + help);
    }
    // An option without a value also gets here, with an empty string.
    if (const std::string fault = take(known->name, value); !fault.empty()) return fail(fault);
  }
  return true;
}

std::string Quoted(std::string_view utf8) {
  // A bad value may be anything, a whole file pasted in: at most 60 characters of it are quoted.
  constexpr size_t kMaxQuoted = 60;
  size_t cut = 0;
  size_t characters = 0;
  // Each round takes one byte and then its continuation bytes, so the cut never splits a valid
  // UTF-8 character, and stray continuation bytes still move it on. Of 61 two-byte characters, 120
  // of the 122 bytes are kept.
  while (cut < utf8.size() && characters < kMaxQuoted) {
    ++cut;
    while (cut < utf8.size() && (static_cast<uint8_t>(utf8[cut]) & 0xC0) == 0x80) ++cut;  // the rest of a character
    ++characters;
  }
  const std::string shown(utf8.substr(0, cut));
  return "\xE2\x80\x9E" + shown + (cut < utf8.size() ? "\xE2\x80\xA6" : "") + "\xE2\x80\x9C";
}

// Gives an empty string when the directory can be used, otherwise a UTF-8 message. The status is
// fetched once, without throwing, and both tests below judge that same result.
std::string DataDirectoryFault(const DataDirectory& directory) {
  if (!directory.ok()) return AnsiToUtf8(directory.error);
  std::error_code ec;
  const auto status = std::filesystem::status(directory.path, ec);
  if (std::filesystem::is_directory(status)) return {};
  if (!std::filesystem::exists(status)) {
    return "Das Datenverzeichnis " + Quoted(directory.path.string()) +
           " gibt es nicht. Bitte prüfen Sie KALVORA_DIR oder legen Sie das Verzeichnis an.";
  }
  return "Das Datenverzeichnis " + Quoted(directory.path.string()) +
         " ist kein Verzeichnis, sondern eine Datei. Bitte geben Sie in KALVORA_DIR ein Verzeichnis an.";
}

// Changes only A to Z, independent of the locale, so the bytes of UTF-8 umlauts pass through
// untouched.
std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Returns the position in `names`, so their order is part of the meaning. The names must be given
// in lower case, because only the value is lowered: "Schweiz" matches "schweiz".
std::optional<int> OptionChoice(std::string_view value, std::initializer_list<const char*> names) {
  const std::string lower = AsciiLower(value);
  int i = 0;
  for (const char* name : names) {
    if (lower == name) return i;
    ++i;
  }
  return std::nullopt;
}

// Accepts one or two digits for day and month and exactly four for the year: "1.2.1990" passes,
// "1.2.90" does not.
std::optional<DateKey> ParseCommandLineDate(std::string_view text) {
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int part = 0;
  for (const char c : text) {
    if (c == '.') {
      // Leaving at the third dot also keeps `part` within the arrays.
      if (++part > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      // Leading zeros count as digits too; the limit of four keeps the number far from overflow.
      if (++digits[part] > 4) return std::nullopt;
      parts[part] = parts[part] * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
    return std::nullopt;
  if (!DateExists(parts[2], parts[1], parts[0])) return std::nullopt;
  const DateKey date = DateKey::FromYmd(parts[2], parts[1], parts[0]);
  if (date < EarliestDate || date > LatestDate) return std::nullopt;
  return date;
}

// Overwrites `date` in any case: after a bad value it is empty, even if an earlier one was good.
std::string TakeDate(const std::string& value, std::optional<DateKey>& date) {
  date = ParseCommandLineDate(value);
  if (!date) return Quoted(value) + " ist kein Datum TT.MM.JJJJ zwischen 01.01.1583 und 31.12.2299";
  return {};
}

std::string TakeCountry(const std::string& value, std::optional<int>& country) {
  country = OptionChoice(value, {"deutschland", "oesterreich", "schweiz"});
  if (!country) return "--land erwartet deutschland, oesterreich oder schweiz, nicht " + Quoted(value);
  return {};
}

std::string TakeConfession(const std::string& value, std::optional<int>& confession) {
  confession = OptionChoice(value, {"katholisch", "reformiert"});
  if (!confession) return "--konfession erwartet katholisch oder reformiert, nicht " + Quoted(value);
  return {};
}

// Follows the link to the running executable, so the result does not depend on how the program was
// called. If the link cannot be read, the current directory stands in.
std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

std::optional<std::filesystem::path> UsableDataDirectory(const CommandLineCall& call) {
  const DataDirectory directory = ChooseDataDirectory(call.inputs);
  if (const std::string fault = DataDirectoryFault(directory); !fault.empty()) {
    call.err << "kalvoraw: " << fault << "\n";
    return std::nullopt;
  }
  return directory.path;
}

// Only tells of the rebuild and leaves the problem flag alone, so a rebuild by itself does not
// change the exit code.
void CommandLineData::RebuildNote::Begin(const std::string& name) {
  err_ << "Die Indizes der " << AnsiToUtf8(name) << "-Datei werden aufgebaut.\n";
}

CommandLineData::CommandLineData(const std::filesystem::path& directory, std::ostream& err, DataNeeded needed)
    : note_(err), files_(directory.string()) {
  // Must be set before OpenAll, or rebuilds during the opening would go unreported.
  files_.SetRebuildObserver(&note_);
  files_.OpenAll();
  // Problems do not stop the construction: the page goes on with what could be opened, and the
  // flag carries the loss into the exit code. `needed` decides whether ProblemLines is asked for
  // all data.
  for (const std::string& line : files_.ProblemLines(needed == DataNeeded::All)) {
    err << "kalvoraw: " << AnsiToUtf8(line) << "\n";
    g_dataProblemsTold = true;
  }
}

}  // namespace kalvora
