#include "platform/text_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "calendar/code_pages.h"
#include "platform/text_codec.h"

namespace kalvora {
namespace {

constexpr int kMargin = 2;
// Columns run to 60 as the viewer's lines are at most that wide; a longer line still
// selects to its end.
constexpr int kMaxColumn = 256;

}  // namespace

TextViewer::TextViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("dewViewer");
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(pal);
  verticalScrollBar()->setSingleStep(1);
}

void TextViewer::SetLineCount(int64_t count) {
  count_ = std::max<int64_t>(count, 0);
  anchor_ = caret_ = Place{};
  UpdateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
  emit selectionChanged();
}

void TextViewer::SetViewerFont(const QFont& font, bool oem) {
  setFont(font);
  viewport()->setFont(font);
  oem_ = oem;
  UpdateScrollRange();
  viewport()->update();
}

int TextViewer::LineHeight() const { return std::max(1, QFontMetrics(font()).height() + 1); }

int TextViewer::CharWidth() const { return std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('M'))); }

int TextViewer::VisibleLines() const { return std::max(1, (viewport()->height() - kMargin) / LineHeight()); }

void TextViewer::UpdateScrollRange() {
  const int64_t top = std::max<int64_t>(0, count_ - VisibleLines());
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(top, INT32_MAX)));
  verticalScrollBar()->setPageStep(VisibleLines());
}

void TextViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

QString TextViewer::Display(int64_t line) const {
  if (!source_ || line < 1 || line > count_) return {};
  const std::string text = source_(line);
  return ToQt(oem_ ? OemToAnsiText(text) : text);
}

bool TextViewer::GetSelection(LineSelection& s) const {
  s.startLine = static_cast<int32_t>(anchor_.line);
  s.startColumn = static_cast<int16_t>(anchor_.column);
  s.endLine = static_cast<int32_t>(caret_.line);
  s.endColumn = static_cast<int16_t>(caret_.column);
  if (std::make_pair(s.endLine, s.endColumn) < std::make_pair(s.startLine, s.startColumn)) {
    std::swap(s.startLine, s.endLine);
    std::swap(s.startColumn, s.endColumn);
  }
  return count_ > 0 && !s.Empty();
}

void TextViewer::SetSelection(const LineSelection& s) {
  anchor_ = Place{std::clamp<int64_t>(s.startLine, 1, std::max<int64_t>(count_, 1)), std::max<int>(s.startColumn, 1)};
  caret_ = Place{std::clamp<int64_t>(s.endLine, 1, std::max<int64_t>(count_, 1)), std::max<int>(s.endColumn, 1)};
  viewport()->update();
  emit selectionChanged();
}

std::string TextViewer::SelectedUtf8() const {
  LineSelection s;
  if (!GetSelection(s)) return {};
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(s.endLine));
  for (int64_t i = 1; i <= std::min<int64_t>(s.endLine, count_); ++i)
    lines.push_back(i >= s.startLine ? FromQt(Display(i)) : std::string());
  return AnsiToUtf8(SelectedText(lines, s));
}

bool TextViewer::Copy() {
  const std::string text = SelectedUtf8();
  if (text.empty()) return false;
  QApplication::clipboard()->setText(QString::fromUtf8(text.c_str()));
  return true;
}

TextViewer::Place TextViewer::PlaceAt(const QPoint& p) const {
  Place place;
  const int64_t line = verticalScrollBar()->value() + (p.y() - kMargin) / LineHeight() + 1;
  place.line = std::clamp<int64_t>(line, 1, std::max<int64_t>(count_, 1));
  const int column = (p.x() - kMargin + CharWidth() / 2) / CharWidth() + 1;
  place.column = std::clamp(column, 1, kMaxColumn);
  return place;
}

void TextViewer::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || count_ == 0) return;
  MoveCaret(PlaceAt(event->pos()), (event->modifiers() & Qt::ShiftModifier) != 0);
}

void TextViewer::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || count_ == 0) return;
  MoveCaret(PlaceAt(event->pos()), true);
}

void TextViewer::MoveCaret(Place to, bool extend) {
  to.line = std::clamp<int64_t>(to.line, 1, std::max<int64_t>(count_, 1));
  to.column = std::clamp(to.column, 1, kMaxColumn);
  caret_ = to;
  if (!extend) anchor_ = to;
  EnsureVisible(to.line);
  viewport()->update();
  emit selectionChanged();
}

void TextViewer::EnsureVisible(int64_t line) {
  QScrollBar* bar = verticalScrollBar();
  const int64_t top = bar->value() + 1;
  if (line < top)
    bar->setValue(static_cast<int>(line - 1));
  else if (line >= top + VisibleLines())
    bar->setValue(static_cast<int>(line - VisibleLines()));
}

void TextViewer::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) ||
      (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ControlModifier))) {
    Copy();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    SetSelection(LineSelection{1, 1, static_cast<int32_t>(count_), 61});
    return;
  }
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  Place to = caret_;
  const int64_t line_length = Display(to.line).size();
  switch (event->key()) {
    case Qt::Key_Up:
      --to.line;
      break;
    case Qt::Key_Down:
      ++to.line;
      break;
    case Qt::Key_Left:
      if (to.column > 1) {
        --to.column;
      } else if (to.line > 1) {
        --to.line;
        to.column = static_cast<int>(Display(to.line).size()) + 1;
      }
      break;
    case Qt::Key_Right:
      if (to.column <= line_length)
        ++to.column;
      else if (to.line < count_)
        to = Place{to.line + 1, 1};
      break;
    case Qt::Key_Home:
      to = (event->modifiers() & Qt::ControlModifier) ? Place{1, 1} : Place{to.line, 1};
      break;
    case Qt::Key_End:
      if (event->modifiers() & Qt::ControlModifier) to.line = count_;
      to.column = static_cast<int>(Display(to.line).size()) + 1;
      break;
    case Qt::Key_PageUp:
      to.line -= VisibleLines();
      break;
    case Qt::Key_PageDown:
      to.line += VisibleLines();
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  MoveCaret(to, shift);
}

void TextViewer::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.setFont(font());
  const int h = LineHeight(), cw = CharWidth();
  const QFontMetrics fm(font());
  LineSelection s;
  const bool selected = GetSelection(s);
  const int64_t first = verticalScrollBar()->value() + 1;
  for (int i = 0; i <= VisibleLines(); ++i) {
    const int64_t line = first + i;
    if (line > count_) break;
    const int y = kMargin + i * h;
    const QString text = Display(line);
    if (selected && line >= s.startLine && line <= s.endLine) {
      const int from = line == s.startLine ? s.startColumn : 1;
      const int to = line == s.endLine ? s.endColumn : static_cast<int>(text.size()) + 2;
      if (to > from)
        p.fillRect(kMargin + (from - 1) * cw, y, (to - from) * cw, h, palette().color(QPalette::Highlight));
    }
    // Character by character on the column grid, so a selection always covers whole letters.
    for (int c = 0; c < text.size(); ++c) {
      const int column = c + 1;
      const bool inside = selected &&
                          std::make_pair<int64_t, int>(int64_t{line}, int{column}) >=
                              std::make_pair<int64_t, int>(int64_t{s.startLine}, int{s.startColumn}) &&
                          std::make_pair<int64_t, int>(int64_t{line}, int{column}) <
                              std::make_pair<int64_t, int>(int64_t{s.endLine}, int{s.endColumn});
      p.setPen(inside ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
      p.drawText(kMargin + c * cw, y + fm.ascent(), QString(text[c]));
    }
  }
  if (hasFocus() && count_ > 0 && caret_.line >= first && caret_.line < first + VisibleLines() + 1) {
    const int y = kMargin + static_cast<int>(caret_.line - first) * h;
    p.setPen(Qt::black);
    p.drawLine(kMargin + (caret_.column - 1) * cw, y, kMargin + (caret_.column - 1) * cw, y + h - 1);
  }
}

}  // namespace kalvora
