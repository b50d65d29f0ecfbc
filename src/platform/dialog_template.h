#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

// A dialog as data: caption, size and controls in dialog units (see docs/dialog-templates.md).
struct ControlTemplate {
  int number = 0;
  std::string kind;  // static, icon, button, ok, cancel, help, check, radio, group, shade,
                     // text, number, date, spin, list, combo, edit, scrollbar
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;                            // UTF-8 as written in the file
  std::map<std::string, std::string> options;  // key=value and bare flags (value "")
  bool Has(const std::string& flag) const { return options.count(flag) != 0; }
  std::string Option(const std::string& key, const std::string& fallback = {}) const;
  int IntOption(const std::string& key, int fallback) const;
};

struct DialogTemplate {
  std::string name;
  std::string caption;  // UTF-8
  int x = 0, y = 0, width = 0, height = 0;
  int helpContext = 0;
  std::vector<ControlTemplate> controls;
  const ControlTemplate* Find(int number) const;
};

struct TemplateError {
  int line = 0;
  std::string message;
};

// Reads one template; on a malformed line it gives no template and says which line.
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string_view name,
                                                  TemplateError* error = nullptr);

// The fixed dialog base units: one horizontal unit is 6/4, one vertical 13/8 logical pixels.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
constexpr int DialogUnitsToPixelsX(int units) { return units * kBaseUnitX / 4; }
constexpr int DialogUnitsToPixelsY(int units) { return units * kBaseUnitY / 8; }

}  // namespace kalvora
