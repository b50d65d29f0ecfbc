#include "app/command_line.h"

#include <ostream>

#include "calendar/code_pages.h"

namespace kalvora {

bool IsCommandLineCall(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a.rfind("--", 0) == 0) return true;
  }
  return false;
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const DataDirectoryInputs& inputs) {
  const CommandLineCall call{args, out, err, inputs};
  const CommandLinePage* dayPage = nullptr;
  for (const std::string& a : args) {
    const std::string_view name = std::string_view(a).substr(0, a.find('='));
    for (const CommandLinePage& page : CommandLinePages()) {
      if (!page.option.empty() && page.option == name) return page.run(call);
    }
  }
  for (const CommandLinePage& page : CommandLinePages()) {
    if (page.option.empty()) dayPage = &page;
  }
  return dayPage ? dayPage->run(call) : 2;
}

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
      value = args[++i];
    } else {
      return fail("zu " + option + " fehlt der Wert" + help);
    }
    if (const std::string fault = take(known->name, value); !fault.empty()) return fail(fault);
  }
  return true;
}

std::string Quoted(std::string_view utf8) { return "\xE2\x80\x9E" + std::string(utf8) + "\xE2\x80\x9C"; }

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

std::optional<std::filesystem::path> UsableDataDirectory(const CommandLineCall& call) {
  const DataDirectory directory = ChooseDataDirectory(call.inputs);
  if (!directory.ok()) {
    call.err << "kalvoraw: " << AnsiToUtf8(directory.error) << "\n";
    return std::nullopt;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(directory.path, ec)) {
    call.err << "kalvoraw: Das Datenverzeichnis " << Quoted(directory.path.string()) << " gibt es nicht.\n";
    return std::nullopt;
  }
  return directory.path;
}

void CommandLineData::RebuildNote::Begin(const std::string& name) {
  err_ << "Die Indizes der " << AnsiToUtf8(name) << "-Datei werden aufgebaut.\n";
}

CommandLineData::CommandLineData(const std::filesystem::path& directory, std::ostream& err)
    : note_(err), files_(directory.string()) {
  files_.SetRebuildObserver(&note_);
  files_.OpenAll();
}

}  // namespace kalvora
