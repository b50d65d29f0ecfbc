#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kalvora {

// One running program per user and data directory: the first start listens on a local
// socket; a later start knocks there, and the first one brings its main window forward.
// Plain Unix sockets and a flock()ed lock file: the toolkit's network library (and the
// libraries it pulls in) would cost every start more than the whole rest of this.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& key, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket name for the current user and the given data directory.
  static QString KeyFor(const QString& dataDirectory);

  // True when a running instance took the knock; it will show its window.
  bool WakeRunningInstance(int timeoutMs = 2000);
  // Takes the instance's lock (a lock file beside the socket) and then starts answering
  // knocks; false when another process holds the lock or the name cannot be taken. Only the
  // lock's holder removes a socket left behind by a program that crashed.
  bool Listen();
  // The start of the program: the first start of two at the same moment gets the lock and
  // listens; a later one knocks until the first answers (true: it was woken, this one ends).
  bool HandOverToRunningInstance(int waitMs = 10000);

 signals:
  void ShowRequested();

 private:
  void Accept();
  void Answer(int fd, QSocketNotifier* notifier, QByteArray* heard);

  QString key_;
  QByteArray socketPath_;
  QByteArray lockPath_;
  int lockFd_ = -1;
  int serverFd_ = -1;
};

}  // namespace kalvora
