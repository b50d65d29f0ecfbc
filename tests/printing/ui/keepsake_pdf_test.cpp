// The birthday and the jubilee sheet printed by `kalvoraw --drucke` into a PDF file and read
// back as text.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "almanac/user_files.h"
#include "settings/data_directory.h"
#include "settings/settings_record.h"
#include "../../support/fixture_set.h"
#include "../print_fixture.h"
#include "pdf_reading.h"

namespace kalvora {
namespace {

using testing::PdfPages;
using testing::PdfText;

}  // namespace

// Every case writes a settings file into the fixture copy, starts the real program on that
// directory and judges it by its exit code, its error output and the text of the PDF. The persons
// and diary entries are stored once, before the first run. In these cases 0 means printed, 1 a
// request that could not be fulfilled, with the reason on the error output, and 2 option values
// that were not accepted.
class KeepsakePdfTest : public QObject {
  Q_OBJECT

  std::string dir_;
  int32_t rossini_ = 0;
  int32_t nobody_ = 0;

  // Writes the settings the next Run will find, so it has to be called first. With false the sheet
  // is reduced to its fixed sentences; with true every block is asked for.
  void Settings(bool everything) {
    SettingsRecord s = DefaultSettings();
    s.PersonNummer = rossini_;
    // Both counts apply when the command line gives no "--zum".
    s.ZumGeburtstag = 1;
    s.ZumLebenstag = 1;
    // 0 takes everything of a category and 2 takes nothing.
    s.Geburtstagsblatt.categories.fill(everything ? 0 : 2);
    s.Geburtstagsblatt.Namenstage = everything;
    s.Geburtstagsblatt.Namensformen = everything;
    s.Geburtstagsblatt.Mondphase = everything;
    s.Geburtstagsblatt.Sternzeichen = everything;
    // Copied only after all choices are made, so that both sheets have the same ones.
    s.Jubilaeumsblatt = s.Geburtstagsblatt;
    QVERIFY(SaveSettings(s, std::filesystem::path(dir_) / SettingsFileName));
  }

  // Runs the program to its end, waiting at most two minutes, and hands back the process for its
  // exit code and output. The process is a child of the test object: callers don't delete it, and
  // a second Run in the same case leaves the first one valid.
  QProcess* Run(const QStringList& args) {
    auto* p = new QProcess(this);
    // Starts from the test's own environment, so the child keeps the search path and display
    // settings and differs only in its data directory.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KALVORA_DIR", QString::fromStdString(dir_));
    p->setProcessEnvironment(env);
    p->start(QString(KALVORA_BINARY_DIR) + "/kalvoraw", args);
    p->waitForFinished(120000);
    return p;
  }

 private slots:
  void initTestCase() {
    dir_ = testing::FixtureCopy("keepsake-pdf", testing::PrintFixture());
    UserFiles user;
    QVERIFY(user.Open(testing::StartStore(), dir_));
    rossini_ = testing::StoreSheetPerson(user, "Gioachino", "Rossini", DateKey::FromYmd(1792, 2, 29), "Pesaro");
    QVERIFY(rossini_ != 0);
    nobody_ = testing::StoreSheetPerson(user, "Niemand", "Ohnedatum", DateKey{}, "", false);
    QVERIFY(nobody_ != 0);
    QVERIFY(testing::StoreDiaryEntry(user, DateKey::FromYmd(1994, 3, 5), "Anna", "Geburtstag mit Kuchen"));
    // The same day one year later, to show that the diary's range leaves it out.
    QVERIFY(testing::StoreDiaryEntry(user, DateKey::FromYmd(1995, 3, 5), "Anna", "Ein Jahr danach"));
    // The files are closed before another process opens them.
    user.Close();
  }

  void birthdaySheetWithNothingChosenIsOnePage() {
    Settings(false);
    QTemporaryDir out;
    const QString file = out.filePath("geburtstag.pdf");
    QProcess* p = Run({"--drucke", "geburtstagsblatt", "--pdf", file});
    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    QCOMPARE(PdfPages(file), 1);
    // simplified() turns line breaks and runs of blanks into single blanks, so a sentence is found
    // even where the page wrapped it.
    const QString text = PdfText(file).simplified();
    // 1793 has no 29 February. The sheet keeps the day of birth in its wording but counts up to 1
    // March: 366 days after the birth, which is 52 weeks and 2 days and turns Wednesday into
    // Friday.
    QVERIFY2(text.contains("Jahr alt wird heute Freitag, den 29. Februar 1793"), qPrintable(text));
    QVERIFY(text.contains("Gioachino Rossini"));
    QVERIFY(
        text.contains("Vor 366 Tagen, an einem Mittwoch im Jahre 1792, kam das Geburtstagskind in Pesaro zur Welt."));
    QVERIFY(text.contains("Gedruckt mit KalvoraW 3.01 - der Almanach-Kalender"));
    QVERIFY(!text.contains("Seite 2"));
  }

  void birthdaySheetWithEveryBlock() {
    Settings(true);
    QTemporaryDir out;
    const QString file = out.filePath("alles.pdf");
    // "--zum" goes before the 1 in the settings file, which shows in the plural "Jahre" checked
    // below.
    QProcess* p = Run({"--drucke", "geburtstagsblatt", "--pdf", file, "--zum", "200"});
    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    const QString text = PdfText(file).simplified();
    QVERIFY2(text.contains("Jahre alt wird heute"), qPrintable(text));
    QVERIFY(text.contains("Weltgeschehen am 29. Februar 1792:"));
    QVERIFY(text.contains("In Pesaro kommt ein Komponist zur Welt."));
    QVERIFY(text.contains("Das geschah an einem 29. Februar:"));
    QVERIFY(text.contains("Am 29. Februar haben Geburtstag:"));
    QVERIFY(text.contains("Namenspatrone am 29. Februar:"));
    QVERIFY(text.contains("Namensformen von Gioachino: Joachim"));
    QVERIFY(text.contains("Namenstage von Gioachino:"));
    // Keeps the sheet for a look by eye when the variable names a path; the temporary directory is
    // deleted at the end of the case. QFile::copy does not overwrite a file already there.
    if (qEnvironmentVariableIsSet("KALVORA_KEEP_SHEET")) QFile::copy(file, qEnvironmentVariable("KALVORA_KEEP_SHEET"));
  }

  void diaryInBothOrders() {
    Settings(false);
    QTemporaryDir out;
    const QString file = out.filePath("tagebuch.pdf");
    QProcess* p = Run({"--drucke", "tagebuch", "--pdf", file, "--von", "01.01.1994", "--bis", "31.12.1994"});
    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    const QString text = PdfText(file).simplified();
    // The printed date has no leading zeros, although the options are given with them.
    QVERIFY2(text.contains("5.3.1994: Anna, Geburtstag mit Kuchen"), qPrintable(text));
    QVERIFY(!text.contains("Ein Jahr danach"));
    QVERIFY(!text.contains("Gedruckt mit"));  // the diary has no footer line
    // The range is the wrong way round, which ends with 2 instead of an empty diary.
    p = Run({"--drucke", "tagebuch", "--pdf", file, "--von", "31.12.1995", "--bis", "01.01.1994"});
    QCOMPARE(p->exitCode(), 2);
  }

  void nameSheet() {
    Settings(false);
    QTemporaryDir out;
    const QString file = out.filePath("namen.pdf");
    QProcess* p = Run({"--drucke", "namensblatt", "--pdf", file, "--vorname", "Franz"});
    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    const QString text = PdfText(file).simplified();
    // Compared as one string, so the order of heading, name forms and name days is checked too.
    QVERIFY2(text.contains(QString::fromUtf8("Namensblatt für Franz Namensformen: Franziskus Namenstage: 4. Oktober:")),
             qPrintable(text));
    // Typed in small letters, as the dialog takes it.
    p = Run({"--drucke", "namensblatt", "--pdf", file, "--vorname", "franz"});
    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    // The heading shows the name in the spelling "Franz", not as it was typed.
    QVERIFY(PdfText(file).simplified().contains(QString::fromUtf8("Namensblatt für Franz")));
    p = Run({"--drucke", "namensblatt", "--pdf", file, "--vorname", "Xyzzy"});
    // The command itself is well formed and only the name is not found, hence 1 and not 2.
    QCOMPARE(p->exitCode(), 1);
    QVERIFY(QString::fromUtf8(p->readAllStandardError()).contains("Dieser Name ist unbekannt."));
  }

  void jubileeSheetAndRefusals() {
    Settings(false);
    QTemporaryDir out;
    const QString file = out.filePath("jubilaeum.pdf");
    QProcess* p = Run({"--drucke", "jubilaeumsblatt", "--pdf", file, "--zum", "1"});
    QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    const QString text = PdfText(file).simplified();
    // Day 1 is the day after the birth, so Wednesday becomes Thursday, and the count of one takes
    // the singular "Tag".
    QVERIFY2(text.contains("Tag alt wird heute Donnerstag, den 1. März 1792"), qPrintable(text));
    QVERIFY(text.contains("Am Mittwoch, dem 29. Februar 1792 kam der Jubilar in Pesaro zur Welt."));
    // A person without a birth date gets no sheet but a reason.
    p = Run({"--drucke", "geburtstagsblatt", "--pdf", out.filePath("x.pdf"), "--person", QString::number(nobody_)});
    QCOMPARE(p->exitCode(), 1);
    QVERIFY(QString::fromUtf8(p->readAllStandardError()).contains("kein vollständiges Geburtsdatum"));
    // The refusal comes before anything is written, so not even an empty file is left.
    QVERIFY(!QFile::exists(out.filePath("x.pdf")));
    // 1000 is not accepted as a birthday, and the exit code is that of a wrong option value, not
    // that of a refused person.
    p = Run({"--drucke", "geburtstagsblatt", "--pdf", out.filePath("x.pdf"), "--zum", "1000"});
    QCOMPARE(p->exitCode(), 2);
  }
};

}  // namespace kalvora

QTEST_MAIN(kalvora::KeepsakePdfTest)
#include "keepsake_pdf_test.moc"
