/*
 * Shows the documents of one kind by category and opens the chosen one in a window of its own. The
 * category lives in the settings record, so picking one in the combo box refills the list and is
 * remembered for the next opening. The dialog tracks at most one opened window and closes it when
 * another is shown or the dialog goes. The index build at the end works without the dialog.
 */
#include "media/ui/media_list_dialog.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "calendar/code_pages.h"
#include "media/media_categories.h"
#include "media/ui/media_windows.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "dayview/ui/window_places.h"
#include "platform/text_codec.h"
#include "platform/dialog_grey.h"

namespace kalvora {
namespace {

// Each list item carries its document code under this role, since only the title is visible.
constexpr int kCodeRole = Qt::UserRole + 1;

PositionSlot ListSlot(MediaKind kind) {
  return kind == MediaKind::Sound     ? PositionSlot::MMediaListTon
         : kind == MediaKind::Picture ? PositionSlot::MMediaListBild
                                      : PositionSlot::MMediaListText;
}

// Only the title is drawn: white on black when selected, black on light grey otherwise.
class TitleDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(option.rect, selected ? QColor(0, 0, 0) : DialogGrey());
    p->setPen(selected ? QColor(255, 255, 255) : QColor(0, 0, 0));
    p->setFont(option.font);
    p->drawText(option.rect.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                index.data(Qt::DisplayRole).toString());
  }
};

}  // namespace

// The comma expression registers the resources before the base class is given the template name.
MediaListDialog::MediaListDialog(const MediaContext& context, MediaKind kind, QWidget* parent)
    : TemplateDialog((EnsureMediaResources(), "dlg_MMDisp"), parent), context_(context), kind_(kind) {
  setWindowTitle(ToQt(MediaListCaption(kind)));
  // Modal for the main window only: the sound, picture and text windows it opens have no
  // owner and must take clicks while the list stays open.
  setWindowModality(Qt::WindowModal);
  if (context_.settings) MoveToSavedPosition(this, *context_.settings, ListSlot(kind));
  QListWidget* list = List();
  QComboBox* combo = Categories();
  // Without both controls the dialog stays empty; later code that uses the list is not connected
  // then.
  if (!list || !combo) return;
  list->setItemDelegate(new TitleDelegate(list));
  list->setSortingEnabled(false);  // the lines come sorted by their folded text
  QPalette pal = list->palette();
  pal.setColor(QPalette::Base, DialogGrey());
  list->setPalette(pal);
  for (const std::string& name : MediaCategoryNames(kind)) combo->addItem(ToQt(name));
  // A stored category outside the combo box, such as 7 with five entries, falls back to the first
  // one.
  const int stored = StoredCategory();
  const int category = stored >= 0 && stored < combo->count() ? stored : 0;
  // The index is set before the signal is connected, so the list is filled once at opening and not
  // twice.
  combo->setCurrentIndex(category);
  Fill(category);
  connect(combo, &QComboBox::currentIndexChanged, this, [this](int n) {
    // Fill stores its category, so choosing the same entry again reads nothing; a negative index
    // means no entry is chosen.
    if (n >= 0 && n != StoredCategory()) Fill(n);
  });
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { Show(); });
}

MediaListDialog::~MediaListDialog() {
  // Covers an end of the dialog that did not pass through OnCancel; shown_ is null when the window
  // has already been deleted.
  if (shown_) shown_->CloseByOwner();
}

QComboBox* MediaListDialog::Categories() const { return ControlAs<QComboBox>(650); }
QListWidget* MediaListDialog::List() const { return ControlAs<QListWidget>(651); }

// Returns a reference so that Fill can write through it; without settings the choice lasts only as
// long as the dialog.
int16_t& MediaListDialog::StoredCategory() {
  if (!context_.settings) return noSettings_;
  return kind_ == MediaKind::Sound     ? context_.settings->BereichWahlTon
         : kind_ == MediaKind::Picture ? context_.settings->BereichWahlBild
                                       : context_.settings->BereichWahlText;
}

void MediaListDialog::Fill(int category) {
  ++fills_;
  QListWidget* list = List();
  list->clear();
  StoredCategory() = static_cast<int16_t>(category);
  std::vector<MediaListLine> lines;
  SetBusyCursor(true);
  const bool ok = ReadMediaList(context_.dataDir, kind_, category, lines);
  // The normal cursor is back before a message can appear.
  SetBusyCursor(false);
  if (!ok) {
    ShowMessage(
        this,
        Utf8ToAnsi("Die Index-Datei der " + MediaListCaption(kind_) + " kann nicht gelesen oder angelegt werden."),
        MessageIcon::Exclamation);
  }
  // After a failed read the loop still runs over whatever lines were delivered.
  for (const MediaListLine& l : lines) {
    auto* item = new QListWidgetItem(ToQt(l.title));
    item->setData(kCodeRole, ToQt(l.code));
    list->addItem(item);
  }
  // With a first row chosen, showing a document works without a click in the list.
  if (list->count() > 0) list->setCurrentRow(0);
}

// Replaces the window opened before. With no current item the code is empty, and the window is
// still opened with it.
void MediaListDialog::Show() {
  if (shown_) shown_->CloseByOwner();
  QListWidget* list = List();
  const QListWidgetItem* item = list ? list->currentItem() : nullptr;
  const std::string code = item ? FromQt(item->data(kCodeRole).toString()) : std::string();
  shown_ = OpenMediaWindow(context_, kind_, 1, code);
}

void MediaListDialog::OnCommand(int number) {
  if (number == 555) Show();
}

void MediaListDialog::OnCancel() {
  // The document window closes first, then the position is saved while the dialog is still open.
  if (shown_) shown_->CloseByOwner();
  shown_ = nullptr;
  if (context_.settings) SavePosition(this, *context_.settings, ListSlot(kind_));
  EndDialog(2);
}

void MediaListDialog::OnHelp() {
  ShowHelp(kind_ == MediaKind::Sound ? 31590 : kind_ == MediaKind::Picture ? 31591 : 31592);
}

void RunMediaList(const MediaContext& context, MediaKind kind, QWidget* parent) {
  MediaListDialog dialog(context, kind, parent);
  dialog.Run();
}

// Builds the index at once in the calling thread; the cursor is reset before the message, and the
// result tells whether the build succeeded.
bool RunMediaIndexBuild(const MediaContext& context, MediaKind kind, QWidget* parent) {
  SetBusyCursor(true);
  const bool ok = BuildMediaIndex(context.dataDir, kind);
  SetBusyCursor(false);
  if (!ok)
    ShowMessage(parent, Utf8ToAnsi("Die Index-Datei der " + MediaListCaption(kind) + " kann nicht angelegt werden."),
                MessageIcon::Exclamation);
  return ok;
}

}  // namespace kalvora
