#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kalvora {
namespace {

constexpr char kKnock[] = "show\n";
constexpr char kAnswer[] = "ok\n";

// Where the toolkit's local sockets lie, so that a program of an earlier version finds ours.
QByteArray InTempDirectory(const QString& name) { return QFile::encodeName(QDir(QDir::tempPath()).filePath(name)); }

bool AddressOf(const QByteArray& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  return true;
}

// Waits until the socket is ready for `events`, at most `ms` milliseconds in all.
bool WaitFor(int fd, short events, int ms) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    pollfd p{fd, events, 0};
    const int left = std::max(0, ms - static_cast<int>(waited.elapsed()));
    const int r = ::poll(&p, 1, left);
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
  }
}

bool SameFile(int fd, const QByteArray& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), key_(key), socketPath_(InTempDirectory(key)), lockPath_(InTempDirectory(key + ".lock")) {}

SingleInstance::~SingleInstance() {
  // A knocker still connected: its socket goes with the notifier that watches it.
  for (QSocketNotifier* watching : findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly)) {
    if (watching->socket() != serverFd_) ::close(static_cast<int>(watching->socket()));
  }
  // The owner takes its socket away before it lets the lock go; the lock file goes before
  // its lock, so that a start waiting on the old file looks again and takes a fresh one.
  if (serverFd_ >= 0) {
    ::close(serverFd_);
    ::unlink(socketPath_.constData());
  }
  if (lockFd_ >= 0) {
    ::unlink(lockPath_.constData());
    ::close(lockFd_);
  }
}

QString SingleInstance::KeyFor(const QString& dataDirectory) {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
  const QByteArray hash = QCryptographicHash::hash(dataDirectory.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  return QString("kalvora-%1-%2").arg(user, QString::fromLatin1(hash));
}

bool SingleInstance::WakeRunningInstance(int timeoutMs) {
  sockaddr_un address;
  if (!AddressOf(socketPath_, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  QElapsedTimer waited;
  waited.start();
  bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // A listener whose queue is full takes the knock a moment later.
  while (!connected && errno == EAGAIN && waited.elapsed() < timeoutMs) {
    QThread::msleep(10);
    connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  if (connected) {
    if (WaitFor(fd, POLLOUT, timeoutMs)) (void)!::send(fd, kKnock, sizeof kKnock - 1, MSG_NOSIGNAL);
    // Wait for the answer so the knock has surely been read before this process ends.
    char answer[8];
    if (WaitFor(fd, POLLIN, timeoutMs)) (void)!::recv(fd, answer, sizeof answer, 0);
  }
  ::close(fd);
  return connected;
}

bool SingleInstance::Listen() {
  if (lockFd_ < 0) {
    // Beside the socket. A lock whose holder died went with it (the kernel lets flock locks go
    // with their process), so a lock file left behind is simply taken over.
    for (int attempt = 0; attempt < 5 && lockFd_ < 0; ++attempt) {
      // Never through a link someone else left under the name in the shared temporary folder.
      const int fd = ::open(lockPath_.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (fd < 0) return false;
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
      }
      // The holder before may have removed the file between our open and our lock.
      if (SameFile(fd, lockPath_)) {
        lockFd_ = fd;
      } else {
        ::close(fd);
      }
    }
    if (lockFd_ < 0) return false;
    // Who holds it, as the toolkit's lock files say it: a program of an earlier version reads this.
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(lockFd_, 0) == 0) (void)!::pwrite(lockFd_, owner.constData(), static_cast<size_t>(owner.size()), 0);
  }
  if (serverFd_ >= 0) return true;
  sockaddr_un address;
  if (!AddressOf(socketPath_, address)) return false;
  // Holding the lock, nobody else can be listening: a socket under the name was left behind
  // by a program that crashed.
  ::unlink(socketPath_.constData());
  // Bound in a private folder and moved into place, so that nobody else can reach the
  // socket for a moment before its rights are narrowed.
  QByteArray folder = InTempDirectory(".kalvora-XXXXXX");
  if (::mkdtemp(folder.data()) == nullptr) return false;
  const QByteArray inside = folder + "/s";
  sockaddr_un bound;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  bool ok = fd >= 0 && AddressOf(inside, bound) &&
            ::bind(fd, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) == 0 &&
            ::chmod(inside.constData(), 0700) == 0 && ::listen(fd, 16) == 0 &&
            ::rename(inside.constData(), socketPath_.constData()) == 0;
  ::unlink(inside.constData());
  ::rmdir(folder.constData());
  if (!ok) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  serverFd_ = fd;
  auto* notifier = new QSocketNotifier(serverFd_, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
  return true;
}

void SingleInstance::Accept() {
  for (;;) {
    const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    auto heard = std::make_shared<QByteArray>();
    connect(notifier, &QSocketNotifier::activated, this,
            [this, fd, notifier, heard] { Answer(fd, notifier, heard.get()); });
  }
}

void SingleInstance::Answer(int fd, QSocketNotifier* notifier, QByteArray* heard) {
  char buffer[64];
  ssize_t n = 0;
  bool ended = false;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
    // A knock is a few bytes; whoever sends more is not one of ours.
    if (heard->size() < 256) heard->append(buffer, static_cast<qsizetype>(n));
  }
  if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) ended = true;
  if (heard->contains("show")) {
    heard->clear();
    (void)!::send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
    emit ShowRequested();
  }
  if (ended) {
    notifier->setEnabled(false);
    notifier->setParent(nullptr);  // no longer one of the open connections
    notifier->deleteLater();
    ::close(fd);
  }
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
