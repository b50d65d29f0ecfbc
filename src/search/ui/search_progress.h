// The progress window of a search run ("DispProzent") and the result dialog "Dlg_Gefunden",
// and the observer that shows a run through them.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

#include "platform/template_dialog.h"
#include "search/search_walk.h"
#include "settings/settings_record.h"

namespace kalvora {

class DialogButton;

// Makes the search dialogs' templates known; every search window calls it first.
void EnsureSearchResources();

// Plain text on the clipboard, with the program's CR LF and single CR line ends as this
// desktop's line feeds.
void CopyToClipboard(const std::string& text);

// A small window with a bar that fills as the run goes, and a cancel button (control 2).
class ProgressWindow : public QWidget {
  Q_OBJECT
 public:
  ProgressWindow(QWidget* owner, const std::string& title, int32_t total, SettingsRecord& settings);
  ~ProgressWindow() override;

  void Step(int32_t count);
  bool Cancelled() const { return cancelled_; }
  void Cancel() { cancelled_ = true; }
  int32_t BarWidth() const { return bar_; }
  DialogButton* CancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SettingsRecord& settings_;
  int32_t total_;
  int32_t bar_ = -1;
  bool cancelled_ = false;
  DialogButton* cancel_;
};

// "Eintrag gefunden!" and its kin: heading 260, body 261, "Weiter" (1), "Zurück" (2), "Kopie".
class FoundDialog : public TemplateDialog {
  Q_OBJECT
 public:
  FoundDialog(QWidget* owner, const std::string& title, const SearchHit& hit, SettingsRecord& settings);
  const HitTexts& Texts() const { return texts_; }
  // Keeps the place in its slot however the dialog ends; anything but "Weiter" is 2.
  void done(int result) override;

 protected:
  void OnCommand(int number) override;

 private:
  SettingsRecord& settings_;
  HitTexts texts_;
};

// Shows a run: a progress window owned by `owner` while it lasts, each hit in a FoundDialog.
class DialogSearchObserver : public SearchObserver {
 public:
  DialogSearchObserver(QWidget* owner, SettingsRecord& settings) : owner_(owner), settings_(settings) {}
  ~DialogSearchObserver() override;
  // The event search keeps its dialog disabled while a hit is shown.
  void SetDisableOwnerAtHit(bool disable) { disableOwner_ = disable; }

  void Open(const std::string& title, int32_t total) override;
  void Step(int32_t count) override;
  void Pump() override;
  bool Cancelled() override;
  int ShowHit(const std::string& title, const SearchHit& hit) override;
  void Close() override;

  ProgressWindow* Progress() const { return progress_.get(); }

 private:
  QWidget* owner_;
  SettingsRecord& settings_;
  std::unique_ptr<ProgressWindow> progress_;
  bool cancelled_ = false;
  bool disableOwner_ = false;
};

}  // namespace kalvora
