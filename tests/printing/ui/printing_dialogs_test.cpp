// The printing dialogs through their controls, on the PDF printer (always there).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "calendar/code_pages.h"
#include "platform/entry_fields.h"
#include "platform/message_box.h"
#include "platform/printers.h"
#include "platform/template_dialog.h"
#include "platform/text_codec.h"
#include "printing/ui/margins_dialog.h"
#include "printing/ui/print_abort_dialog.h"
#include "printing/ui/print_device.h"
#include "printing/ui/print_options_dialog.h"
#include "printing/ui/printer_setup_dialog.h"
#include "printing/ui/style_dialogs.h"
#include "../../support/dialog_controls.h"

using namespace kalvora;

namespace {

using testing::Find;

// Works for push buttons, radio buttons and check boxes alike. click() does nothing on a disabled
// button, so a control has to be enabled before it is used this way.
void Click(TemplateDialog& d, int number) { Find<QAbstractButton>(d, number)->click(); }

}  // namespace

// The cases build the dialogs directly and work their controls by number. A dialog opened from
// another one is run through the run hook, which acts as the user inside the click that opened it.
// Messages are collected and answered at once, and both hooks are set anew for each case.
class PrintingDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    messages_.clear();
    SetMessageHook([this](const std::string& text, MessageIcon, MessageButtons) {
      messages_ << ToQt(text);
      return 1;
    });
  }
  // The run hooks refer to local variables of the case that set them, so they must not stay for
  // the next one.
  void cleanup() {
    SetMessageHook({});
    TemplateDialog::SetRunHook({});
  }

  void printerChoiceListsThePdfPrinterAndKeepsMarginsPerPrinter() {
    QTemporaryDir dir;
    // The file does not exist yet in the new directory, so the first margins read are the
    // defaults.
    const std::filesystem::path ini = dir.filePath("KalvoraW.Ini").toStdString();
    SettingsRecord settings = DefaultSettings();
    PrintDevice device(settings, ini);
    device.SelectPrinter(PdfPrinter());
    PrinterSetupDialog dialog(device, nullptr);
    auto* list = Find<QComboBox>(dialog, 104);
    QVERIFY(list->findText("PDF-Datei an FILE:") >= 0);
    QCOMPARE(list->currentText(), QString("PDF-Datei an FILE:"));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->itemText(i);
    QStringList sorted = lines;
    // The expected order is that of the converted strings compared byte by byte, not that of the
    // user's language.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return FromQt(a) < FromQt(b); });
    QCOMPARE(lines, sorted);

    // A printer without an entry has 10 mm all round; the dialog's values are stored for it.
    QCOMPARE(LoadMargins(ini, "PDF-Datei", "FILE:"), (Margins{10, 10, 10, 10}));
    Margins shown{};
    // Stands for the margins dialog: it notes the value shown, enters one good and one bad value,
    // and corrects the bad one after the refusal.
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      shown.left = static_cast<int16_t>(Find<NumberField>(d, 800)->IntValue());
      Find<NumberField>(d, 800)->setText("15");
      Find<NumberField>(d, 803)->setText("61");  // outside 0..60: asked again
      Click(d, 1);
      // Reached with result 1 only if 61 was accepted; the comparison of the stored margins would
      // then fail.
      if (d.result() == 1) return 1;
      // Only the refused field is corrected. The 15 entered in 800 has to survive the refusal.
      Find<NumberField>(d, 803)->setText("25");
      Click(d, 1);
      return d.result();
    });
    // Opens the margins dialog, so the hook above has run completely when this returns.
    Click(dialog, 562);
    QCOMPARE(shown.left, int16_t{10});
    QCOMPARE(messages_, QStringList{"Wert nicht im Bereich (0-60)."});
    // 800 is the first margin and 803 the last; the two between them were left alone and keep
    // their 10.
    QCOMPARE(LoadMargins(ini, "PDF-Datei", "FILE:"), (Margins{15, 10, 10, 25}));
    // Margins are kept under the printer's name and port, so another printer still has the
    // defaults.
    QCOMPARE(LoadMargins(ini, "Anderer", "q"), (Margins{10, 10, 10, 10}));

    // Cancel brings back the printer of the opening; with no line shown nothing changes.
    list->setCurrentIndex(-1);
    Click(dialog, 2);
    QCOMPARE(device.Printer(), PdfPrinter());
  }

  void optionsDialogPageRulesAndNumberEdits() {
    SettingsRecord settings = DefaultSettings();
    PrintDevice device(settings, {});
    device.SelectPrinter(PdfPrinter());
    {
      // Pages not known: "Seiten" is there, its edits start empty and take 1 to 32767.
      JobOptions options{1, 32767, 1, true, false};
      // The page count 0 means not known. The options are handed over by reference and hold the
      // choice after OK.
      PrintOptionsDialog dialog(device, 0, false, options, nullptr);
      QCOMPARE(Find<QLabel>(dialog, 105)->text(), QString("PDF-Datei an FILE:"));
      QVERIFY(Find<QRadioButton>(dialog, 106)->isChecked());
      QVERIFY(!Find<QWidget>(dialog, 107)->isEnabled());
      QVERIFY(Find<QWidget>(dialog, 108)->isEnabled());
      // The page edits open only once "Seiten" is chosen, which the click on 108 does.
      QVERIFY(!Find<QWidget>(dialog, 110)->isEnabled());
      QVERIFY(Find<QLineEdit>(dialog, 110)->text().isEmpty());
      QVERIFY(!Find<QWidget>(dialog, 114)->isEnabled());  // a PDF makes no copies of its own
      QVERIFY(Find<QCheckBox>(dialog, 114)->isChecked());
      Click(dialog, 108);
      QVERIFY(Find<QWidget>(dialog, 110)->isEnabled());
      Find<QLineEdit>(dialog, 110)->setText("2");
      // One more than the largest number allowed.
      Find<QLineEdit>(dialog, 112)->setText("32768");
      Find<QLineEdit>(dialog, 113)->setText("3");
      Click(dialog, 1);
      QCOMPARE(messages_, QStringList{"Wert nicht im Bereich (1-32767)."});
      QCOMPARE(dialog.result(), 0);  // still open
      // The refused number is selected, so typing replaces it.
      QCOMPARE(Find<QLineEdit>(dialog, 112)->selectedText(), QString("32768"));
      Find<QLineEdit>(dialog, 112)->setText("4");
      Click(dialog, 1);
      QCOMPARE(dialog.result(), 1);
      // Pages 2 to 4 in 3 copies, taken only from the second, accepted OK.
      QCOMPARE(options, (JobOptions{2, 4, 3, true, false}));
    }
    {
      // A known count shows the range; one page leaves no range to choose.
      JobOptions options{1, 7, 1, true, false};
      PrintOptionsDialog dialog(device, 7, true, options, nullptr);
      QCOMPARE(Find<QLineEdit>(dialog, 112)->text(), QString("7"));
      // 107 was disabled above and is open here because the third argument is true.
      QVERIFY(Find<QWidget>(dialog, 107)->isEnabled());
      // Copies take three digits; a letter is refused with a beep.
      auto* copies = Find<QLineEdit>(dialog, 113);
      QCOMPARE(copies->maxLength(), 3);
      copies->setFocus();
      copies->selectAll();
      // The counter runs on through the whole program, so only the difference counts.
      const int beeps = BeepCount();
      // The 2 replaces the selected text; the x is refused, changes nothing and beeps once.
      QTest::keyClicks(copies, "2x");
      QCOMPARE(copies->text(), QString("2"));
      QCOMPARE(BeepCount(), beeps + 1);
      Click(dialog, 107);
      Click(dialog, 1);
      // Choosing 107 sets the last flag, while the page range stays 1 to 7.
      QCOMPARE(options, (JobOptions{1, 7, 2, true, true}));
      JobOptions one{1, 1, 1, true, false};
      PrintOptionsDialog single(device, 1, false, one, nullptr);
      // With a single page there is nothing for a range to select.
      QVERIFY(!Find<QWidget>(single, 108)->isEnabled());
    }
  }

  void abortDialogFillsItsTextsAndCancelOnlyRaisesTheFlag() {
    SettingsRecord settings = DefaultSettings();
    // The three parts are name, driver and port; the texts below use the name and the port.
    PrintAbortDialog dialog("Bestellformular", PrinterId{"Laser", "CUPS", "laser_1"}, settings, nullptr);
    QCOMPARE(Find<QLabel>(dialog, 101)->text(), QString("Bestellformular"));
    QCOMPARE(Find<QLabel>(dialog, 102)->text(), QString::fromUtf8("auf Gerät Laser"));
    QCOMPARE(Find<QLabel>(dialog, 103)->text(), QString("angeschlossen an laser_1"));
    // Shown without a loop of its own, as a job has to go on working while the dialog is open.
    dialog.show();
    QVERIFY(!dialog.CancelPressed());
    Click(dialog, 2);
    QVERIFY(dialog.CancelPressed());
    QVERIFY(dialog.isVisible());  // the job closes it when the page is done
  }

  void cancelInTheStyleDialogRestoresEveryStyle() {
    SettingsRecord settings = DefaultSettings();
    PrintStyles& styles = settings.NamensblattStile;
    // A copy, because the dialog changes the settings' own styles while it is open.
    const PrintStyles before = styles;
    int oneFont = 0;
    int styleCount = 0;
    QString caption, allCaption;
    QStringList shownValues;
    // Answers two dialogs, one inside the other: the click on 558 in the list of styles opens the
    // single style, and the hook is entered again before that click returns. The template's name
    // tells which one is asking.
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      if (d.Template().name == "Dlg_OneFont") {
        ++oneFont;
        caption = d.windowTitle();
        Find<NumberField>(d, 762)->setText("20");
        Find<QCheckBox>(d, 764)->setChecked(true);
        Find<QComboBox>(d, 767)->setCurrentIndex(12);
        // Entered in tenths of a millimetre: 35 is shown as "V: 3.5 mm".
        Find<NumberField>(d, 773)->setText("35");
        Click(d, 1);
        return d.result();
      }
      // Dlg_AllFonts: change "Haupttitel" and "Rubriktext", then Cancel.
      auto* list = Find<QComboBox>(d, 760);
      styleCount = list->count();
      Click(d, 558);
      // The second round edits another style, so that Cancel has two changes to take back.
      list->setCurrentIndex(3);
      Click(d, 558);
      // Read after the single style was closed with OK, so the labels must already show its new
      // values.
      for (int number : {769, 770, 771, 766}) shownValues << Find<QLabel>(d, number)->text();
      allCaption = d.windowTitle();
      // Cancels the outer dialog although both inner ones ended with OK.
      return 2;
    });
    // The title goes in as ANSI text and has to come out with its umlaut in both captions.
    QVERIFY(!EditPrintStyles(nullptr, Utf8ToAnsi("Namensblätter"), styles, settings));
    QCOMPARE(oneFont, 2);
    QCOMPARE(styleCount, 5);
    QCOMPARE(shownValues, (QStringList{"20", "Kursiv", "Blau", "Z: 0 mm / V: 3.5 mm / N: 1 mm"}));
    QCOMPARE(allCaption, QString::fromUtf8("Schriften für Namensblätter"));
    // Each round overwrites the caption, so this is the one of the second style.
    QCOMPARE(caption, QString::fromUtf8("Namensblätter: Rubriktext"));
    QVERIFY(styles == before);

    // With OK the changes stay.
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      if (d.Template().name == "Dlg_OneFont") {
        Find<QCheckBox>(d, 763)->setChecked(true);
        Click(d, 1);
        return d.result();
      }
      // No line was chosen, so the edit goes to the first style.
      Click(d, 558);
      return 1;
    });
    QVERIFY(EditPrintStyles(nullptr, Utf8ToAnsi("Tagebücher"), styles, settings));
    QCOMPARE(styles[0].bold, int16_t{1});
    // Only the edited style changes; its neighbour stays as it was.
    QVERIFY(styles[1] == before[1]);
  }

  void oneFontListsTheFacesAndPicksTheStylesFace() {
    SettingsRecord settings = DefaultSettings();
    const std::vector<std::string> faces = {"DejaVu Sans", "Liberation Serif", "Times New Roman"};
    // The face is only the beginning of a name, and in small letters; the dialog has to find
    // "Times New Roman" for it in the list.
    PrintFontStyle style{"times", 3, 12, 0, 0, 1, 5, 0, 0};
    OneFontDialog dialog("Probe", style, faces, settings, nullptr);
    QCOMPARE(Find<QComboBox>(dialog, 761)->currentText(), QString("Times New Roman"));
    QCOMPARE(Find<QComboBox>(dialog, 767)->count(), 16);
    // The style's second value is the place in the colour list, here 3.
    QCOMPARE(Find<QComboBox>(dialog, 767)->currentIndex(), 3);
    QVERIFY(Find<QCheckBox>(dialog, 765)->isChecked());
    Find<NumberField>(dialog, 762)->setText("3");  // below 4
    Click(dialog, 1);
    QCOMPARE(messages_, QStringList{"Wert nicht im Bereich (4-32)."});
    // Asks the system itself, unlike the fixed list above, and needs at least one font installed.
    QVERIFY(!PrinterFontFaces().empty());
  }

 private:
  QStringList messages_;
};

QTEST_MAIN(PrintingDialogsTest)
#include "printing_dialogs_test.moc"
