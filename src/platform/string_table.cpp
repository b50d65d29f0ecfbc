#include "platform/string_table.h"

#include <QStringList>

#include <map>

#include "platform/resources.h"
#include "platform/text_codec.h"

namespace kalvora {
namespace {
const std::map<int, std::string>& Table() {
  static const std::map<int, std::string> table = [] {
    std::map<int, std::string> t;
    const QString all = QString::fromUtf8(ReadResource("strings.txt"));
    for (const QString& line : all.split('\n')) {
      if (line.isEmpty() || line.startsWith('#')) continue;
      const qsizetype space = line.indexOf(' ');
      bool ok = false;
      const int number = line.left(space).toInt(&ok);
      if (!ok || space < 0) continue;
      std::string text = FromQt(line.mid(space + 1));
      if (text.size() > 255) text.resize(255);
      t[number] = text;
    }
    return t;
  }();
  return table;
}
}  // namespace

std::string LoadString(int number) {
  const auto& table = Table();
  auto found = table.find(number);
  return found == table.end() ? std::string() : found->second;
}

}  // namespace kalvora
