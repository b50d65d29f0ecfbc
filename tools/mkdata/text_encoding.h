// Conversion of source texts (UTF-8) into the code pages of the data files: DOS code page 850
// for almanac texts, Windows-1252 for the catalogue texts of sounds and pictures.
#pragma once

#include <string>

namespace kalvora::mkdata {

// False with a message naming the first character the code page cannot hold.
bool Utf8ToDos(const std::string& utf8, std::string& dos, std::string& error);
bool Utf8ToWindows(const std::string& utf8, std::string& ansi, std::string& error);

}  // namespace kalvora::mkdata
