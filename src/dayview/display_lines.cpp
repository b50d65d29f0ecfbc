#include "dayview/display_lines.h"

#include <algorithm>

#include "almanac/media_container.h"
#include "calendar/text_utils.h"

namespace kalvora {
namespace {

// The death sign in Windows-1252.
constexpr char kDagger = '\x86';

}  // namespace

int MeasureText(TextMeasure& measure, bool onlyOneSymbol, std::string_view text, size_t n, int boldLen,
                MediaFlags symbols) {
  n = std::min(n, text.size());
  int width = 0;
  if (onlyOneSymbol) {
    if (symbols.Any()) width += measure.SymbolWidth(3);
  } else {
    if (symbols.sound) width += measure.SymbolWidth(0);
    if (symbols.picture) width += measure.SymbolWidth(1);
    if (symbols.text) width += measure.SymbolWidth(2);
  }
  const std::string_view part = text.substr(0, n);
  if (boldLen <= 0) return width + measure.TextWidth(part);
  const size_t bold = static_cast<size_t>(boldLen);
  if (bold < n) return width + measure.NameWidth(part.substr(0, bold)) + measure.TextWidth(part.substr(bold));
  return width + measure.NameWidth(part);
}

void LineBuilder::AddEntryText(const std::string& left, uint8_t leftBold, const std::string& text, uint8_t boldLen,
                               const MediaRefs& keys, bool withSymbols) {
  const MediaFlags media = media_.Lookup(keys);
  bool symbols = withSymbols && media.Any();
  bool firstLine = true;
  int bold = boldLen;
  // The rest of the text still to be put on lines; the lines are cut out of the text itself.
  std::string_view rest = text;
  const int a = available_;

  auto append = [&](std::string_view line) {
    DisplayLine& d = spare_.empty() ? lines_.emplace_back() : lines_.emplace_back(std::move(spare_.back()));
    if (!spare_.empty()) spare_.pop_back();
    if (firstLine) {
      d.leftText = left;
      d.leftBold = leftBold;
    } else {
      d.leftText.clear();
      d.leftBold = 0;
    }
    d.text.assign(line);
    d.boldLen = static_cast<uint8_t>(std::clamp(bold, 0, 255));
    d.showSymbols = symbols;
    d.media = media;
    d.keys = keys;
  };

  while (!rest.empty()) {
    const MediaFlags shown = symbols ? media : MediaFlags{};
    auto width = [&](size_t n) { return MeasureText(measure_, oneSymbol_, rest, n, bold, shown); };
    std::string_view line;
    size_t consumed = 0;
    if (a < 0 || a < width(rest.size())) {
      // p counts positions from 1; rest[p - 1] is the blank the line would end at.
      size_t p = rest.size();
      bool broken = false;
      while (true) {
        while (p > 0 && rest[p - 1] != ' ') --p;
        if (p == 0) break;
        const char before = p >= 2 ? rest[p - 2] : '\0';
        // A birth or death sign stays with the word after it.
        if (a < width(p - 1) || before == '*' || before == kDagger) {
          --p;
          continue;
        }
        line = rest.substr(0, p - 1);
        consumed = p;
        broken = true;
        break;
      }
      if (!broken) {
        // Not even one word fits: as many characters as fit, at least one.
        p = 1;
        while (p < rest.size() && width(p + 1) < a) ++p;
        line = rest.substr(0, p);
        consumed = p;
        fontTooLarge_ = true;
      }
    } else {
      line = rest;
      consumed = rest.size();
    }
    rest.remove_prefix(consumed);
    const int lineLength = static_cast<int>(line.size());
    append(line);
    symbols = false;
    // The name part goes on with the next line; the blank dropped at the break was part of it
    // too, so it is counted off as well.
    bold = lineLength > bold ? 0 : std::max(0, bold - static_cast<int>(consumed));
    firstLine = false;
  }
  if (firstLine && !left.empty()) {
    bold = 0;
    append({});
  }
}

bool DirectoryMediaLookup::Holds(MediaKind kind, std::string_view code) {
  if (code.size() != kMediaCodeLength) return LooksUp(kind, code);
  uint32_t packed = static_cast<uint32_t>(kind);
  for (const char c : code) packed = packed << 8 | static_cast<uint8_t>(c);
  const auto known = answers_.find(packed);
  if (known != answers_.end()) return known->second;
  const bool held = LooksUp(kind, code);
  answers_.emplace(packed, held);
  return held;
}

bool DirectoryMediaLookup::LooksUp(MediaKind kind, std::string_view code) {
  const std::string name = MediaContainerName(kind, code);
  if (name.empty()) return false;
  auto container = containers_.find(name);
  if (container == containers_.end()) {
    std::set<std::string, std::less<>> codes;
    FileContainer file;
    std::vector<MediaDirectoryEntry> entries;
    // A directory that breaks off keeps the entries before the break, as a lookup of one
    // document in it would find them.
    if (file.Open(JoinPath(dir_, name))) (void)ReadMediaDirectory(file, kind, entries);
    for (MediaDirectoryEntry& e : entries) codes.insert(std::move(e.code));
    container = containers_.emplace(name, std::move(codes)).first;
  }
  return container->second.contains(code);
}

MediaFlags DirectoryMediaLookup::Lookup(const MediaRefs& keys) {
  MediaFlags flags;
  if (dir_.empty()) return flags;
  auto found = [&](MediaKind kind, const std::string& ref, size_t at) {
    if (ref.size() < at + kMediaCodeLength) return false;
    return Holds(kind, std::string_view(ref).substr(at, kMediaCodeLength));
  };
  flags.sound = found(MediaKind::Sound, keys.Sound, 0);
  flags.picture = found(MediaKind::Picture, keys.Pictures, 0) || found(MediaKind::Picture, keys.Pictures, 3);
  flags.text = found(MediaKind::Text, keys.Texts, 0) || found(MediaKind::Text, keys.Texts, 3);
  return flags;
}

}  // namespace kalvora
