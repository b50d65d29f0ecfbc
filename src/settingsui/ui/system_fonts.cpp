#include "settingsui/ui/system_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

#include "platform/text_codec.h"

namespace kalvora {
namespace {

// The family's most normal style: the lightest weight of its styles, italic only when
// every style is.
FontDescription Describe(const QString& family, const QString& name) {
  FontDescription font;
  font.face = FromQt(name);
  const QStringList styles = QFontDatabase::styles(family);
  if (styles.isEmpty()) return font;
  int weight = 1000;
  bool italic = true;
  for (const QString& style : styles) {
    weight = std::min(weight, QFontDatabase::weight(family, style));
    italic = italic && QFontDatabase::italic(family, style);
  }
  font.weight = weight;
  font.italic = italic;
  return font;
}

}  // namespace

std::vector<FontDescription> SystemFontList() {
  std::vector<FontDescription> fonts;
  const QStringList families = QFontDatabase::families(QFontDatabase::Latin);
  for (const char* alias : {"Times New Roman", "Arial", "Courier New"}) {
    const QString resolved = QFontInfo(QFont(alias)).family();
    if (families.contains(resolved) && !families.contains(alias)) fonts.push_back(Describe(resolved, alias));
  }
  for (const QString& family : families) {
    if (fonts.size() >= kMaxFontList) break;
    if (QFontDatabase::isPrivateFamily(family)) continue;
    // A family that several foundries supply comes once for each as "Name [foundry]"; the
    // user asks for the family, and fontconfig finds it by its name alone.
    QString name = family;
    if (const qsizetype bracket = name.indexOf(" ["); bracket > 0) name.truncate(bracket);
    // A face name has room for 31 characters, and only a name the settings can hold
    // finds its font again.
    const std::string face = FromQt(name);
    if (face.empty() || face.size() > 31 || ToQt(face) != name) continue;
    if (std::any_of(fonts.begin(), fonts.end(), [&](const FontDescription& f) { return f.face == face; })) continue;
    fonts.push_back(Describe(family, name));
  }
  if (fonts.size() > kMaxFontList) fonts.resize(kMaxFontList);
  return fonts;
}

}  // namespace kalvora
