// A CUPS scheduler of the test's own: its files, socket and output lie in the build tree,
// so the print path runs through a real spooler, filters and backend without touching the
// machine's printers. With root rights the queue is a cups-pdf printer (its per-queue
// configuration has to lie in /etc/cups, the only place cups-pdf reads; the test writes it
// under the queue's own name and removes it again). Without root rights cups-pdf cannot run
// and the test says so.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

class PrivateCups {
 public:
  // Starts the scheduler and adds the queue; on failure Error() says why.
  bool Start(const QString& buildDir) {
    dir_ = QDir(buildDir).filePath(QString("cups-test-%1").arg(QCoreApplication::applicationPid()));
    QDir(dir_).removeRecursively();
    for (const char* sub : {"spool", "cache", "state", "tmp", "out"}) QDir().mkpath(dir_ + "/" + sub);
    QFile::setPermissions(dir_ + "/tmp", QFileDevice::Permissions(0x7777));
    QFile::setPermissions(dir_ + "/out", QFileDevice::Permissions(0x7777));
    socket_ = dir_ + "/cups.sock";
    queue_ = QString("kalvora-test-%1").arg(QCoreApplication::applicationPid());
    if (!QFileInfo::exists("/usr/sbin/cupsd")) return Fail("cupsd ist nicht installiert (Paket cups)");
    if (socket_.toUtf8().size() > 100) return Fail("der Pfad des Sockets ist zu lang: " + socket_);
    Write("cupsd.conf", QString("Listen %1\nLogLevel info\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                                "</Policy>\n")
                            .arg(socket_));
    Write("cups-files.conf",
          QString("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                  "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                  "PageLog %1/page_log\nFileDevice Yes\nSandboxing Relaxed\nSystemGroup %2\n")
              .arg(dir_, geteuid() == 0 ? "root" : QString::fromLocal8Bit(qgetenv("USER"))));
    scheduler_.setProgram("/usr/sbin/cupsd");
    scheduler_.setArguments({"-f", "-c", dir_ + "/cupsd.conf", "-s", dir_ + "/cups-files.conf"});
    scheduler_.setProcessChannelMode(QProcess::MergedChannels);
    // A test killed by a time-out takes its scheduler with it.
    scheduler_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    scheduler_.start();
    if (!scheduler_.waitForStarted(5000)) return Fail("cupsd startet nicht: " + scheduler_.errorString());
    QElapsedTimer wait;
    wait.start();
    while (!Run("lpstat", {"-h", socket_, "-r"}).contains("is running")) {
      if (scheduler_.state() != QProcess::Running || wait.elapsed() > 15000)
        return Fail("cupsd antwortet nicht: " + QString::fromLocal8Bit(scheduler_.readAll()) + ErrorLog());
      QThread::msleep(100);
    }
    QString uri;
    QStringList model;
    if (geteuid() == 0 && QFileInfo::exists("/usr/lib/cups/backend/cups-pdf") &&
        QFileInfo::exists("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")) {
      // Settings left behind by a test that was killed go first.
      for (const QFileInfo& old : QDir("/etc/cups").entryInfoList({"cups-pdf-kalvora-test-*.conf"}, QDir::Files)) {
        const qint64 pid = old.completeBaseName().section('-', -1).toLongLong();
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) QFile::remove(old.absoluteFilePath());
      }
      pdfConfig_ = "/etc/cups/cups-pdf-" + queue_ + ".conf";
      QFile conf(pdfConfig_);
      if (conf.open(QIODevice::WriteOnly)) {
        conf.write(QString("Out %1/out\nAnonDirName %1/out\nSpool %1/tmp/cups-pdf\nGrp root\nLog %1\nTitlePref 1\n")
                       .arg(dir_)
                       .toUtf8());
        conf.close();
        uri = "cups-pdf:/" + queue_;
        // Poppler's Cairo renderer keeps the text of the page readable through the PostScript
        // step of cups-pdf; Ghostscript's loses the character codes of the embedded fonts.
        model = {"-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-o", "pdftops-renderer-default=pdftocairo"};
        kind_ = "cups-pdf";
      } else {
        pdfConfig_.clear();
      }
    }
    if (uri.isEmpty()) return Fail("cups-pdf braucht Root-Rechte und eine eigene Einstellungsdatei in /etc/cups");
    QStringList args = {"-h", socket_, "-p", queue_, "-E", "-v", uri};
    args += model;
    Run("lpadmin", args);
    if (!Run("lpstat", {"-h", socket_, "-p", queue_}).contains(queue_))
      return Fail("die Warteschlange " + queue_ + " fehlt: " + ErrorLog());
    qputenv("CUPS_SERVER", socket_.toUtf8());
    return true;
  }

  void Stop() {
    if (scheduler_.state() == QProcess::Running) {
      scheduler_.terminate();
      if (!scheduler_.waitForFinished(5000)) scheduler_.kill();
      scheduler_.waitForFinished(2000);
    }
    if (!pdfConfig_.isEmpty()) QFile::remove(pdfConfig_);
    pdfConfig_.clear();
    // KALVORA_KEEP_CUPS=1 keeps the scheduler's folder with its logs and PDFs to look at.
    if (!dir_.isEmpty() && qgetenv("KALVORA_KEEP_CUPS").isEmpty()) QDir(dir_).removeRecursively();
  }
  ~PrivateCups() { Stop(); }

  // Waits until no job is pending and a new PDF lies in the output folder; its path, or
  // empty after the time-out.
  QString WaitForNewPdf(const QStringList& before, int timeoutMs = 60000) {
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < timeoutMs) {
      QCoreApplication::processEvents();
      const bool idle = Run("lpstat", {"-h", socket_, "-o", queue_}).trimmed().isEmpty();
      const QStringList now = Pdfs();
      for (const QString& file : now) {
        if (before.contains(file)) continue;
        if (idle && QFileInfo(PathOf(file)).size() > 0) return PathOf(file);
      }
      QThread::msleep(200);
    }
    return {};
  }
  QStringList Pdfs() const {
    QStringList files;
    for (const QFileInfo& info : QDir(dir_ + "/out").entryInfoList({"*.pdf"}, QDir::Files))
      files << info.absoluteFilePath() + "@" + QString::number(info.lastModified().toMSecsSinceEpoch());
    QStringList paths;
    for (const QString& f : files) paths << f;
    return paths;
  }
  static QString PathOf(const QString& entry) { return entry.section('@', 0, 0); }

  const QString& Queue() const { return queue_; }
  const QString& Kind() const { return kind_; }
  const QString& Error() const { return error_; }
  QString ErrorLog() const {
    QFile log(dir_ + "/error_log");
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
  }
  QString Run(const QString& program, const QStringList& args) const {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
  }

 private:
  bool Fail(const QString& why) {
    error_ = why;
    Stop();
    return false;
  }
  void Write(const QString& name, const QString& text) {
    QFile f(dir_ + "/" + name);
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
  }

  QString dir_, socket_, queue_, kind_, error_, pdfConfig_;
  QProcess scheduler_;
};
