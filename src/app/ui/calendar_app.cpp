#include "app/ui/calendar_app.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

#include "app/command_line.h"
#include "app/data_files.h"
#include "calendar/code_pages.h"
#include "dayview/ui/main_window.h"
#include "app/ui/rebuild_dialog.h"
#include "app/ui/subsystem_hooks.h"
#include "settings/data_directory.h"
#include "platform/german_qt_texts.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/pictures.h"
#include "platform/qt_translations.h"
#include "platform/resources.h"
#include "platform/single_instance.h"

namespace kalvora {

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

// A session that ends, or Ctrl+C in a terminal, ends the program through its normal
// shut-down (without the closing remarks), so no setting is lost.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  if (signalPipe[1] >= 0) (void)!write(signalPipe[1], &byte, 1);
}

void EndOnSignals(KalvoraMainWindow* window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char byte = 0;
    (void)!read(signalPipe[0], &byte, 1);
    window->EndWithoutRemarks();
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

// Without a display the toolkit would end the program with an abort of its own: say it in
// German and end with 1. A platform the toolkit cannot start is caught on its fatal message.
bool DisplayThere() {
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

constexpr char kNoDisplay[] =
    "kalvoraw: Es gibt keine grafische Anzeige (DISPLAY ist nicht gesetzt oder nicht erreichbar), das Fenster "
    "kann nicht geöffnet werden. Das Kalenderblatt ohne Fenster gibt \"kalvoraw --tag TT.MM.JJJJ\" aus.\n";

bool g_startingToolkit = false;

void OnToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg && g_startingToolkit) {
    std::fputs(kNoDisplay, stderr);
    std::_Exit(1);
  }
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

int CalendarApp::Run(int argc, char** argv) {
  if (!DisplayThere()) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  g_startingToolkit = true;
  const QtMessageHandler previous = qInstallMessageHandler(OnToolkitMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  g_startingToolkit = false;
  QApplication::setApplicationName("KALVORA");
  // The toolkit took its own options (-platform, -style, ...); anything left is not ours either.
  const QStringList rest = QCoreApplication::arguments().mid(1);
  if (!rest.isEmpty()) {
    const std::string arg = rest.front().toStdString();
    const std::string what = arg.rfind("-", 0) == 0 ? "unbekannte Option " : "unerwartetes Argument ";
    std::cerr << "kalvoraw: " << what << Quoted(arg) << " (Hilfe: kalvoraw --help)\n";
    return 2;
  }
  QApplication::setWindowIcon(ProgramIcon());
  InstallGermanQtTexts();
  EnsureResources();
  LoadQtTranslations();

  // Settings first: the single-instance rule and the splash depend on them.
  const DataDirectory directory =
      ChooseDataDirectory(DataDirectoryInputsFromEnvironment(QCoreApplication::applicationDirPath().toStdString()));
  // A data directory given by KALVORA_DIR that is missing or is a file: nothing could be
  // opened or kept there, so the program says why and ends.
  if (directory.ok()) {
    if (const std::string fault = DataDirectoryFault(directory); !fault.empty()) {
      ShowMessage(nullptr, Utf8ToAnsi(fault), MessageIcon::Stop);
      return 1;
    }
  }
  IniSettingsStore iniStore(DataFilePath(directory.path, SettingsFileName));
  MemorySettingsStore memoryStore;
  SettingsStore* settingsStore = &iniStore;
  if (directory.ok()) {
    iniStore.Load();
  } else {
    // Without a usable data directory the program still runs, on the defaults, and keeps
    // nothing; the user learns why.
    settingsStore = &memoryStore;
    ShowMessage(nullptr, directory.error, MessageIcon::Exclamation);
  }
  SettingsStore& settings = *settingsStore;
  const SettingsRecord& options = settings.Values();

  SingleInstance instance(SingleInstance::KeyFor(QString::fromStdString(directory.path.string())));
  // Two starts at the same moment give one window: the lock decides which one listens.
  if (options.Mehrfach) {
    instance.Listen();
  } else if (instance.HandOverToRunningInstance()) {
    return 0;
  }

  std::unique_ptr<QLabel> splash;
  if (options.Startfenster) splash = ShowSplash();

  // Without a usable data directory there is nothing to open.
  DataFiles files(directory.path.string());
  DataPort noFiles;
  DataPort& data = directory.ok() ? static_cast<DataPort&>(files) : noFiles;
  auto window = std::make_unique<KalvoraMainWindow>(settings, data);
  HookSubsystems(window->Host());
  RebuildProgress rebuildProgress(window.get());
  files.SetRebuildObserver(&rebuildProgress);
  QObject::connect(&instance, &SingleInstance::ShowRequested, window.get(), [w = window.get()] { w->BringToFront(); });
  EndOnSignals(window.get());
  // Logging out: the session manager asks for the data first. The settings are saved and the data
  // closed then, without the closing remarks, so that the logout is not held up by a dialog.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, window.get(),
                   [w = window.get()](QSessionManager&) { w->EndWithoutRemarks(); });
  window->SetUp();
  if (options.Maximiert) {
    window->showMaximized();
  } else {
    window->show();
  }
  splash.reset();
  // What could not be opened or had to be repaired, in one box once the window stands; an empty
  // category is never left without a word.
  if (directory.ok()) {
    const std::vector<std::string> problems = files.ProblemLines();
    if (!problems.empty()) {
      std::string text = "Beim Öffnen der Daten ist nicht alles glatt gegangen:";
      text = Utf8ToAnsi(text);
      for (const std::string& line : problems) text += "\n\n" + line;
      QTimer::singleShot(0, window.get(), [w = window.get(), text] { ShowMessage(w, text, MessageIcon::Exclamation); });
    }
  }
  const int result = app.exec();
  window.reset();
  return result == 0 ? 0 : result;
}

}  // namespace kalvora
