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
  // A running instance keeps its name: listening would quietly replace its socket.
  {
    QLocalSocket probe;
    probe.connectToServer(key_);
    if (probe.waitForConnected(500)) return false;
  }
  // Nobody answers: the name is free, or was left behind by a program that crashed.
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

}  // namespace kalvora
