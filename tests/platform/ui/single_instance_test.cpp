#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/single_instance.h"

using namespace kalvora;

namespace {

// Writes the data folder's INI with these lines of [FENSTER]; `env` then starts the program
// there, offscreen.
bool PrepareStart(const QString& dir, const char* window, QProcessEnvironment& env) {
  QFile ini(QDir(dir).filePath("KalvoraW.Ini"));
  if (!ini.open(QIODevice::WriteOnly)) return false;
  ini.write(QByteArray("[FENSTER]\r\n") + window);
  ini.close();
  env = QProcessEnvironment::systemEnvironment();
  env.insert("KALVORA_DIR", dir);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return true;
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void aSecondStartWakesTheFirst() {
    const QString key = SingleInstance::KeyFor(QString("/tmp/kalvora-test-%1").arg(QCoreApplication::applicationPid()));
    SingleInstance first(key);
    QVERIFY(!first.WakeRunningInstance(200));  // nobody there yet
    QVERIFY(first.Listen());
    QSignalSpy shown(&first, &SingleInstance::ShowRequested);
    // The knock comes from another process, as it does in real use.
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {"--knock", key});
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 10000);
    if (second.state() != QProcess::NotRunning) QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    // A further instance may not take the name while the first still answers.
    SingleInstance intruder(key);
    QVERIFY(!intruder.Listen());
  }

  void aNameLeftBehindIsTakenOver() {
    // The process id keeps test runs of other checkouts on the same machine off this name.
    const QString key =
        SingleInstance::KeyFor(QString("/tmp/kalvora-stale-%1").arg(QCoreApplication::applicationPid()));
    // A socket nobody answers on and a lock file nobody holds stand for a crashed program.
    const QByteArray path = QFile::encodeName(QDir(QDir::tempPath()).filePath(key));
    {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      QVERIFY(fd >= 0);
      QVERIFY(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
      ::close(fd);
    }
    QFile left(QDir(QDir::tempPath()).filePath(key + ".lock"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write("99999999\nKALVORA\nelsewhere\n");
    left.close();
    {
      SingleInstance fresh(key);
      QVERIFY(!fresh.WakeRunningInstance(200));
      QVERIFY(fresh.Listen());
      // It answers under the name now, and a second lock on the same name is refused.
      QVERIFY(SingleInstance(key).WakeRunningInstance(200));
      QVERIFY(!SingleInstance(key).Listen());
    }
    // Ending, it takes its socket and lock file away.
    QVERIFY(!QFile::exists(QString::fromLocal8Bit(path)));
    QVERIFY(!left.exists());
  }

  void keysDifferPerDataDirectory() {
    QVERIFY(SingleInstance::KeyFor("/a") != SingleInstance::KeyFor("/b"));
    QCOMPARE(SingleInstance::KeyFor("/a"), SingleInstance::KeyFor("/a"));
  }

  // The real program: a second start with the default settings ends at once and leaves
  // the first one running.
  void theProgramStartsOnlyOnce() {
    const QString program = QString(KALVORA_BINARY_DIR) + "/kalvoraw";
    if (!QFile::exists(program)) QSKIP("program not built");
    QTemporaryDir data;
    QProcessEnvironment env;
    QVERIFY(PrepareStart(data.path(), "Startfenster=Nein\r\nShareHinweis=Nein\r\n", env));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    const QString key = SingleInstance::KeyFor(QDir(data.path()).absolutePath());
    // Wait until the first one answers.
    QTRY_VERIFY_WITH_TIMEOUT(SingleInstance(key).WakeRunningInstance(200), 15000);
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    // Ending the session ends the program through its shut-down: the settings are written.
    QTest::qWait(500);
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
    QFile ini(QDir(data.path()).filePath("KalvoraW.Ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("Hauptfenster="));
  }

  // Starts at the same moment: the lock before the socket decides, one window stays.
  void startsAtTheSameMomentGiveOneWindow() {
    const QString program = QString(KALVORA_BINARY_DIR) + "/kalvoraw";
    if (!QFile::exists(program)) QSKIP("program not built");
    for (int round = 0; round < 3; ++round) {
      QTemporaryDir data;
      QProcessEnvironment env;
      QVERIFY(PrepareStart(data.path(), "Startfenster=Nein\r\nShareHinweis=Nein\r\n", env));
      QProcess starts[3];
      for (QProcess& p : starts) {
        p.setProcessEnvironment(env);
        p.start(program, {});
      }
      for (QProcess& p : starts) QVERIFY(p.waitForStarted());
      const QString key = SingleInstance::KeyFor(QDir(data.path()).absolutePath());
      QTRY_VERIFY_WITH_TIMEOUT(SingleInstance(key).WakeRunningInstance(200), 15000);
      int running = 0;
      for (QProcess& p : starts) {
        if (!p.waitForFinished(3000)) ++running;
      }
      QCOMPARE(running, 1);
      for (QProcess& p : starts) {
        if (p.state() == QProcess::NotRunning) QCOMPARE(p.exitCode(), 0);
        p.terminate();
        if (!p.waitForFinished(10000)) p.kill();
      }
    }
  }

  // With Mehrfach on, a second start runs beside the first.
  void severalInstancesRunSideBySide() {
    const QString program = QString(KALVORA_BINARY_DIR) + "/kalvoraw";
    if (!QFile::exists(program)) QSKIP("program not built");
    QTemporaryDir data;
    QProcessEnvironment env;
    QVERIFY(PrepareStart(data.path(), "Startfenster=Nein\r\nMehrfach=Ja\r\nShareHinweis=Nein\r\n", env));
    QProcess first, second;
    for (QProcess* p : {&first, &second}) {
      p->setProcessEnvironment(env);
      p->start(program, {});
      QVERIFY(p->waitForStarted());
      QTest::qWait(700);
    }
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(second.state(), QProcess::Running);
    for (QProcess* p : {&first, &second}) {
      p->terminate();
      if (!p->waitForFinished(10000)) p->kill();
    }
  }
};

int main(int argc, char** argv) {
  // Helper mode: knock once and end, as a second start of the program does.
  if (argc == 3 && QByteArray(argv[1]) == "--knock") {
    QCoreApplication app(argc, argv);
    return SingleInstance(QString::fromLocal8Bit(argv[2])).WakeRunningInstance() ? 0 : 1;
  }
  QApplication app(argc, argv);
  SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "single_instance_test.moc"
