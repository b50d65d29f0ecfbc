/*
 * Shows the entries of a PrintSelection and lets the user mark which of them are printed. The list
 * items carry no text: a delegate paints row i from line i of the selection, so rows and records
 * must keep the same order. Marks are written through the selection at once, then the list is
 * repainted and ShowCurrent brings the buttons and the full text in line with the record. Closing
 * has nothing left to store but the window position.
 */
#include "printing/ui/selection_dialog.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "dayview/ui/window_places.h"
#include "platform/dialog_grey.h"
#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/qt_canvas.h"
#include "platform/text_codec.h"

namespace kalvora {

namespace {

constexpr int kList = 701, kFullText = 700, kAll = 702, kNone = 703, kYes = 6, kNo = 7, kBack = 552;

// Each line is read from its record when it is painted, so a mark just written shows at once.
class SelectionDelegate final : public QStyledItemDelegate {
 public:
  SelectionDelegate(const PrintSelection& selection, QObject* parent)
      : QStyledItemDelegate(parent), selection_(selection) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    painter->save();
    painter->setClipRect(r);
    QtCanvas canvas(painter);
    canvas.SetFont(FontSpec{"Arial", -11});
    // QRect::right and bottom name the last pixel inside, while the canvas rectangle ends one past
    // it: a row from 0 with width 100 has right() 99 and is passed on as 100.
    PaintSelectionLine(canvas, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                       selection_.Line(static_cast<std::size_t>(index.row())),
                       (option.state & QStyle::State_Selected) != 0);
    painter->restore();
  }
  // The height is the same for all rows, which setUniformItemSizes relies on. The width can be
  // small because the text is shortened to the row when painted.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {10, 15}; }

 private:
  const PrintSelection& selection_;
};

// Works on its own copy and replaces character by character, so "a\rb" becomes "a\nb" and the
// length stays the same.
std::string WithLineBreaks(std::string text) {
  for (char& c : text)
    if (c == '\r') c = '\n';
  return text;
}

}  // namespace

void PaintSelectionLine(Canvas& canvas, const CanvasRect& rect, const SelectionLine& line, bool selected) {
  const Rgb back = selected ? ColorOf(0) : ColorOf(8);
  canvas.FillRect(rect, back);
  // Exclusion goes before selection, so a left-out entry keeps its grey text even on the black
  // bar.
  canvas.SetTextColor(line.excluded ? ColorOf(7) : selected ? ColorOf(15) : ColorOf(0));
  canvas.SetBackColor(back);
  canvas.SetBackOpaque(false);
  canvas.SetTextAlign(kAlignLeft | kAlignTop);
  // An unreadable record still gets its background, so no old pixels stay in the row.
  if (!line.readable) return;
  // Centres the text: in a row 15 high, a font 13 high starts 1 below the top. The 12 taken off
  // the width leave 6 free on both sides.
  const int top = rect.top + (rect.Height() - canvas.Metrics().height) / 2;
  canvas.TextOut(rect.left + 6, top, FitWithEllipsis(canvas, line.line, rect.Width() - 12));
}

SelectionDialog::SelectionDialog(AlmanacFiles& files, SelectionVariant variant, int kind, const DateKey& sheetDate,
                                 SettingsRecord& settings, UnsavedMarks* unsaved, QWidget* parent)
    : TemplateDialog("dlg_Select", parent), selection_(files, variant, kind, sheetDate, unsaved), settings_(settings) {
  MoveToSavedPosition(this, settings_, PositionSlot::DruckSelektion);
  setWindowTitle(ToQt(selection_.Caption()).trimmed());
  SetBusyCursor(true);
  // A failed load does not end the dialog. What the selection holds is listed first, and the
  // message follows once the busy cursor is gone.
  const bool whole = selection_.Load();
  list_ = ControlAs<QListWidget>(kList);
  if (list_ != nullptr) {
    list_->setSortingEnabled(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->setItemDelegate(new SelectionDelegate(selection_, list_));
    QPalette pal = list_->palette();
    pal.setColor(QPalette::Base, DialogGrey());
    list_->setPalette(pal);
    for (std::size_t i = 0; i < selection_.Count(); ++i) {
      new QListWidgetItem(list_);
      // A long list stays answering while it fills.
      if (i % 200 == 199) PumpMessages();
    }
    // Connected after the filling, so adding rows does not call ShowCurrent for a half-filled
    // list.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowCurrent(); });
    if (list_->count() > 0) list_->setCurrentRow(0);
  }
  SetBusyCursor(false);
  if (!whole)
    ShowMessage(this, PrintSelection::ReadFailureMessage(), MessageIcon::Exclamation, MessageButtons::Ok, "Hinweis");
  // Uses clicked rather than toggled: ShowCurrent sets these buttons too, and that must not write
  // a mark.
  if (auto* yes = ControlAs<QRadioButton>(kYes))
    connect(yes, &QRadioButton::clicked, this, [this] { SetOneMark(true); });
  if (auto* no = ControlAs<QRadioButton>(kNo)) connect(no, &QRadioButton::clicked, this, [this] { SetOneMark(false); });
  // Covers an empty or missing list, where no row change has set the buttons.
  ShowCurrent();
}

int SelectionDialog::Current() const { return list_ != nullptr ? list_->currentRow() : -1; }

void SelectionDialog::SetCurrent(int row) {
  if (list_ != nullptr) list_->setCurrentRow(row);
}

void SelectionDialog::ShowCurrent() {
  const int row = Current();
  // A row of -1 must be ruled out before the cast, which would turn it into a huge index.
  const bool any = row >= 0 && static_cast<std::size_t>(row) < selection_.Count();
  const SelectionLine line = any ? selection_.Line(static_cast<std::size_t>(row)) : SelectionLine{};
  auto* yes = ControlAs<QRadioButton>(kYes);
  auto* no = ControlAs<QRadioButton>(kNo);
  for (QWidget* w : {Control(kYes), Control(kNo), Control(kAll), Control(kNone)})
    if (w != nullptr) w->setEnabled(any);
  if (yes != nullptr && no != nullptr) {
    (line.excluded ? no : yes)->setChecked(any);
    if (!any) {
      // Neither stands for an empty list; the group would keep one of them checked.
      QButtonGroup* group = yes->group();
      if (group != nullptr) group->setExclusive(false);
      yes->setChecked(false);
      no->setChecked(false);
      if (group != nullptr) group->setExclusive(true);
    }
  }
  SetControlText(kFullText, WithLineBreaks(line.fullText));
}

void SelectionDialog::Tell(const MarkWriting& writing) {
  if (!writing.ok())
    ShowMessage(this, PrintSelection::FailureMessage(writing), MessageIcon::Exclamation, MessageButtons::Ok, "Hinweis");
}

void SelectionDialog::SetAllMarks(bool print) {
  SetBusyCursor(true);
  const MarkWriting writing = selection_.SetAll(print);
  // Repainted whether or not the writing succeeded, as the rows read their state from the
  // selection. The message comes last, when the dialog already shows the actual marks.
  if (list_ != nullptr) list_->viewport()->update();
  SetBusyCursor(false);
  ShowCurrent();
  Tell(writing);
}

void SelectionDialog::SetOneMark(bool print) {
  const int row = Current();
  if (row < 0) return;
  const MarkWriting writing = selection_.SetOne(static_cast<std::size_t>(row), print);
  if (list_ != nullptr) {
    list_->viewport()->update();
    list_->setFocus();
  }
  // The click has already moved the radio button; this sets it back to what the record says, which
  // matters when the writing failed.
  ShowCurrent();
  Tell(writing);
}

// Reached by the back button and by Cancel alike, and ends with 1 in both cases, since the marks
// are already written.
void SelectionDialog::Close() {
  SavePosition(this, settings_, PositionSlot::DruckSelektion);
  EndDialog(1);
}

void SelectionDialog::OnCommand(int number) {
  if (number == kAll || number == kNone) {
    SetAllMarks(number == kAll);
  } else if (number == kBack) {
    Close();
  }
}

}  // namespace kalvora
