// The program's window as it starts for a user, ended by itself after the main window's first
// paint: the start-up benchmark runs it as a process and takes the time from the process start
// to that paint.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMainWindow>

#include <cstdio>
#include <ctime>

#include <unistd.h>

#include "app/ui/calendar_app.h"
#include "platform/single_instance.h"
#include "settings/data_directory.h"

namespace {

using namespace kalvora;

// The program lets its instance lock and socket go when it ends; this one ends at once after
// the paint, so it does the same, or every next start would first clear the lock of a dead
// process, which a user's start after a normal end never does.
void LetInstanceLockGo() {
  const DataDirectory directory =
      ChooseDataDirectory(DataDirectoryInputsFromEnvironment(QCoreApplication::applicationDirPath().toStdString()));
  const QString key = SingleInstance::KeyFor(QString::fromStdString(directory.path.string()));
  const QDir temp(QDir::tempPath());
  QFile lock(temp.filePath(key + ".lock"));
  if (!lock.open(QIODevice::ReadOnly) ||
      lock.readLine().trimmed() != QByteArray::number(QCoreApplication::applicationPid()))
    return;
  lock.close();
  QFile::remove(temp.filePath(key));
  lock.remove();
}

// Prints the monotonic time of the first paint of the main window and ends the program.
class FirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched) != nullptr) {
      done_ = true;
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fflush(stdout);
      LetInstanceLockGo();
      // The paint may come while the start still pumps events before the event loop runs, where a
      // quit would be lost; what follows the paint is not measured, so the program ends here.
      _exit(0);
    }
    return false;
  }

 private:
  bool done_ = false;
};

void WatchFirstPaint() { qApp->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

int main(int argc, char** argv) { return kalvora::CalendarApp::Run(argc, argv); }
