/*
 * Paints on small white images through the Qt canvas and judges the result by the pixels that are
 * no longer white, or asks the font conversion and the text measuring for their numbers. The
 * drawing cases keep the canvas in an inner block, so that it is destroyed before the image is
 * read back. Text positions are checked with a few pixels of tolerance, since glyph shapes depend
 * on the installed fonts; rectangles, lines and pictures are checked exactly.
 */
#include <QFontMetrics>
#include <QImage>
#include <QtTest>

#include "platform/drawing.h"
#include "platform/qt_canvas.h"
#include "platform/qt_font.h"

using namespace kalvora;

namespace {

// The box of all pixels that are not white.
QRect Ink(const QImage& image) {
  // Starts as a null rectangle, which |= replaces by the first pixel found; an image without ink
  // therefore returns an empty box.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  return box;
}

QImage White(int w = 300, int h = 120) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace

class QtCanvasTest : public QObject {
  Q_OBJECT
 private slots:
  // A negative height asks for the character size, so -20 gives a pixel size of 20. A positive one
  // asks for the whole cell: 23 has to give a font whose metrics height is 22 to 24.
  void fontHeightsGiveTheAskedMetrics() {
    for (const char* face : {"Times New Roman", "Arial", "Courier New"}) {
      const QFont character = ToQtFont(FontSpec{face, -20});
      QCOMPARE(character.pixelSize(), 20);
      const QFont cell = ToQtFont(FontSpec{face, 23});
      QVERIFY2(std::abs(QFontMetrics(cell).height() - 23) <= 1, face);
    }
    const QFont styled = ToQtFont(FontSpec{"Arial", -12, 700, true, true});
    QCOMPARE(styled.weight(), QFont::Bold);
    QVERIFY(styled.italic());
    QVERIFY(styled.underline());
  }

  void textAlignsOnItsReferencePoint() {
    const struct {
      unsigned align;
      int x, y;
    } cases[] = {
        {kAlignCenter, 150, 40}, {kAlignRight, 200, 40}, {kAlignLeft, 20, 40}, {kAlignLeft | kAlignBaseline, 20, 80}};
    for (const auto& c : cases) {
      QImage image = White();
      {
        QtCanvas canvas(&image);
        canvas.SetFont(FontSpec{"Arial", -20});
        canvas.SetTextAlign(c.align);
        canvas.TextOut(c.x, c.y, "HHHH");
      }
      const QRect ink = Ink(image);
      QVERIFY(!ink.isEmpty());
      // Centre is compared with its full mask and tested first, so that a value sharing only some
      // of its bits does not pass as centred.
      if ((c.align & kAlignCenter) == kAlignCenter) {
        QVERIFY(std::abs(ink.center().x() - c.x) <= 2);
      } else if (c.align & kAlignRight) {
        QVERIFY(std::abs(ink.right() - c.x) <= 3);
      } else {
        QVERIFY(std::abs(ink.left() - c.x) <= 3);
      }
      if ((c.align & kAlignBaseline) == kAlignBaseline) {
        QVERIFY(std::abs(ink.bottom() - c.y) <= 1);  // capitals stand on the baseline
      } else {
        QVERIFY(ink.top() >= c.y && ink.top() <= c.y + 6);  // the cell starts at y
      }
    }
  }

  void oneBitPicturesTakeTheTextColour() {
    QImage image = White(80, 80);
    {
      QtCanvas canvas(&image);
      canvas.SetTextColor(ColorOf(9));
      canvas.SetBackColor(ColorOf(15));
      canvas.DrawPicture("Bmp_Zif7", 5, 3);
      // Drawn under one spelling and measured under another: the lookup has to ignore case.
      QCOMPARE(canvas.PictureSize("BMP_ZIF7"), (CanvasSize{50, 73}));
    }
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // Only the two pure colours may appear; a blended pixel would mean that the picture was
        // smoothed.
        QVERIFY(p == qRgb(255, 0, 0) || p == qRgb(255, 255, 255));
        red += p == qRgb(255, 0, 0);
      }
    QVERIFY(red > 300);
    // Drawn at x = 5 and 50 wide, the picture may cover columns 5 to 54.
    QVERIFY(Ink(image).left() >= 5 && Ink(image).right() < 55);
  }

  void rectanglesAndLinesLeaveOutTheirEndPixels() {
    QImage image = White(40, 40);
    {
      QtCanvas canvas(&image);
      canvas.SetPen(PenSpec{false});
      canvas.SetBrush(BrushSpec{true, ColorOf(7)});
      canvas.Rectangle({10, 10, 14, 30});  // the sheet's shadow: 4 pixels wide
      canvas.SetPen(PenSpec{true, ColorOf(0), 1});
      canvas.Line(20, 5, 30, 5);
    }
    // The rectangle fills columns 10 to 13 and rows 10 to 29, the line columns 20 to 29 of row 5.
    // Together they span x 10 to 29 and y 5 to 29, which is 20 by 25.
    QCOMPARE(Ink(image), QRect(10, 5, 20, 25));
    QCOMPARE(image.pixel(13, 29), qRgb(128, 128, 128));
    QCOMPARE(image.pixel(14, 20), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(29, 5), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(30, 5), qRgb(255, 255, 255));
  }

  void wordWrapMeasuresWithinTheRectangle() {
    QImage image = White();
    QtCanvas canvas(&image);
    canvas.SetFont(CreateFamilyFont(0, 13, 500, false, kFamilyRoman));
    CanvasRect r{8, 0, 135, 169};
    // The rectangle is input and output: its width of 127 limits the lines, and the call writes
    // the measured size back. The literal is split after \xE4 because a hex escape would take the
    // following "b" as one more digit.
    const int h = canvas.DrawTextIn(r, kFormatWordBreak | kFormatCenter | kFormatCalcRect | kFormatNoPrefix,
                                    "Wer andern eine Grube gr\xE4"
                                    "bt, f\xE4"
                                    "llt selbst hinein.");
    QVERIFY(r.Width() <= 127);
    QVERIFY(h >= 2 * canvas.Metrics().height);
    QCOMPARE(r.Height(), h);
    QVERIFY(Ink(image).isEmpty());  // measuring draws nothing
  }
};

QTEST_MAIN(QtCanvasTest)
#include "qt_canvas_test.moc"
