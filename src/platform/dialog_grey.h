// The light grey of every window and dialog of the program (colour 8 of the colour table).
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kalvora {

inline QColor DialogGrey() { return QColor(192, 192, 192); }

// The widget fills its background with the dialog grey.
inline void UseDialogGrey(QWidget& widget) {
  widget.setAutoFillBackground(true);
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, DialogGrey());
  widget.setPalette(palette);
}

}  // namespace kalvora
