#pragma once

#include <QByteArray>
#include <QString>

namespace kalvora {

// The resources compiled into the program (string table, dialog templates, help pages).
// Safe to call any number of times; every reader below calls it first.
void EnsureResources();
// The bytes of ":/kalvora/<path>", empty when there is no such resource.
QByteArray ReadResource(const QString& path);

}  // namespace kalvora
