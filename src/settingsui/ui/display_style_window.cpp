/*
 * Builds one category's display settings window and turns choices in its controls into calls on
 * the style editor. Build creates the widgets where the layout puts them, then SetUp fills the
 * lists with their signals blocked. After that a handler asks the editor and, when it reports a
 * change, repaints the sample from the same working style. Box states flow only from the editor to
 * the check boxes, through ShowBoxes. OK and closing are reported to the owner, which stores the
 * style and the window's place.
 */
#include "settingsui/ui/display_style_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "calendar/code_pages.h"
#include "dayview/category_readers.h"
#include "platform/dialog_controls.h"
#include "platform/drawing.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"
#include "settingsui/ui/display_sample.h"

namespace kalvora {
namespace {

constexpr int kHelpContext = 31230;
constexpr int kClientWidth = kDisplayWindowWidth - 8;     // the window less its frame
constexpr int kClientHeight = kDisplayWindowHeight - 28;  // less its frame and caption

// The labels of the frames and the check boxes: the bold sans serif the windows of the
// program use for their own text.
FontSpec LabelFont() { return CreateFamilyFont(kCharSetAnsi, 12, 700, false, kFamilySwiss); }

// A colour list item: the colour over the whole item, and on the chosen one an "X" that
// stands out from it.
class ColorItemDelegate final : public QStyledItemDelegate {
 public:
  ColorItemDelegate(int itemHeight, QObject* parent) : QStyledItemDelegate(parent), height_(itemHeight) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The row is itself the colour index, which is why SetUp can fill these lists with empty
    // items.
    const int color = index.row();
    painter->fillRect(option.rect, ToQColor(ColorOf(color)));
    if (option.state & QStyle::State_Selected) {
      // Rows 8 to 15 get the X in colour 0, rows 0 to 7 in colour 15; row 3, for example, shows it
      // in colour 15.
      painter->setPen(ToQColor(ColorOf(color >= 8 ? 0 : 15)));
      painter->drawText(option.rect, Qt::AlignHCenter | Qt::AlignTop, "X");
    }
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {20, height_}; }

 private:
  int height_;
};

// The check boxes show what the program sets; a click only asks.
class PlainCheckBox final : public QCheckBox {
 public:
  PlainCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

 protected:
  // With no state change here a click still emits clicked, so OnBox can ask the editor and
  // ShowBoxes then sets the mark.
  void nextCheckState() override {}
};

QListWidget* MakeList(QWidget* parent, int number, const LayoutRect& place) {
  auto* list = new QListWidget(parent);
  // Control finds a widget by this name, so the number must be unique within the window.
  list->setObjectName(QString("ctl%1").arg(number));
  list->setGeometry(place.x, place.y, place.width, place.height);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

}  // namespace

TextMetrics DisplayStyleWindow::FontNumbers() {
  // A one-pixel image is enough to measure on, so the numbers can be had before any window exists;
  // the constructor needs them for its layout.
  QImage probe(1, 1, QImage::Format_RGB32);
  QtCanvas canvas(&probe);
  canvas.SetFont(LabelFont());
  return canvas.Metrics();
}

QString DisplayStyleWindow::Title(int category) { return "Darstellung: " + ToQt(CategoryTitle(category)); }

// fonts_ has to stay declared before editor_, which is built from the member once the parameter
// has been moved from. Build must run before SetUp, which looks the controls up by name.
DisplayStyleWindow::DisplayStyleWindow(int category, CategoryFontStyle& working, std::vector<FontDescription> fonts,
                                       int charHeight, int externalLeading, Owner& owner, QWidget* parent)
    : KalvoraWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      category_(category),
      fonts_(std::move(fonts)),
      editor_(working, fonts_),
      layout_(ComputeDisplayLayout(charHeight, externalLeading, kClientHeight)),
      owner_(owner) {
  setObjectName(QString("DisplayStyle%1").arg(category));
  // The window destroys itself after closing, so a pointer kept elsewhere must notice that, as the
  // owner's QPointer does.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Title(category));
  setFixedSize(kClientWidth, kClientHeight);
  Build();
  SetUp();
}

QWidget* DisplayStyleWindow::Control(int number) const { return findChild<QWidget*>(QString("ctl%1").arg(number)); }

QListWidget* DisplayStyleWindow::List(int number) const { return qobject_cast<QListWidget*>(Control(number)); }

void DisplayStyleWindow::Build() {
  QFont labels = font();
  labels.setFamily("Arial");
  labels.setPixelSize(12);
  labels.setBold(true);
  setFont(labels);

  QListWidget* faces = MakeList(this, kFaceList, layout_.Control(kFaceList));
  connect(faces, &QListWidget::currentRowChanged, this, [this] { OnFace(); });
  QListWidget* sizes = MakeList(this, kSizeList, layout_.Control(kSizeList));
  connect(sizes, &QListWidget::currentRowChanged, this, [this] { OnSize(); });
  for (const int number : {kFieldColorList, kNamesColorList, kTextsColorList}) {
    QListWidget* list = MakeList(this, number, layout_.Control(number));
    // A view does not take ownership of its delegate; the list as parent makes it go with the
    // list.
    list->setItemDelegate(new ColorItemDelegate(layout_.boxHeight - 4, list));
    list->setUniformItemSizes(true);
    connect(list, &QListWidget::currentRowChanged, this, [this, number] { OnColor(number); });
  }
  const char* boxTexts[] = {"Kursiv", "Fett", "Unterstr.", "Qualität"};
  for (const int first : {kNamesItalic, kTextsItalic}) {
    // The four boxes of a group have consecutive numbers in the order of boxTexts, so first + 1 is
    // the one labelled "Fett".
    for (int i = 0; i < 4; ++i) {
      const int number = first + i;
      auto* box = new PlainCheckBox(QString::fromUtf8(boxTexts[i]), this);
      box->setObjectName(QString("ctl%1").arg(number));
      const LayoutRect place = layout_.Control(number);
      box->setGeometry(place.x, place.y, place.width, place.height);
      connect(box, &QCheckBox::clicked, this, [this, number] { OnBox(number); });
    }
  }
  const struct {
    int number;
    const char* text;
    DialogButton::Symbol symbol;
  } buttons[] = {{998, "Hilfe", DialogButton::Symbol::Help},
                 {2, "Abbruch", DialogButton::Symbol::Cancel},
                 {1, "OK", DialogButton::Symbol::Ok}};
  for (const auto& b : buttons) {
    auto* button = new DialogButton(b.text, b.symbol, this);
    QFont dialogFont("Arial");  // the buttons look as in every dialog of the program
    dialogFont.setPixelSize(11);
    button->setFont(dialogFont);
    button->setObjectName(QString("ctl%1").arg(b.number));
    const LayoutRect place = layout_.Control(b.number);
    button->setGeometry(place.x, place.y, place.width, place.height);
    button->SetDefault(b.number == 1);
    const int number = b.number;
    connect(button, &QAbstractButton::clicked, this, [this, number] {
      // OK must commit before close() runs, because closing makes the owner forget this category's
      // edit. Help returns early and leaves the window open; the other two buttons close it.
      if (number == 1) owner_.DisplayOk(category_);
      if (number == 998) {
        ShowHelp(kHelpContext);
        return;
      }
      close();
    });
  }
}

void DisplayStyleWindow::SetUp() {
  const CategoryFontStyle start = editor_.Working();
  // Filling and selecting is no choice of the user's; the handlers run once at the end.
  QListWidget* faces = List(kFaceList);
  {
    const QSignalBlocker quiet(faces);
    const std::vector<std::string> names = SortedFaceNames(fonts_);
    for (const std::string& name : names) faces->addItem(ToQt(name));
    faces->setCurrentRow(SelectByPrefix(names, start.faceName));
  }
  QListWidget* sizes = List(kSizeList);
  {
    const QSignalBlocker quiet(sizes);
    const std::vector<std::string> items = SizeItems();
    for (const std::string& item : items) sizes->addItem(ToQt(item));
    sizes->setCurrentRow(SelectByPrefix(items, std::to_string(start.size)));
  }
  const std::pair<int, int> colors[] = {
      {kFieldColorList, start.fieldColor}, {kNamesColorList, start.names.color}, {kTextsColorList, start.texts.color}};
  for (const auto& [number, color] : colors) {
    QListWidget* list = List(number);
    const QSignalBlocker quiet(list);
    for (int i = 0; i < 16; ++i) list->addItem(QString());
    // A stored colour outside 0 to 15 selects no row and is left in the style unchanged.
    if (color >= 0 && color < 16) list->setCurrentRow(color);
  }
  // The face handler takes the chosen face in full and sets the italic and bold boxes; a
  // stored face that begins no item of the list stays as it is.
  if (QListWidgetItem* chosen = faces->currentItem()) {
    editor_.ChooseFace("");
    editor_.ChooseFace(FromQt(chosen->text()));
  }
  // This runs even when no face was selected, so the boxes match the editor in either case.
  ShowBoxes();
}

void DisplayStyleWindow::ShowBoxes() {
  for (int number = kNamesItalic; number <= kTextsQuality; ++number) {
    // The texts colour list has a number between those of the boxes. Any other number in this
    // range must belong to a check box, since the cast result is used without a test.
    if (number == kTextsColorList) continue;
    auto* box = qobject_cast<QCheckBox*>(Control(number));
    const StyleBox state = editor_.Box(number);
    box->setEnabled(state.enabled);
    // setChecked does not emit clicked, so this never leads back into OnBox.
    box->setChecked(state.checked);
  }
}

void DisplayStyleWindow::DrawSample() {
  SetBusyCursor(true);
  // repaint draws before it returns, so the busy cursor covers the drawing. The width 506 is 522 -
  // 16, the right and left edges used by DrawSampleField.
  repaint(QRect(16, layout_.sampleTop, 506, layout_.sampleHeight));
  SetBusyCursor(false);
}

void DisplayStyleWindow::OnFace() {
  QListWidgetItem* chosen = List(kFaceList)->currentItem();
  if (chosen == nullptr) return;
  // A new face can change the italic and bold states, so the boxes are refreshed as well; size and
  // colour need only the sample.
  if (editor_.ChooseFace(FromQt(chosen->text()))) {
    ShowBoxes();
    DrawSample();
  }
}

void DisplayStyleWindow::OnSize() {
  QListWidgetItem* chosen = List(kSizeList)->currentItem();
  if (chosen != nullptr && editor_.ChooseSize(FromQt(chosen->text()))) DrawSample();
}

void DisplayStyleWindow::OnColor(int control) {
  if (editor_.ChooseColor(control, List(control)->currentRow())) DrawSample();
}

void DisplayStyleWindow::OnBox(int control) {
  const bool changed = editor_.ClickBox(control);
  // The box did not flip by itself, so this is what makes an accepted click visible.
  ShowBoxes();
  if (changed) DrawSample();
}

void DisplayStyleWindow::paintEvent(QPaintEvent*) {
  QtCanvas canvas(this);
  canvas.SetFont(LabelFont());
  canvas.SetTextAlign(kAlignLeft | kAlignBottom);
  canvas.SetTextColor(ColorOf(0));
  canvas.SetBackColor(ColorOf(8));
  // The opaque background lets each label blot out the piece of frame line behind it.
  canvas.SetBackOpaque(true);
  for (const LayoutFrame& frame : layout_.Frames()) {
    DrawFrame(canvas, true, frame.frame.x, frame.frame.y, frame.frame.width, frame.frame.height);
    canvas.TextOut(frame.labelX, frame.labelBottom, Utf8ToAnsi(frame.label));
  }
  canvas.SetBackOpaque(false);
  DrawSampleField(canvas, editor_.Working(), layout_.sampleTop, layout_.sampleHeight);
  // The clip comes after the field, or it would cut the field's right and bottom edges. With
  // sampleTop 300 and height 100 it leaves x 16 to 511 and y 300 to 389 for the text.
  canvas.Painter().setClipRect(QRect(16, layout_.sampleTop, 512 - 16, layout_.sampleHeight - 10));
  DrawSampleText(canvas, editor_.Working(), category_, layout_.sampleTop);
}

void DisplayStyleWindow::closeEvent(QCloseEvent* event) {
  // A second close event can arrive before the deferred deletion; the flag makes sure the owner
  // hears of the closing once. It is told while the window still exists, because it reads the
  // place from it.
  if (!closing_) {
    closing_ = true;
    owner_.DisplayClosed(category_);
  }
  event->accept();
}

}  // namespace kalvora
