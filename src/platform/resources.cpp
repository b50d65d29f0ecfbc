#include "platform/resources.h"

#include <QFile>

// The resource initialiser lives in the static library; naming it here keeps the linker
// from dropping it from programs that never mention it.
static void InitKalvoraResources() { Q_INIT_RESOURCE(kalvora); }

namespace kalvora {

void EnsureResources() {
  static const bool done = [] {
    InitKalvoraResources();
    return true;
  }();
  (void)done;
}

QByteArray ReadResource(const QString& path) {
  EnsureResources();
  QFile file(":/kalvora/" + path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace kalvora
