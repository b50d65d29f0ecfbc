/*
 * Checks the pictures that are looked up by name, along with the icons and the cursor. Digits,
 * small symbols and button faces must keep fixed sizes, and different states must look different.
 * The program icon is compared with a reference icon built from drawn pixmaps, pixel by pixel,
 * through both ways of using it: fetching a pixmap and painting into a rectangle.
 */
#include <QDir>
#include <QPainter>
#include <QtTest>

#include "platform/picture_painters.h"
#include "platform/pictures.h"

using namespace kalvora;

// The pictures are drawn by our code; these checks hold the sizes the painting code relies
// on and that each face is a distinct picture.
class PicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void digitsHaveTheirFixedWidthsAndOneBit() {
    // Indexed by the digit: 1 is 34 pixels wide and 0 is 51. DigitWidth() must agree with the
    // picture itself, or digits set side by side would overlap or leave gaps.
    const int widths[] = {51, 34, 53, 47, 53, 45, 50, 50, 47, 51};
    for (int d = 0; d <= 9; ++d) {
      const QImage& img = Picture("Bmp_Zif" + std::to_string(d));
      QCOMPARE(img.size(), QSize(widths[d], 73));
      QCOMPARE(img.depth(), 1);
      QCOMPARE(DigitWidth(d), widths[d]);
      // In these one-bit pictures index 0 counts as ink.
      int ink = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ink += img.pixelIndex(x, y) == 0;
      QVERIFY2(ink > 300, "a digit must have visible ink");
    }
  }

  void smallSymbolsAreTenByTen() {
    for (int m = 1; m <= 8; ++m) QCOMPARE(Picture("BMP_MOND" + std::to_string(m)).size(), QSize(10, 10));
    for (int z = 0; z <= 11; ++z) {
      // Star numbers are padded to two digits, so 3 becomes BMP_STERN03 and 11 stays BMP_STERN11.
      const std::string name = std::string("BMP_STERN") + (z < 10 ? "0" : "") + std::to_string(z);
      QCOMPARE(Picture(name).size(), QSize(10, 10));
    }
    QVERIFY(Picture("BMP_MOND1") != Picture("BMP_MOND5"));
    QVERIFY(Picture("BMP_MOND3") != Picture("BMP_MOND7"));
  }

  void everyButtonHasThreeDistinctFaces() {
    // The picture name is the command number plus 1000 for the normal face, 3000 for pressed and
    // 5000 for focused: 510 gives 1510, 3510 and 5510.
    for (int c : {510, 511, 512, 513, 514, 515, 516, 517, 520, 521, 522,
                  530, 531, 532, 533, 534, 535, 536, 537, 538, 539, 540}) {
      const QImage& normal = Picture(std::to_string(c + 1000));
      const QImage& pressed = Picture(std::to_string(c + 3000));
      const QImage& focused = Picture(std::to_string(c + 5000));
      QCOMPARE(normal.size(), QSize(25, 25));
      QCOMPARE(pressed.size(), QSize(25, 25));
      QCOMPARE(focused.size(), QSize(25, 25));
      QVERIFY(normal != pressed);
      QVERIFY(normal != focused);
    }
    // Different commands get different symbols.
    QVERIFY(Picture("1510") != Picture("1513"));
    QVERIFY(Picture("1535") != Picture("1536"));
  }

  void splashUnknownNamesAndIcons() {
    QCOMPARE(Picture("400").size(), QSize(320, 400));
    // Unknown names give a null image. Command 518 has no button, and digit 10 and star 12 lie
    // just past the last ones.
    QVERIFY(Picture("1518").isNull());
    QVERIFY(Picture("BMP_ZIF10").isNull());
    QVERIFY(Picture("BMP_STERN12").isNull());
    QVERIFY(Picture("nonsense").isNull());
    QVERIFY(!ProgramIcon().isNull());
    QCOMPARE(InfoIcon(1).size(), QSize(32, 32));
    QVERIFY(!HandCursor(390).pixmap().isNull());
  }

  // The icon is drawn only when asked for; what it gives must be what the six drawn sizes give.
  void programIconAnswersAsItsDrawnSizes() {
    QIcon drawn;
    // The reference holds these six sizes as ready pixmaps, so QIcon's own rules for choosing and
    // scaling supply the expected answers.
    for (int size : {16, 24, 32, 48, 64, 128}) drawn.addPixmap(QPixmap::fromImage(pictures::DrawCalendarIcon(size, 7)));
    const QIcon icon = ProgramIcon();
    QCOMPARE(icon.availableSizes(), drawn.availableSizes());
    // 20 and 100 lie between the drawn sizes and 256 above the largest, so choosing and scaling
    // are covered along with exact hits. A ratio of 2.0 asks for twice the pixels.
    for (const int size : {16, 20, 32, 100, 128, 256}) {
      for (const qreal dpr : {1.0, 2.0}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
          const QPixmap got = icon.pixmap(QSize(size, size), dpr, mode);
          const QPixmap want = drawn.pixmap(QSize(size, size), dpr, mode);
          QCOMPARE(got.size(), want.size());
          QCOMPARE(got.devicePixelRatio(), want.devicePixelRatio());
          QCOMPARE(got.toImage(), want.toImage());
        }
      }
      QCOMPARE(icon.actualSize(QSize(size, size)), drawn.actualSize(QSize(size, size)));
    }
    QImage a(40, 40, QImage::Format_ARGB32), b(40, 40, QImage::Format_ARGB32);
    // A new QImage has undefined contents; without the fill, the pixels around the icon could
    // differ by chance.
    a.fill(Qt::transparent);
    b.fill(Qt::transparent);
    {
      // The inner block ends both painters before the images are compared.
      QPainter pa(&a), pb(&b);
      // The rectangle is wider than high, so the placing of a square icon inside it is compared
      // too.
      icon.paint(&pa, QRect(2, 3, 36, 30));
      drawn.paint(&pb, QRect(2, 3, 36, 30));
    }
    QCOMPARE(a, b);
  }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
