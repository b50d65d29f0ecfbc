#pragma once

#include <QString>

#include <string>

namespace kalvora {

// The one crossing between the program's Windows-1252 texts and Qt's Unicode strings.
// A character Windows-1252 cannot hold becomes '?', so a text never grows or shrinks
// in byte count unexpectedly when it comes back from a widget.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

}  // namespace kalvora
