#pragma once

#include <QObject>

#include <functional>
#include <string>

#include "entry/list_keys.h"
#include "platform/canvas.h"

class QListWidget;

namespace kalvora {

// An owner-drawn list of the entry dialogs: the QListWidget of the template shows the rows of
// a KeyedList, and every line is painted by a function that reads its record at that moment.
class RecordListView : public QObject {
  Q_OBJECT
 public:
  using PaintLine = std::function<void(Canvas&, const CanvasRect&, const std::string& key, bool selected)>;
  RecordListView(QListWidget* widget, KeyedList& keys, PaintLine paint);

  // Shows the keys again and the chosen row; call after every change of the KeyedList.
  void Sync();
  QListWidget* Widget() const { return widget_; }
  // Called when the user chose another line (and after Sync).
  std::function<void()> selectionChanged;

 private:
  QListWidget* widget_;
  KeyedList& keys_;
  bool syncing_ = false;
};

// The colours and the fill every line of these lists starts with: white on black when chosen,
// black on light grey otherwise; text left and top.
void BeginListLine(Canvas& canvas, const CanvasRect& rect, bool selected);

}  // namespace kalvora
