#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace kalvora {
namespace {
constexpr char kKnock[] = "show\n";
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

QString SingleInstance::KeyFor(const QString& dataDirectory) {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
  const QByteArray hash =
      QCryptographicHash::hash(dataDirectory.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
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
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(key_)) {
    // Taken: either by a running instance (leave it alone) or left behind by one that
    // crashed, where nobody answers any more and the name may be taken over.
    QLocalSocket probe;
    probe.connectToServer(key_);
    if (probe.waitForConnected(500)) return false;
    QLocalServer::removeServer(key_);
    if (!server_->listen(key_)) return false;
  }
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

}  // namespace kalvora
