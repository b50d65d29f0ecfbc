// The rules of the display settings window: what each of its controls does to the style
// of its category, and how a face that is bold or italic in itself takes over the "Fett"
// and "Kursiv" boxes while the user's own choices wait for a normal face again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_record.h"

namespace kalvora {

// One font the system offers: the face, the weight of its normal style (400 normal, 700
// bold) and whether that style is italic.
struct FontDescription {
  std::string face;  // Windows-1252, at most 31 characters
  int weight = 400;
  bool italic = false;
};

// The face list holds at most this many fonts; the system's further ones are left out.
inline constexpr std::size_t kMaxFontList = 201;

// Control numbers of the window.
inline constexpr int kFaceList = 320;
inline constexpr int kSizeList = 321;
inline constexpr int kFieldColorList = 322;
inline constexpr int kNamesColorList = 323;
inline constexpr int kNamesItalic = 324;
inline constexpr int kNamesBold = 325;
inline constexpr int kNamesUnderline = 326;
inline constexpr int kNamesQuality = 327;
inline constexpr int kTextsColorList = 328;
inline constexpr int kTextsItalic = 329;
inline constexpr int kTextsBold = 330;
inline constexpr int kTextsUnderline = 331;
inline constexpr int kTextsQuality = 332;

// The face names in the order of the sorted face list (letter case ignored, as the list
// box sorts).
std::vector<std::string> SortedFaceNames(const std::vector<FontDescription>& fonts);
// The first item that begins with prefix, letter case ignored, or -1: the list box's
// selection by prefix. An empty prefix selects the first item.
int SelectByPrefix(const std::vector<std::string>& items, std::string_view prefix);
// The items of the size list: "4" ... "20".
std::vector<std::string> SizeItems();

struct StyleBox {
  bool enabled = true;
  bool checked = false;
  friend bool operator==(const StyleBox&, const StyleBox&) = default;
};

// Edits one category's style. Each handler returns whether the style changed, that is
// whether the sample is to be drawn again; a repeated notification changes nothing.
class DisplayStyleEditor {
 public:
  DisplayStyleEditor(CategoryFontStyle& working, const std::vector<FontDescription>& fonts);

  // The face chosen in the face list, in full (at most 32 characters are read). A face the
  // font list does not hold leaves the boxes as they are but is taken.
  bool ChooseFace(const std::string& face);
  // The text of the size item chosen; one that is no number changes nothing.
  bool ChooseSize(const std::string& item);
  // List 322, 323 or 328 and the colour index chosen (0..15).
  bool ChooseColor(int control, int index);
  // A click on a check box 324..332. The italic and bold boxes act only while enabled.
  bool ClickBox(int control);

  StyleBox Box(int control) const;
  const CategoryFontStyle& Working() const { return working_; }

  // Names italic, names bold, texts italic, texts bold as the user last chose them.
  struct Remembered {
    int16_t namesItalic = 0;
    int16_t namesBold = 0;
    int16_t textsItalic = 0;
    int16_t textsBold = 0;
  };
  const Remembered& RememberedStyles() const { return remembered_; }

 private:
  int16_t* Field(int control);
  const int16_t* Field(int control) const;

  CategoryFontStyle& working_;
  const std::vector<FontDescription>& fonts_;
  Remembered remembered_;
  bool boldEnabled_ = true;
  bool italicEnabled_ = true;
};

// The styles under edit in the open display settings windows, one per category, kept
// apart from the live settings until OK.
class DisplayStyleEdits {
 public:
  // Opens the edit of category 1..6 with the live style; an edit already open is kept with
  // its changes. Returns false for a category outside 1..6.
  bool Open(int category, const SettingsRecord& live);
  bool IsOpen(int category) const;
  // The style under edit; only for an open category.
  CategoryFontStyle& Working(int category);
  // OK: the styles of every open edit go into the live settings, and nothing else does.
  // Returns the categories committed.
  std::vector<int> Commit(SettingsRecord& live) const;
  // The window of the category has closed; its changes are forgotten.
  void Close(int category);

 private:
  std::array<bool, 6> open_{};
  std::array<CategoryFontStyle, 6> working_{};
};

}  // namespace kalvora
