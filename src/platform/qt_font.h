#pragma once

#include <QFont>

#include "platform/canvas.h"

namespace kalvora {

// The Qt font that gives the metrics a FontSpec asks for: a negative height is the
// character height (the em of the face), a positive one the cell height (ascent+descent).
// "Times New Roman", "Arial" and "Courier New" resolve through fontconfig to the
// metric-compatible Liberation faces.
QFont ToQtFont(const FontSpec& request);

}  // namespace kalvora
