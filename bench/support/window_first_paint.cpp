// The program's window as it starts for a user, ended by itself after the main window's first
// paint: the start-up benchmark runs it as a process and takes the time from the process start
// to that paint. Writes nothing to the data but what a start writes.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include "app/ui/calendar_app.h"

namespace {

// Prints the monotonic time of the first paint of the main window and ends the program through its
// normal shut-down.
class FirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched) != nullptr) {
      done_ = true;
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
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
