#include "dayview/ui/calendar_app.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>

#include <memory>

#include "dayview/ui/main_window.h"
#include "platform/message_pump.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "platform/single_instance.h"

namespace kalvora {

QString CalendarApp::DataDirectory() {
  const QString fromEnvironment = qEnvironmentVariable("KALVORA_DIR");
  if (!fromEnvironment.isEmpty()) return QDir(fromEnvironment).absolutePath();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("kalvora");
}

namespace {

// The splash picture, centred on the screen, shown while the program starts.
std::unique_ptr<QLabel> ShowSplash() {
  auto splash = std::make_unique<QLabel>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
  const QImage& picture = Picture("400");
  splash->setPixmap(QPixmap::fromImage(picture));
  splash->resize(picture.size());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    splash->move(area.width() / 2 - picture.width() / 2, area.height() / 2 - picture.height() / 2);
  }
  splash->show();
  Delay(2000);
  return splash;
}

}  // namespace

int CalendarApp::Run(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KALVORA");
  QApplication::setWindowIcon(ProgramIcon());
  EnsureResources();

  MemorySettingsStore settings;
  const DayViewSettings& options = settings.Values();

  SingleInstance instance(SingleInstance::KeyFor(DataDirectory()));
  if (!options.severalInstances && instance.WakeRunningInstance()) return 0;
  instance.Listen();

  std::unique_ptr<QLabel> splash;
  if (options.showSplash) splash = ShowSplash();

  DayData data;
  auto window = std::make_unique<KalvoraMainWindow>(settings, data);
  QObject::connect(&instance, &SingleInstance::ShowRequested, window.get(),
                   [w = window.get()] { w->BringToFront(); });
  window->SetUp();
  if (options.startMaximised) {
    window->showMaximized();
  } else {
    window->show();
  }
  splash.reset();
  const int result = app.exec();
  window.reset();
  return result == 0 ? 0 : result;
}

}  // namespace kalvora
