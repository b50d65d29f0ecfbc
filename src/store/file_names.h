#pragma once
// The files of a file block, derived from its name: a path without extension,
// optionally "data;index;save" in three parts separated by ';' (a missing part
// means the first).

#include <string>
#include <string_view>

namespace kalvora::store {

struct FileBlockNames {
  std::string data;     // .DAT
  std::string index;    // .IX
  std::string journal;  // .DIA, beside the data file
  std::string save;     // .SAV
  std::string message;  // .MSG, beside the data file
  std::string lock;     // .LCK, beside the data file: the lock of the whole block
  bool hasSavePart = false;
};

// The part with its extension replaced: a dot in the last path component and
// everything after it is replaced, else a dot is appended.
std::string WithExtension(std::string_view part, std::string_view extension);
FileBlockNames MakeFileBlockNames(std::string_view name);

}  // namespace kalvora::store
