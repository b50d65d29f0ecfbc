#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace kalvora {
namespace {
constexpr char kKnock[] = "show\n";
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() {
  // The owner takes its socket away (closing removes it) before it lets the lock go.
  if (server_) server_->close();
  lock_.reset();
}

QString SingleInstance::KeyFor(const QString& dataDirectory) {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
  const QByteArray hash = QCryptographicHash::hash(dataDirectory.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  return QString("kalvora-%1-%2").arg(user, QString::fromLatin1(hash));
}

bool SingleInstance::WakeRunningInstance(int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(key_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kKnock);
  socket.waitForBytesWritten(timeoutMs);
  // Wait for the answer so the knock has surely been read before this process ends.
  socket.waitForReadyRead(timeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::Listen() {
  if (!lock_) {
    // Beside the socket, which the toolkit keeps in the temporary directory. A lock left by a
    // process that died is taken over (the toolkit looks whether its owner still runs).
    auto lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(key_ + ".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);
  }
  // Holding the lock, nobody else can be listening: a socket under the name was left behind
  // by a program that crashed.
  QLocalServer::removeServer(key_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(key_)) return false;
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        const QByteArray data = socket->readAll();
        if (data.contains("show")) {
          socket->write("ok\n");
          socket->flush();
          emit ShowRequested();
        }
      });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return true;
}

bool SingleInstance::HandOverToRunningInstance(int waitMs) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (Listen()) return false;
    // Another start holds the lock: it answers as soon as it listens.
    if (WakeRunningInstance(300)) return true;
    if (waited.elapsed() >= waitMs) return false;
    QThread::msleep(50);
  }
}

}  // namespace kalvora
