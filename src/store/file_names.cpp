/*
 * Turns the name of a file block into its six paths without touching the disk. MakeFileBlockNames
 * cuts the name at semicolons, CleanPart strips blanks from the pieces, and WithExtension puts
 * each file's extension on the piece it belongs to. The first piece also stands in for an index or
 * save piece that is missing or empty.
 */
#include "store/file_names.h"

#include <vector>

namespace kalvora::store {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Blanks are removed from the file name itself. The directory part is kept as
// it is: on this system a data directory may well contain a blank.
std::string CleanPart(std::string_view part) {
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  // Ends up just behind the last separator, so blanks inside directories survive: "/my dir/or der"
  // becomes "/my dir/order".
  size_t start = 0;
  for (size_t i = 0; i < part.size(); ++i) {
    if (IsSeparator(part[i])) start = i + 1;
  }
  std::string out(part.substr(0, start));
  for (char c : part.substr(start)) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

}  // namespace

std::string WithExtension(std::string_view part, std::string_view extension) {
  size_t cut = part.size();
  // Searching backwards and stopping at a separator keeps a dot in a directory from being cut:
  // "/v1.2/stock" gives "/v1.2/stock.DAT", and "a.b.c" gives "a.b.DAT".
  for (size_t i = part.size(); i-- > 0;) {
    if (IsSeparator(part[i])) break;
    if (part[i] == '.') {
      cut = i;
      break;
    }
  }
  std::string out(part.substr(0, cut));
  out.push_back('.');
  out.append(extension);
  return out;
}

FileBlockNames MakeFileBlockNames(std::string_view name) {
  std::vector<std::string> parts;
  size_t from = 0;
  // Stops after three parts, so in "a;b;c;d" the "d" is ignored. A trailing semicolon yields an
  // empty part, which counts as missing below.
  while (parts.size() < 3) {
    const size_t semi = name.find(';', from);
    parts.push_back(CleanPart(name.substr(from, semi == std::string_view::npos ? semi : semi - from)));
    if (semi == std::string_view::npos) break;
    from = semi + 1;
  }
  const std::string& first = parts[0];
  const std::string& second = parts.size() > 1 && !parts[1].empty() ? parts[1] : first;
  const bool third = parts.size() > 2 && !parts[2].empty();
  FileBlockNames n;
  n.data = WithExtension(first, "DAT");
  n.index = WithExtension(second, "IX");
  n.journal = WithExtension(first, "DIA");
  n.save = WithExtension(third ? parts[2] : first, "SAV");
  n.message = WithExtension(first, "MSG");
  n.lock = WithExtension(first, "LCK");
  n.hasSavePart = third;
  return n;
}

}  // namespace kalvora::store
