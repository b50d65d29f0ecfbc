#include "platform/message_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

namespace kalvora {
namespace {
QElapsedTimer& Clock() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock;
}
}  // namespace

void PumpOneMessage() { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }

void PumpMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

uint32_t TickCount() { return static_cast<uint32_t>(Clock().elapsed()); }

void Delay(uint32_t milliseconds) {
  const uint32_t start = TickCount();
  while (TickCount() - start < milliseconds) {
    PumpOneMessage();
    // A short sleep keeps the wait from burning a whole core while nothing happens.
    QThread::msleep(5);
  }
}

void PostToObject(QObject* target, std::function<void()> action) {
  QMetaObject::invokeMethod(target, std::move(action), Qt::QueuedConnection);
}

}  // namespace kalvora
