/*
 * Connects a QListWidget with a KeyedList that owns the order and the selection. Sync copies the
 * keys into the widget, one item per key, so a row number means the same in both. The delegate
 * takes the key back out of the item and passes it to the paint function, while a row the user
 * picks goes to the KeyedList and then to selectionChanged.
 */
#include "entry/ui/record_list_view.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/qt_canvas.h"
#include "platform/dialog_grey.h"

namespace kalvora {
namespace {

class LineDelegate final : public QStyledItemDelegate {
 public:
  LineDelegate(RecordListView::PaintLine paint, QObject* parent)
      : QStyledItemDelegate(parent), paint_(std::move(paint)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QByteArray key = index.data(Qt::UserRole).toByteArray();
    const QRect r = option.rect;
    // The view uses one painter for its rows, so clip, font and colours must not leak into the
    // next line.
    painter->save();
    painter->setClipRect(r);
    QtCanvas canvas(painter);
    canvas.SetFont(FontSpec{"Arial", -11});
    // QRect's right() is left + width - 1: with left 0 and width 100 it is 99, and the canvas gets
    // 100.
    const CanvasRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    paint_(canvas, rect, std::string(key.constData(), static_cast<size_t>(key.size())),
           (option.state & QStyle::State_Selected) != 0);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {10, 15}; }

 private:
  RecordListView::PaintLine paint_;
};

}  // namespace

void BeginListLine(Canvas& canvas, const CanvasRect& rect, bool selected) {
  const Rgb back = selected ? ColorOf(0) : ColorOf(8);
  canvas.FillRect(rect, back);
  canvas.SetTextColor(selected ? ColorOf(15) : ColorOf(0));
  canvas.SetBackColor(back);
  canvas.SetBackOpaque(false);
  canvas.SetTextAlign(kAlignLeft | kAlignTop);
}

// The widget is the parent and deletes this object; keys is held by reference and must stay alive
// while rows can change.
RecordListView::RecordListView(QListWidget* widget, KeyedList& keys, PaintLine paint)
    : QObject(widget), widget_(widget), keys_(keys) {
  widget_->setSortingEnabled(false);  // the KeyedList keeps the order
  widget_->setSelectionMode(QAbstractItemView::SingleSelection);
  widget_->setUniformItemSizes(true);
  widget_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  widget_->setItemDelegate(new LineDelegate(std::move(paint), widget_));
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::Base, DialogGrey());
  widget_->setPalette(pal);
  connect(widget_, &QListWidget::currentRowChanged, this, [this](int row) {
    // clear() and setCurrentRow also emit this signal; without the flag, emptying the widget would
    // overwrite the selection that Sync is about to show.
    if (syncing_) return;
    keys_.Select(row);
    if (selectionChanged) selectionChanged();
  });
}

void RecordListView::Sync() {
  syncing_ = true;
  widget_->clear();
  for (const std::string& key : keys_.Keys()) {
    auto* item = new QListWidgetItem(widget_);
    // Stored as bytes with an explicit length, so the key comes back unchanged, without a text
    // conversion.
    item->setData(Qt::UserRole, QByteArray(key.data(), static_cast<qsizetype>(key.size())));
  }
  if (keys_.HasSelection()) {
    widget_->setCurrentRow(keys_.Selected());
    widget_->scrollToItem(widget_->item(keys_.Selected()));
  }
  syncing_ = false;
  widget_->viewport()->update();
  // Told once, after the rows and the selection agree again.
  if (selectionChanged) selectionChanged();
}

}  // namespace kalvora
