// The command-line pages: calls of the program with options ("--tag", "--suche", ...) print
// a page and open no window. This is their shared ground: the table of the pages, one option
// parser over a page's table of options, the data directory and the data files as a page
// opens them. No Qt here, so a page runs without the window libraries.
//
// A new page is one file of its own (src/app/<page>_command.cpp with its Run function) and one
// line in the table of command_line_pages.cpp.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_files.h"
#include "calendar/day_numbers.h"
#include "settings/data_directory.h"

namespace kalvora {

// One call of a page: its arguments (after the program name) and where it writes.
struct CommandLineCall {
  const std::vector<std::string>& args;
  std::ostream& out;
  std::ostream& err;
  const DataDirectoryInputs& inputs;
};

// A page: the option that selects it and the function that prints it. Run returns the exit
// code: 0 done, 1 the data directory cannot be used, 2 a wrong option or value.
struct CommandLinePage {
  std::string_view option;  // empty: the day page, taken when no other page is asked for
  int (*run)(const CommandLineCall& call);
};

// The table of the pages (command_line_pages.cpp).
std::span<const CommandLinePage> CommandLinePages();

// True when the program was started for a page (an argument beginning with "--").
bool IsCommandLineCall(const std::vector<std::string>& args);

// The arguments of a start with the window may only be the toolkit's own options (-platform,
// -style, ...). True when they are; else the German line goes to err and the start ends with 2.
bool CheckWindowArguments(const std::vector<std::string>& args, std::ostream& err);

// Runs the page the arguments ask for: the first argument that names a page, else the day page.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const DataDirectoryInputs& inputs);

// One option of a page.
struct CommandLineOption {
  std::string_view name;  // "--tag"; "-h" is a name as well
  bool takesValue = false;
};

// Walks `args` by a page's options and hands each option, with its value ("" for a flag), to
// `take` in the order given, which checks the value and returns the fault (without the
// program's name) or "". A value follows its option ("--tag 1.1.1994") or is joined to it
// ("--tag=1.1.1994"). False on the first fault, with the German line in `error` (UTF-8);
// `helpCall` is the call a fault points to for help.
bool ParseCommandLineOptions(const std::vector<std::string>& args, std::span<const CommandLineOption> options,
                             const std::function<std::string(std::string_view option, const std::string& value)>& take,
                             std::string& error, std::string_view helpCall = "kalvoraw --help");

// A text in the German quotation marks of the messages („...“), at most 60 characters of it.
std::string Quoted(std::string_view utf8);

// Why the data directory cannot be used (UTF-8, German), or "": no directory could be chosen,
// or the path (KALVORA_DIR) is missing or names a file, a pipe or a device.
std::string DataDirectoryFault(const DataDirectory& directory);

// The checks of option values the pages share. A Take function stores the value it accepts
// and gives the fault (without the program's name), or "".
std::string AsciiLower(std::string_view text);
// The index of `value` among `names`, compared without regard to ASCII case.
std::optional<int> OptionChoice(std::string_view value, std::initializer_list<const char*> names);
// "TT.MM.JJJJ" (day and month with one or two digits) within 1583..2299; nothing otherwise.
std::optional<DateKey> ParseCommandLineDate(std::string_view text);
std::string TakeDate(const std::string& value, std::optional<DateKey>& date);
// --land deutschland|oesterreich|schweiz and --konfession katholisch|reformiert.
std::string TakeCountry(const std::string& value, std::optional<int>& country);
std::string TakeConfession(const std::string& value, std::optional<int>& confession);

// The directory of the running program file, where a portable installation keeps its data.
std::filesystem::path ProgramDirectory();

// The data directory for a page; when it cannot be used the German line is written to err
// and nothing comes back (the page then ends with code 1).
std::optional<std::filesystem::path> UsableDataDirectory(const CommandLineCall& call);

// The data files as a page opens them: a rebuild is told on the error stream as one line, so a
// first run from the command line does not sit silent while the indexes are built.
// Which files a page needs: a page of the user's records only (import, export) is not
// troubled by an almanac that is missing or damaged.
enum class DataNeeded { All, UserFiles };

// The data files as a page opens them. Each file it could not use (or had to repair) is told
// as one German line on the error stream, and the run then ends with code 1.
class CommandLineData {
 public:
  CommandLineData(const std::filesystem::path& directory, std::ostream& err, DataNeeded needed = DataNeeded::All);
  DataFiles& Files() { return files_; }

 private:
  class RebuildNote final : public RebuildObserver {
   public:
    explicit RebuildNote(std::ostream& err) : err_(err) {}
    void Begin(const std::string& name) override;

   private:
    std::ostream& err_;
  };
  RebuildNote note_;
  DataFiles files_;
};

}  // namespace kalvora
