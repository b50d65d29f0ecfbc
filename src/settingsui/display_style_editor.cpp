/*
 * Applies the choices made in the display settings windows to working copies of the category
 * styles. DisplayStyleEdits holds one copy per category: Open fills it from the live settings,
 * Commit writes it back and Close drops it. DisplayStyleEditor changes one such style through a
 * reference and reports whether anything changed. It also keeps the user's bold and italic choices
 * apart from the style, because a face can override them for a while.
 */
#include "settingsui/display_style_editor.h"

#include <algorithm>

#include "calendar/search_key.h"

namespace kalvora {
namespace {

// A face name has room for 31 characters in the settings.
constexpr std::size_t kFaceNameLength = 31;

// Compares as unsigned char, since a signed char would put letters above 127, such as "Ä", before
// "A".
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(UpperAnsiChar(x)) < static_cast<unsigned char>(UpperAnsiChar(y));
  });
}

bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (UpperAnsiChar(text[i]) != UpperAnsiChar(prefix[i])) return false;
  }
  return true;
}

// Accepts one to three digits and nothing else, so the result is at most 999 and fits int16_t. On
// failure value stays untouched.
bool ParseDecimal(const std::string& text, int16_t& value) {
  if (text.empty() || text.size() > 3) return false;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  value = static_cast<int16_t>(n);
  return true;
}

}  // namespace

// Equal names are kept, in their font list order. Positions in the result do not match positions
// in fonts.
std::vector<std::string> SortedFaceNames(const std::vector<FontDescription>& fonts) {
  std::vector<std::string> names;
  names.reserve(fonts.size());
  for (const FontDescription& f : fonts) names.push_back(f.face);
  std::stable_sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

// The first match need not be the exact one: among the size items, "1" selects "10" at index 6.
int SelectByPrefix(const std::vector<std::string>& items, std::string_view prefix) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (BeginsWithIgnoringCase(items[i], prefix)) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> SizeItems() {
  std::vector<std::string> items;
  for (int size = 4; size <= 20; ++size) items.push_back(std::to_string(size));
  return items;
}

// Keeps references only, so the style and the font list must outlive the editor. The remembered
// choices start from the style as it is now, in the member order of Remembered.
DisplayStyleEditor::DisplayStyleEditor(CategoryFontStyle& working, const std::vector<FontDescription>& fonts)
    : working_(working), fonts_(fonts) {
  remembered_ = {working.names.italic, working.names.bold, working.texts.italic, working.texts.bold};
}

bool DisplayStyleEditor::ChooseFace(const std::string& selected) {
  // Cuts to 31 characters before comparing, so that a longer text matches the stored name and the
  // font list entries.
  const std::string face = selected.substr(0, std::min<std::size_t>(selected.size(), kFaceNameLength));
  if (face == working_.faceName) return false;
  working_.faceName = face;
  const auto font =
      std::find_if(fonts_.begin(), fonts_.end(), [&](const FontDescription& f) { return f.face == face; });
  if (font != fonts_.end()) {
    // A face that is bold or italic in itself has no normal style to offer: its boxes show
    // the mark and wait, and the user's own choices come back with the next normal face.
    boldEnabled_ = font->weight <= 400;
    // The forced 1 goes into the style but not into remembered_. With bold off, a face of weight
    // 700 shows a checked, disabled box, and the next face of weight 400 turns bold off again.
    working_.names.bold = boldEnabled_ ? remembered_.namesBold : int16_t{1};
    working_.texts.bold = boldEnabled_ ? remembered_.textsBold : int16_t{1};
    italicEnabled_ = !font->italic;
    working_.names.italic = italicEnabled_ ? remembered_.namesItalic : int16_t{1};
    working_.texts.italic = italicEnabled_ ? remembered_.textsItalic : int16_t{1};
  }
  return true;
}

bool DisplayStyleEditor::ChooseSize(const std::string& item) {
  int16_t size = 0;
  if (!ParseDecimal(item, size) || size == working_.size) return false;
  working_.size = size;
  return true;
}

bool DisplayStyleEditor::ChooseColor(int control, int index) {
  if (index < 0 || index > 15) return false;
  uint8_t* color = control == kFieldColorList   ? &working_.fieldColor
                   : control == kNamesColorList ? &working_.names.color
                   : control == kTextsColorList ? &working_.texts.color
                                                : nullptr;
  // An unknown control ends here as well as a repeated choice, so neither causes a redraw.
  if (color == nullptr || *color == index) return false;
  *color = static_cast<uint8_t>(index);
  return true;
}

// Casting const away is allowed because this overload runs only on a non-const editor; it keeps
// the control mapping in one place.
int16_t* DisplayStyleEditor::Field(int control) {
  return const_cast<int16_t*>(static_cast<const DisplayStyleEditor*>(this)->Field(control));
}

const int16_t* DisplayStyleEditor::Field(int control) const {
  switch (control) {
    case kNamesItalic:
      return &working_.names.italic;
    case kNamesBold:
      return &working_.names.bold;
    case kNamesUnderline:
      return &working_.names.underline;
    case kNamesQuality:
      return &working_.names.quality;
    case kTextsItalic:
      return &working_.texts.italic;
    case kTextsBold:
      return &working_.texts.bold;
    case kTextsUnderline:
      return &working_.texts.underline;
    case kTextsQuality:
      return &working_.texts.quality;
    default:
      return nullptr;
  }
}

bool DisplayStyleEditor::ClickBox(int control) {
  int16_t* value = Field(control);
  // The enabled check also protects remembered_: a click while the face forces the box to 1 would
  // otherwise overwrite the user's own choice.
  if (value == nullptr || !Box(control).enabled) return false;
  *value = *value != 0 ? int16_t{0} : int16_t{1};
  // Only italic and bold are remembered, as no face overrides underline or quality.
  switch (control) {
    case kNamesItalic:
      remembered_.namesItalic = *value;
      break;
    case kNamesBold:
      remembered_.namesBold = *value;
      break;
    case kTextsItalic:
      remembered_.textsItalic = *value;
      break;
    case kTextsBold:
      remembered_.textsBold = *value;
      break;
    default:
      break;
  }
  return true;
}

// An unknown control reads as disabled and unchecked, while underline and quality are always
// enabled.
StyleBox DisplayStyleEditor::Box(int control) const {
  const int16_t* value = Field(control);
  if (value == nullptr) return {false, false};
  bool enabled = true;
  if (control == kNamesBold || control == kTextsBold) enabled = boldEnabled_;
  if (control == kNamesItalic || control == kTextsItalic) enabled = italicEnabled_;
  return {enabled, *value != 0};
}

bool DisplayStyleEdits::Open(int category, const SettingsRecord& live) {
  if (category < 1 || category > 6) return false;
  const auto i = static_cast<std::size_t>(category - 1);
  // Copies the live style only on the first opening; copying again would discard changes not yet
  // committed.
  if (!open_[i]) {
    open_[i] = true;
    working_[i] = live.Darstellung[i];
  }
  return true;
}

bool DisplayStyleEdits::IsOpen(int category) const {
  return category >= 1 && category <= 6 && open_[static_cast<std::size_t>(category - 1)];
}

// Does not check that the category is open. Outside 1 to 6 at() throws, also for 0, whose index -1
// becomes a huge unsigned number. The reference points into this object and lives no longer than
// it.
CategoryFontStyle& DisplayStyleEdits::Working(int category) {
  return working_.at(static_cast<std::size_t>(category - 1));
}

// Leaves the edits open, so Close must still follow for each window. With categories 2 and 5 open
// it returns 2 and 5, in ascending order.
std::vector<int> DisplayStyleEdits::Commit(SettingsRecord& live) const {
  std::vector<int> committed;
  for (std::size_t i = 0; i < open_.size(); ++i) {
    if (!open_[i]) continue;
    live.Darstellung[i] = working_[i];
    committed.push_back(static_cast<int>(i) + 1);
  }
  return committed;
}

// Clears only the flag; the old style stays in working_ until the next Open overwrites it.
void DisplayStyleEdits::Close(int category) {
  if (category >= 1 && category <= 6) open_[static_cast<std::size_t>(category - 1)] = false;
}

}  // namespace kalvora
