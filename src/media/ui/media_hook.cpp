#include "media/ui/media_hook.h"

#include <QObject>
#include <QWidget>

#include <memory>

#include "dayview/ui/data_box.h"
#include "dayview/ui/subsystem_host.h"
#include "media/ui/media_commands.h"
#include "media/ui/media_windows.h"

namespace kalvora {
namespace {

// Keeps the box's windows as long as the box: a child object goes after the box's own
// destructor has closed its windows.
class WindowsHolder final : public QObject {
 public:
  WindowsHolder(QObject* box, std::unique_ptr<MediaWindowSet> set) : QObject(box), set_(std::move(set)) {}

 private:
  std::unique_ptr<MediaWindowSet> set_;
};

MediaContext ContextOf(SubsystemHost& host) {
  DayViewContext& c = host.Context();
  return MediaContext{c.data ? c.data->Directory() : std::string(), &c.Settings(), nullptr};
}

}  // namespace

void HookMedia(SubsystemHost& host) {
  host.RegisterCommands(
      {DayCommand::MediaSymbolsDialog, DayCommand::ListSounds, DayCommand::ListPictures, DayCommand::ListTexts,
       DayCommand::IndexSounds, DayCommand::IndexPictures, DayCommand::IndexTexts},
      [&host](DayCommand command) {
        // The data directory is asked for at each command: it may have changed.
        const MediaCommandOutcome out = RunMediaCommand(NumberOf(command), ContextOf(host), host.DialogParent());
        if (out.refreshDay) host.Refresh(true);
      });
  if (QWidget* parent = host.DialogParent()) {
    if (auto* box = parent->findChild<KalvoraDataBox*>()) {
      auto set = std::make_unique<MediaWindowSet>([&host] { return ContextOf(host); });
      box->SetMediaWindows(set.get());
      new WindowsHolder(box, std::move(set));
    }
  }
}

}  // namespace kalvora
