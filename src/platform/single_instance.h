#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace kalvora {

// One running program per user and data directory: the first start listens on a local
// socket; a later start knocks there, and the first one brings its main window forward.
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
  QString key_;
  QLocalServer* server_ = nullptr;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace kalvora
