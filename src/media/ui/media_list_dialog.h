// The list of the documents of one kind and category ("dlg_MMDisp", commands 428 to 430);
// "Zeigen" opens the chosen document in its window.
#pragma once

#include <QPointer>

#include <string>
#include <vector>

#include "media/media_index_build.h"
#include "media/ui/media_context.h"
#include "media/ui/media_window.h"
#include "platform/template_dialog.h"

class QComboBox;
class QListWidget;

namespace kalvora {

class MediaListDialog final : public TemplateDialog {
  Q_OBJECT
 public:
  MediaListDialog(const MediaContext& context, MediaKind kind, QWidget* parent);
  ~MediaListDialog() override;

  MediaKind Kind() const { return kind_; }
  QComboBox* Categories() const;
  QListWidget* List() const;
  // How often the list was filled, for the tests of the combo box.
  int Fills() const { return fills_; }
  MediaWindow* Shown() const { return shown_.data(); }
  void Show();  // "Zeigen"

 protected:
  void OnCommand(int number) override;
  void OnCancel() override;
  void OnHelp() override;

 private:
  void Fill(int category);
  int16_t& StoredCategory();

  MediaContext context_;
  MediaKind kind_;
  QPointer<MediaWindow> shown_;
  int fills_ = 0;
  int16_t noSettings_ = 0;
};

// Commands 428 to 430: the list of a kind, modal.
void RunMediaList(const MediaContext& context, MediaKind kind, QWidget* parent);

// Commands 590 to 592: builds the index of a kind with the wait cursor; false with a message
// when the index file could not be written.
bool RunMediaIndexBuild(const MediaContext& context, MediaKind kind, QWidget* parent);

}  // namespace kalvora
