#include "text_encoding.h"

#include "calendar/code_pages.h"

namespace kalvora::mkdata {
namespace {

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 6) return 2;
  if ((lead >> 4) == 14) return 3;
  return 4;
}

// The first character (as UTF-8) for which `fits` fails.
template <typename Fits>
std::string FirstMisfit(const std::string& utf8, Fits fits) {
  for (size_t i = 0; i < utf8.size();) {
    size_t n = Utf8Length(static_cast<unsigned char>(utf8[i]));
    std::string ch = utf8.substr(i, n);
    if (!fits(ch)) return ch;
    i += n;
  }
  return {};
}

}  // namespace

bool Utf8ToWindows(const std::string& utf8, std::string& ansi, std::string& error) {
  if (!IsValidUtf8(utf8)) {
    error = "text is not valid UTF-8";
    return false;
  }
  bool exact = true;
  ansi = Utf8ToAnsi(utf8, &exact);
  if (exact) return true;
  std::string bad = FirstMisfit(utf8, [](const std::string& ch) {
    bool ok = true;
    Utf8ToAnsi(ch, &ok);
    return ok;
  });
  error = "character '" + bad + "' is not in Windows-1252";
  return false;
}

bool Utf8ToDos(const std::string& utf8, std::string& dos, std::string& error) {
  std::string ansi;
  if (!Utf8ToWindows(utf8, ansi, error)) {
    if (error.find("Windows-1252") != std::string::npos) error.replace(error.find("Windows-1252"), 12, "code page 850");
    return false;
  }
  bool exact = true;
  dos = AnsiToOemText(ansi, &exact);
  if (exact) return true;
  std::string bad = FirstMisfit(utf8, [](const std::string& ch) {
    bool ok = true;
    AnsiToOemText(Utf8ToAnsi(ch), &ok);
    return ok;
  });
  error = "character '" + bad + "' is not in code page 850";
  return false;
}

}  // namespace kalvora::mkdata
