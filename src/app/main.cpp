// kalvoraw: a command-line page when asked for one, else the window. This file links no Qt: the
// window and everything it needs lie in libkalvora-window.so, loaded only when the window opens,
// so that `kalvoraw --tag ...` starts as fast as a shell tool.
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Where the window library lies: beside the program (the build tree, a portable copy), else in
// the program's private library folder of an installation (KALVORA_WINDOW_LIBRARY_DIR, relative
// to the program's folder).
std::vector<std::filesystem::path> WindowLibraryPlaces() {
  const std::filesystem::path dir = kalvora::ProgramDirectory();
  constexpr const char* kName = "libkalvora-window.so";
  return {dir / kName, dir / KALVORA_WINDOW_LIBRARY_DIR / kName};
}

int RunWindow(int argc, char** argv) {
  std::string why;
  for (const std::filesystem::path& place : WindowLibraryPlaces()) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) continue;
    void* library = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      why = dlerror();
      break;
    }
    using Entry = int (*)(int, char**);
    if (auto entry = reinterpret_cast<Entry>(dlsym(library, "KalvoraRunWindow"))) return entry(argc, argv);
    why = dlerror();
    break;
  }
  if (why.empty()) why = "libkalvora-window.so fehlt";
  std::cerr << "kalvoraw: das Fenster kann nicht geöffnet werden (" << why.substr(0, 200) << ")\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "KalvoraW " KALVORA_VERSION "\n";
    return 0;
  }
  // A print-out to a PDF file (--drucke) draws with the window library's fonts and printer
  // layer, though it opens no window either.
  if (std::find(args.begin(), args.end(), "--drucke") != args.end()) return RunWindow(argc, argv);
  // With options the program prints a page and opens no window.
  if (kalvora::IsCommandLineCall(args)) {
    std::ios::sync_with_stdio(false);
    // A range of days frees and takes the same memory day after day; giving it back to the
    // system and faulting it in again was a twentieth of a year's pages. The process is short.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    return kalvora::RunCommandLine(args, std::cout, std::cerr,
                                   kalvora::DataDirectoryInputsFromEnvironment(kalvora::ProgramDirectory()));
  }
  if (!kalvora::CheckWindowArguments(args, std::cerr)) return 2;
  return RunWindow(argc, argv);
}
