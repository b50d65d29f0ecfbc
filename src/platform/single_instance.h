#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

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
  // Start answering knocks; false when the name cannot be taken.
  bool Listen();

 signals:
  void ShowRequested();

 private:
  QString key_;
  QLocalServer* server_ = nullptr;
};

}  // namespace kalvora
