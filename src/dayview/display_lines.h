// The display lines of the day display box: an entry's texts wrapped to the width of the box,
// with the multimedia symbols in front of its first line. The wrapping measures through an
// interface, so the window wraps with its font metrics and the command line by characters.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "almanac/almanac_records.h"
#include "almanac/media_container.h"

namespace kalvora {

// LeftBold and BoldLen: this many leading characters are drawn in the name font.
inline constexpr uint8_t kAllBold = 255;

struct MediaFlags {
  bool sound = false;
  bool picture = false;
  bool text = false;
  bool Any() const { return sound || picture || text; }
  friend bool operator==(const MediaFlags&, const MediaFlags&) = default;
};

struct DisplayLine {
  std::string leftText;  // left column, first line of an entry only
  uint8_t leftBold = 0;
  std::string text;
  uint8_t boldLen = 0;
  bool showSymbols = false;  // first line of an entry with documents
  MediaFlags media;          // every line of the entry carries them, for the cursor and clicks
  MediaRefs keys;
  friend bool operator==(const DisplayLine& a, const DisplayLine& b) {
    return a.leftText == b.leftText && a.leftBold == b.leftBold && a.text == b.text && a.boldLen == b.boldLen &&
           a.showSymbols == b.showSymbols && a.media == b.media && a.keys.Sound == b.keys.Sound &&
           a.keys.Pictures == b.keys.Pictures && a.keys.Texts == b.keys.Texts;
  }
};

// Where the readers of the categories hand their entries.
class EntrySink {
 public:
  virtual ~EntrySink() = default;
  virtual void AddEntryText(const std::string& left, uint8_t leftBold, const std::string& text, uint8_t boldLen,
                            const MediaRefs& keys, bool withSymbols) = 0;
};

// Widths in the units of the surface: pixels in the window, columns on the command line.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual int NameWidth(std::string_view text) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  // Symbol 0 sound, 1 picture, 2 extra text, 3 general, each with one blank of the text font.
  virtual int SymbolWidth(int symbol) = 0;
};

// Which documents of an entry exist.
class MediaLookup {
 public:
  virtual ~MediaLookup() = default;
  virtual MediaFlags Lookup(const MediaRefs& keys) = 0;
};

// The width the first n characters of text take on a line, symbols included.
int MeasureText(TextMeasure& measure, bool onlyOneSymbol, std::string_view text, size_t n, int boldLen,
                MediaFlags symbols);

// Wraps each entry handed to it into lines and appends them.
class LineBuilder final : public EntrySink {
 public:
  // `available`: the width for the text beside the left column (may be negative).
  LineBuilder(TextMeasure& measure, MediaLookup& media, int available, bool onlyOneSymbol)
      : measure_(measure), media_(media), available_(available), oneSymbol_(onlyOneSymbol) {
    lines_.reserve(64);  // a day's lines, without moving them about as the list grows
  }

  void AddEntryText(const std::string& left, uint8_t leftBold, const std::string& text, uint8_t boldLen,
                    const MediaRefs& keys, bool withSymbols) override;

  const std::vector<DisplayLine>& Lines() const { return lines_; }
  std::vector<DisplayLine> TakeLines() { return std::move(lines_); }
  // Lines taken earlier and no longer needed: the next lines are written into their strings,
  // so that a run of days does not allocate every line anew.
  void Recycle(std::vector<DisplayLine>&& used) {
    spare_ = std::move(used);
    lines_.reserve(spare_.size());
  }
  // True once a line had to be cut inside a word because not even a word fitted.
  bool FontTooLarge() const { return fontTooLarge_; }

 private:
  TextMeasure& measure_;
  MediaLookup& media_;
  int available_;
  bool oneSymbol_;
  bool fontTooLarge_ = false;
  std::vector<DisplayLine> lines_;
  std::vector<DisplayLine> spare_;
};

// Measuring by characters: one column each, and a symbol with its blank two columns.
class ColumnMeasure final : public TextMeasure {
 public:
  int NameWidth(std::string_view text) override { return static_cast<int>(text.size()); }
  int TextWidth(std::string_view text) override { return static_cast<int>(text.size()); }
  int SymbolWidth(int) override { return 2; }
};

// Looks the documents up in the containers of a data directory (nothing when it is empty).
class DirectoryMediaLookup final : public MediaLookup {
 public:
  explicit DirectoryMediaLookup(std::string dataDir) : dir_(std::move(dataDir)) {}
  MediaFlags Lookup(const MediaRefs& keys) override;
  const std::string& Directory() const { return dir_; }

 private:
  // Whether the container of `kind` holds the document `code`. The shipped containers do not
  // change while the program runs, so the directory of each container is read once: a day of
  // holidays asks for the flags of a few hundred countries.
  bool Holds(MediaKind kind, std::string_view code);
  bool LooksUp(MediaKind kind, std::string_view code);

  std::string dir_;
  // The codes in each container's directory, by container file name.
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> containers_;
  // Each answer of Holds by kind and code, packed into one number: a year of day pages asks
  // for the same few hundred codes over and over.
  std::unordered_map<uint32_t, bool> answers_;
};

// Finds no documents: for surfaces that show no symbols.
class NoMediaLookup final : public MediaLookup {
 public:
  MediaFlags Lookup(const MediaRefs&) override { return {}; }
};

}  // namespace kalvora
