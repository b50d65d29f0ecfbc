/*
 * Shows one picture with its description below it and can copy the picture to the clipboard. The
 * constructor does all the loading: it finds the document, turns the bitmap into a QImage, breaks
 * the description into lines and sizes the window to fit. After that painting and copying use only
 * the stored image and lines, and a failed load leaves a null image that each of them checks for.
 */
#include "media/ui/picture_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>

#include "almanac/media_container.h"
#include "media/description_lines.h"
#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"

namespace kalvora {
namespace {

constexpr int kBorder = 1;
// A window without a picture still shows why: its message gets this much room.
constexpr int kEmptyTextWidth = 220;

}  // namespace

// The key holds one code field per place, one after the other. A short key gives what is left of
// the field, or an empty code when it ends before the field begins.
std::string CodeOfPlace(const std::string& key, int place) {
  const size_t start = place == 2 ? kMediaCodeLength : 0;
  if (key.size() < start + kMediaCodeLength) return key.size() > start ? key.substr(start) : std::string();
  return key.substr(start, kMediaCodeLength);
}

QImage ToQImage(const BitmapImage& b) {
  // A bitmap without area becomes a null image, which the window treats as having no picture.
  if (b.width <= 0 || b.height <= 0) return {};
  if (!b.Indexed()) {
    QImage image(b.width, b.height, QImage::Format_RGB32);
    // Filled row by row through scanLine, with the top byte set to full opacity.
    for (int y = 0; y < b.height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < b.width; ++x) line[x] = 0xFF000000u | b.colours[static_cast<size_t>(y * b.width + x)];
    }
    return image;
  }
  QImage image(b.width, b.height, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (uint32_t c : b.palette) table.push_back(0xFF000000u | c);
  // An index past the colours used shows black, as on a palette display.
  while (table.size() < 256) table.push_back(0xFF000000u);
  image.setColorTable(table);
  // QImage pads its rows to four bytes while the indexes lie without gaps: a row 5 wide takes 8
  // bytes there, so one copy of the whole block would slant the picture.
  for (int y = 0; y < b.height; ++y)
    std::copy_n(b.indexes.data() + static_cast<size_t>(y * b.width), b.width, image.scanLine(y));
  return image;
}

class PictureWindow::Client final : public QWidget {
 public:
  explicit Client(PictureWindow* window) : QWidget(window), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(MediaWindowFont());
    QtCanvas canvas(&painter);
    const PictureWindow& w = *window_;
    // A null image measures 0 by 0, which moves the text frame up to the top.
    const int pw = w.image_.width(), ph = w.image_.height();
    if (!w.image_.isNull()) {
      painter.drawImage(14, 14, w.image_);
      DrawFrame(canvas, false, 14, 14, pw, ph);
      DrawFrame(canvas, true, 9, 9, pw + 10, ph + 10);
    }
    const int width = w.image_.isNull() ? kEmptyTextWidth : pw;
    // For a picture 100 high the outer frame runs from 9 to 119, the text frame starts at 123 and
    // the first line at 128.
    DrawFrame(canvas, true, 9, ph + 23, width + 10, w.textHeight_ + 10);
    painter.setPen(Qt::black);
    for (size_t i = 0; i < w.lines_.size(); ++i) {
      const QRect line(14, ph + 28 + static_cast<int>(i) * w.lineHeight_, width, w.lineHeight_);
      painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, ToQt(w.lines_[i]));
    }
  }

 private:
  PictureWindow* window_;
};

PictureWindow::PictureWindow(const MediaContext& context, int place, const std::string& key)
    : MediaWindow(context, place == 2 ? PositionSlot::MMediaBild2 : PositionSlot::MMediaBild1, "KalvoraVideoDlg"),
      place_(place == 2 ? 2 : 1),
      code_(CodeOfPlace(key, place)) {
  QMenu* file = menuBar()->addMenu("&Datei");
  AddItem(file, "&Ende", 547, [this] { close(); });
  QMenu* picture = menuBar()->addMenu("&Bild");
  AddItem(picture, "&Kopieren", 559, [this] { CopyPicture(); });
  AddHelpMenu(34200);
  auto* client = new Client(this);
  // SetClientSize works on the central widget, so this has to come before it.
  setCentralWidget(client);

  MediaDirectoryEntry entry;
  FileContainer container;
  PictureHeader header;
  // The order matters: the entry found in the first step is used to read the header from the
  // container opened in the second.
  const bool found = FindMediaDocument(context_.dataDir, MediaKind::Picture, code_, entry) &&
                     container.Open(context_.dataDir + "/" + MediaContainerName(MediaKind::Picture, code_)) &&
                     ReadPictureHeader(container, entry, header);
  if (found) {
    setWindowTitle(ToQt(header.title));
    description_ = header.description;
    BitmapImage bitmap;
    // When only the bitmap fails, the title from the header stays and the error text replaces the
    // description.
    if (ReadBitmap(container, header.offset, header.size, bitmap))
      image_ = ToQImage(bitmap);
    else
      description_ = "Bild-Datei fehlerhaft";
  } else {
    description_ = "Bild-Datei fehlerhaft";
  }
  if (QAction* copy = Action(559)) copy->setEnabled(!image_.isNull());

  // Measured with the font that paintEvent sets, or the line breaks and heights would not fit the
  // drawn text.
  const QFontMetrics fm(MediaWindowFont());
  lineHeight_ = fm.height();
  const int width = image_.isNull() ? kEmptyTextWidth : image_.width();
  lines_ = SplitDescription(description_, width,
                            [&fm](std::string_view s) { return fm.horizontalAdvance(ToQt(std::string(s))); });
  textHeight_ = static_cast<int>(lines_.size()) * lineHeight_;
  // The fixed parts leave a margin of 9 beyond the frames. With a picture 100 high and 32 of text,
  // the text frame ends at 165 and the client height is 174.
  SetClientSize(width + 28 + kBorder, image_.height() + textHeight_ + 42);
}

void PictureWindow::CopyPicture() {
  if (image_.isNull()) return;
  SetBusyCursor(true);
  // The clipboard gets a true-colour copy, so an indexed picture goes out without its colour
  // table.
  QApplication::clipboard()->setImage(image_.convertToFormat(QImage::Format_RGB32));
  SetBusyCursor(false);
}

}  // namespace kalvora
