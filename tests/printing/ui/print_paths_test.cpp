// The real print paths: the order form and a page of the layout engine through a private
// CUPS scheduler and through the printer "PDF-Datei", each read back from the PDF.
#include <QComboBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/message_box.h"
#include "platform/printers.h"
#include "platform/template_dialog.h"
#include "printing/layout_producer.h"
#include "printing/order_form.h"
#include "printing/printer_text.h"
#include "printing/ui/print_commands.h"
#include "printing/ui/print_device.h"
#include "printing/ui/printer_setup_dialog.h"
#include "private_cups.h"
#include "pdf_reading.h"

using namespace kalvora;

namespace {

using testing::PdfPages;
using testing::PdfText;

// One page through the engine: the continuation header, a wrapped paragraph with a date
// and the footer.
class LayoutTestPage final : public LayoutProducer {
 public:
  // The title names the print job and so also the PDF file that is read back.
  explicit LayoutTestPage(const PrintStyles& styles) : LayoutProducer("Testseite", styles, Margins{}) {}
  // Says first that no page follows, which makes this a job of one page. The paragraph is then
  // broken into lines, placed below the header and written, and the footer comes last.
  void RenderPage(int page, const CanvasRect&, unsigned) override {
    SetMorePages(false);
    PrintContinuationHeader("Probeseite des Satzes", page);
    // Starts with an empty line buffer, so that FlushLines writes this paragraph only.
    ClearLines();
    int height = 0;
    // The \r forces a new line, whereas the break within the first sentence is left to the text
    // width.
    AddParagraph(0, "Am 5. Mai 1994 erschien die Version 3.01 mit neuen Namenspatronen und Feiertagen.\rZweite Zeile",
                 kStyleText, kAlignH_Left, kAlignV_Baseline, TextWidth(0), height);
    // The lines are placed by their baseline. Without moving down by the ascent, the tops of the
    // first line would reach up into the header.
    SetY(Y() + Metrics(kStyleText).ascent);
    FlushLines();
    PrintFooter();
  }
};

// Gives every style a face and a size first and then changes the title and the footer, so no style
// is left empty whichever one the engine asks for.
PrintStyles TestStyles() {
  PrintStyles styles{};
  for (auto& s : styles) s = PrintFontStyle{"Arial", 0, 5, 0, 0, 0, 0, 0, 0};
  styles[kStyleTitle] = PrintFontStyle{"Times New Roman", 4, 8, 1, 0, 0, 0, 0, 20};
  styles[kStyleFooter].size = 3;
  return styles;
}

}  // namespace

// Two kinds of print-out, the fixed order form and a page of the layout engine, take the same two
// ways: into a PDF file, whose name comes from a hook, and through a scheduler the test starts
// itself. A case for a cancelled file dialog and one for the command line complete it. The job
// dialog is answered by a hook, so nothing waits for a user.
class PrintPathsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The options dialog of the layout page is answered with OK; its defaults print all.
    TemplateDialog::SetRunHook([](TemplateDialog&) { return 1; });
    SetMessageHook([this](const std::string& text, MessageIcon, MessageButtons) {
      messages_ << QString::fromStdString(text);
      return 1;
    });
    cupsStarted_ = cups_.Start(KALVORA_BINARY_DIR);
    if (cupsStarted_) {
      qInfo().noquote() << "Privater CUPS-Scheduler läuft, Warteschlange" << cups_.Queue() << "(" << cups_.Kind()
                        << ")";
    } else {
      // Only a warning: the case that needs the queue skips itself, and the others don't depend on
      // it.
      qWarning().noquote() << "CUPS-Test wird übersprungen: privater Scheduler startet nicht:" << cups_.Error();
    }
  }
  void cleanupTestCase() {
    cups_.Stop();
    TemplateDialog::SetRunHook({});
    SetMessageHook({});
    // The hook set by a case refers to that case's local directory and title.
    SetPdfFileHook({});
  }

  void orderFormAndLayoutPageToPdfFile() {
    QTemporaryDir dir;
    QString asked;
    SetPdfFileHook([&](const std::string& title) -> std::optional<QString> {
      asked = QString::fromStdString(title);
      return dir.filePath(asked + ".pdf");
    });
    SettingsRecord settings = DefaultSettings();
    // The device is remembered as text, as the settings file would hold it, and PrintOrderForm has
    // to find the printer again from that.
    settings.Device = DeviceText(PdfPrinter());
    PrintOrderForm(nullptr, settings, dir.filePath("KalvoraW.Ini").toStdString());
    // The order form brings its own title, which is also the name of the file read next.
    QCOMPARE(asked, QString("Bestellformular"));
    const QString form = dir.filePath("Bestellformular.pdf");
    QCOMPARE(PdfPages(form), 1);
    // Read with the layout kept, so that words standing on one printed line stay on one line of
    // text.
    const QString text = PdfText(form, true);
    QVERIFY2(text.contains("KalvoraW - Bestellung einer Update-Version"), qPrintable(text));
    QVERIFY(text.contains("Update von Version 3.01 / 4.8.1994 auf die neueste Version"));
    QVERIFY(text.contains("Vielen Dank für Ihre Bestellung!"));

    // A named variable that lives as long as the page, since the page's constructor takes the
    // styles by reference.
    const PrintStyles styles = TestStyles();
    LayoutTestPage page(styles);
    PrintDevice device(settings, {});
    device.SelectRemembered(settings.Device);
    // True means that the job was printed to its end; compare the cancelled case below.
    QVERIFY(device.RunJob(nullptr, page));
    const QString layout = PdfText(dir.filePath("Testseite.pdf"), true);
    QVERIFY2(layout.contains("Probeseite des Satzes"), qPrintable(layout));
    // The page number comes from the continuation header.
    QVERIFY(layout.contains("Seite 1"));
    QVERIFY(layout.contains("Zweite Zeile"));
    QVERIFY(layout.contains("KalvoraW 3.01"));
    QVERIFY(messages_.isEmpty());
  }

  void cancelledFileDialogPrintsNothing() {
    // No file name stands for a cancelled file dialog.
    SetPdfFileHook([](const std::string&) { return std::nullopt; });
    SettingsRecord settings = DefaultSettings();
    PrintDevice device(settings, {});
    device.SelectPrinter(PdfPrinter());
    OrderForm form;
    // Cancelling makes the job fail quietly: the result is false, but the user gets no message
    // about his own choice.
    QVERIFY(!device.RunJob(nullptr, form));
    QVERIFY(messages_.isEmpty());
  }

  void orderFormAndLayoutPageThroughCups() {
    // QSKIP leaves the function, so nothing below runs without a scheduler.
    if (!cupsStarted_) QSKIP(qPrintable("privater CUPS-Scheduler startet nicht: " + cups_.Error()));
    SettingsRecord settings = DefaultSettings();
    std::optional<PrinterId> queue;
    // The list can also hold printers of the machine; only the one with the private queue's port
    // may be used.
    for (const PrinterId& p : AvailablePrinters())
      if (p.port == cups_.Queue().toStdString()) queue = p;
    QVERIFY2(queue.has_value(), "the queue is not among the printers");
    QCOMPARE(queue->driver, std::string("CUPS"));
    settings.Device = DeviceText(*queue);
    {
      // "Drucker-Auswahl" offers the queue beside the PDF printer and opens on the one remembered.
      PrintDevice chooser(settings, {});
      chooser.SelectRemembered(settings.Device);
      PrinterSetupDialog dialog(chooser, nullptr);
      auto* list = dialog.ControlAs<QComboBox>(104);
      QVERIFY(list != nullptr);
      // The remembered printer is the line shown on opening, not simply the first in the list.
      QCOMPARE(list->currentText(), QString::fromStdString(PrinterLine(*queue)));
      QVERIFY(list->findText("PDF-Datei an FILE:") >= 0);
    }

    // The list of PDFs before the job; the wait below looks for one that is not in it.
    QStringList before = cups_.Pdfs();
    // Printed with an empty path for the ini file, so no stored margins come into play.
    PrintOrderForm(nullptr, settings, {});
    QString pdf = cups_.WaitForNewPdf(before);
    QVERIFY2(!pdf.isEmpty(), qPrintable("no PDF from the queue: " + cups_.ErrorLog()));
    QString text = PdfText(pdf, true);
    QVERIFY2(text.contains("Bestellung einer Update-Version"), qPrintable(text));
    QVERIFY(text.contains("3.01 / 4.8.1994"));
    QCOMPARE(PdfPages(pdf), 1);

    // Taken again, now with the order form's PDF in it. With the old list the wait could return
    // that one and not the layout page.
    before = cups_.Pdfs();
    const PrintStyles styles = TestStyles();
    LayoutTestPage page(styles);
    PrintDevice device(settings, {});
    device.SelectRemembered(settings.Device);
    // The queue has to report itself ready before a job is given to it.
    QCOMPARE(device.Status(), kDeviceReady);
    QVERIFY(device.RunJob(nullptr, page));
    pdf = cups_.WaitForNewPdf(before);
    QVERIFY2(!pdf.isEmpty(), qPrintable("no PDF from the queue: " + cups_.ErrorLog()));
    text = PdfText(pdf, true);
    QVERIFY2(text.contains("Probeseite des Satzes"), qPrintable(text));
    QVERIFY(text.contains("Zweite Zeile"));
    QVERIFY(messages_.isEmpty());
  }

  void commandLineWritesThePdfWithoutAWindow() {
    QTemporaryDir dir;
    const QString file = dir.filePath("form.pdf");
    QProcess p;
    p.start(QString(KALVORA_BINARY_DIR) + "/kalvoraw", {"--drucke", "bestellformular", "--pdf", file});
    // Checked before the exit code, which means something only once the process has ended.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(PdfText(file, true).contains("Bestellung einer Update-Version"));
    // The directory does not exist, so the file cannot be created. The same QProcess can be
    // started again because its first run has finished.
    p.start(QString(KALVORA_BINARY_DIR) + "/kalvoraw", {"--drucke", "bestellformular", "--pdf", "/nonexistent/x.pdf"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("nicht gedruckt"));
  }

 private:
  PrivateCups cups_;
  bool cupsStarted_ = false;
  // Nothing empties this list, so each check for it being empty also covers the cases that ran
  // before.
  QStringList messages_;
};

QTEST_MAIN(PrintPathsTest)
#include "print_paths_test.moc"
