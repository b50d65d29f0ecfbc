// The selection dialog behind the sheets' ">" buttons and the name sheet's dialog, through
// their controls over the print-out fixture.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "platform/message_box.h"
#include "platform/recording_canvas.h"
#include "platform/text_codec.h"
#include "printing/ui/birthday_sheet_dialog.h"
#include "printing/ui/name_sheet_dialog.h"
#include "printing/ui/selection_dialog.h"
#include "../../support/fault_file_system.h"
#include "../../support/fixture_set.h"
#include "../print_fixture.h"
#include "../../support/dialog_controls.h"

using namespace kalvora;

namespace {

using testing::Find;

}  // namespace

// Qt Test runs the private slots in the order they are declared, and they share one open almanac_.
// Marks set through a dialog are written into it, so a slot sees what an earlier one left behind.
// The cases that damage a record or make a write fail open a fixture copy of their own, which
// keeps the shared one intact. Controls are found by their numeric ids, and texts a message box
// would show are collected in messages_.
class SelectionDialogsTest : public QObject {
  Q_OBJECT
  std::string dir_;
  AlmanacFiles almanac_;
  UserFiles user_;
  // Number of the person stored in initTestCase; 0 means that storing failed.
  int32_t rossini_ = 0;
  QStringList messages_;
  const DateKey bastille_ = DateKey::FromYmd(1789, 7, 14);

 private slots:
  void initTestCase() {
    dir_ = testing::FixtureCopy("selection-dialogs", testing::PrintFixture());
    QVERIFY(almanac_.Open(testing::StartStore(), dir_));
    QVERIFY(user_.Open(testing::StartStore(), dir_));
    rossini_ = testing::StoreSheetPerson(user_, "Gioachino", "Rossini", bastille_);  // a day of the fixture's rows
    QVERIFY(rossini_ != 0);
    // The hook takes the place of the message boxes, so no case waits for a click; 1 is the answer
    // given for each. It captures this, which is why cleanupTestCase has to take it out again
    // while the object still lives.
    SetMessageHook([this](const std::string& text, MessageIcon, MessageButtons) {
      messages_ << ToQt(text);
      return 1;
    });
  }
  void cleanupTestCase() {
    SetMessageHook({});
    TemplateDialog::SetRunHook({});
  }
  // Runs before each test slot, so the counts and comparisons of messages_ start from an empty
  // list.
  void init() { messages_.clear(); }

  // Walks the four events of 14 July. The radios always show the mark of the current line, so the
  // test changes marks with the buttons and moves the current line to see the radios follow.
  void buttonsMarkTheEntriesAndTheRadiosShowTheMark() {
    SettingsRecord settings = DefaultSettings();
    SelectionDialog d(almanac_, SelectionVariant::Events, 1, bastille_, settings, nullptr, nullptr);
    QCOMPARE(d.windowTitle(), QString("Ereignisse an einem 14. Juli:"));
    auto* list = Find<QListWidget>(d, 701);
    QCOMPARE(list->count(), 4);
    QCOMPARE(d.Current(), 0);
    QCOMPARE(Find<QLabel>(d, 700)->text(),
             QString::fromUtf8("14. Juli 1933\nIn Deutschland werden alle Parteien außer einer verboten."));
    auto* yes = Find<QRadioButton>(d, 6);
    auto* no = Find<QRadioButton>(d, 7);
    QVERIFY(yes->isChecked());
    Find<QAbstractButton>(d, 703)->click();  // "&Keine"
    QVERIFY(no->isChecked());
    for (std::size_t i = 0; i < 4; ++i) QVERIFY(d.Selection().Line(i).excluded);
    d.SetCurrent(2);
    yes->click();  // "&Ja" for the Bastille alone
    QVERIFY(!d.Selection().Line(2).excluded);
    QVERIFY(d.Selection().Line(1).excluded);
    EventRecord bastille;
    // Read back from the almanac while the dialog is still open: a mark reaches the file at the
    // click, not at the closing button.
    QVERIFY(almanac_.ReadEvent(d.Selection().Reference(2), bastille));
    QVERIFY(!bastille.NoPrint);
    d.SetCurrent(1);
    QVERIFY(no->isChecked());
    Find<QAbstractButton>(d, 702)->click();  // "&Alle"
    QVERIFY(yes->isChecked());
    QVERIFY(messages_.isEmpty());
    Find<QAbstractButton>(d, 552)->click();
    QCOMPARE(d.result(), 1);

    // A day without entries: nothing to mark, neither radio stands.
    SelectionDialog empty(almanac_, SelectionVariant::Holidays, 1, DateKey::FromYmd(1789, 7, 15), settings, nullptr,
                          nullptr);
    QCOMPARE(Find<QListWidget>(empty, 701)->count(), 0);
    QVERIFY(!Find<QRadioButton>(empty, 6)->isChecked() && !Find<QRadioButton>(empty, 7)->isChecked());
    QVERIFY(!Find<QWidget>(empty, 702)->isEnabled() && !Find<QWidget>(empty, 6)->isEnabled());
  }

  // Of the day's four events the second is overwritten with bytes that cannot be read. The list
  // then holds 1 entry and not 3, so reading ends at the damaged record instead of skipping it,
  // and one message tells the user.
  void aListCutShortIsTold() {
    const std::string dir = testing::FixtureCopy("selection-damaged", testing::PrintFixture());
    AlmanacFiles files;
    QVERIFY(files.Open(testing::StartStore(), dir));
    const auto events = files.EventsOfDay(7, 14);
    QCOMPARE(events.size(), std::size_t{4});
    const std::string garbage(4, '\0');  // in use, but without its length word
    QVERIFY(testing::StartStore()
                .PutVarRecord(files.events(), events[1].reference,
                              std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(garbage.data()), 4))
                .ok());
    SettingsRecord settings = DefaultSettings();
    SelectionDialog d(files, SelectionVariant::Events, 1, bastille_, settings, nullptr, nullptr);
    QCOMPARE(Find<QListWidget>(d, 701)->count(), 1);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith(QString::fromUtf8("Nicht alle Einträge dieses Tages")), qPrintable(messages_[0]));
  }

  void aMarkTheFileRefusesIsToldAndStillShown() {
    const std::string dir = testing::FixtureCopy("selection-fault", testing::PrintFixture());
    // The store works on this file system, so it is declared first and destroyed last.
    testing::FaultFileSystem fs;
    StoreSession store(fs);
    QVERIFY(store.InitStore().ok());
    AlmanacFiles faulty;
    QVERIFY(faulty.Open(store, dir));
    SettingsRecord settings = DefaultSettings();
    UnsavedMarks unsaved;
    SelectionDialog d(faulty, SelectionVariant::Names, 1, bastille_, settings, &unsaved, nullptr);
    QCOMPARE(Find<QListWidget>(d, 701)->count(), 1);
    // Set only after the dialog has read its list. steps() counts the operations so far, so the
    // very next one fails with EIO, which is the writing of the mark.
    fs.FailAt(fs.steps() + 1, EIO);
    Find<QRadioButton>(d, 7)->click();  // "&Nein"
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith(QString::fromUtf8("Die Auswahl konnte nicht in den Almanach-Dateien gespeichert "
                                                       "werden (1 Eintrag).\nSie gilt nur für den Ausdruck")),
             qPrintable(messages_[0]));
    QVERIFY(Find<QRadioButton>(d, 7)->isChecked());
    QVERIFY(d.Selection().Line(0).excluded);
    // The mark that could not be written is kept in the object handed to the dialog, so it is
    // still known outside of it.
    QVERIFY(!unsaved.Empty());
  }

  void anExcludedLineIsDarkGreyAndShortenedToItsWidth() {
    RecordingCanvas canvas;
    SelectionLine line{true, "1789 In Paris wird die Bastille gestürmt und geschleift", "", true};
    PaintSelectionLine(canvas, {0, 0, 200, 15}, line, true);
    // Without this flag the loop would also pass if no text had been drawn at all.
    bool drawn = false;
    for (const auto& c : canvas.Drawn()) {
      if (c.op != "text") continue;
      drawn = true;
      // More than three characters, so some of the text itself must stand before the dots.
      QVERIFY2(c.text.size() > 3 && c.text.substr(c.text.size() - 3) == "...", c.text.c_str());
      QCOMPARE(c.x, 6);
      QVERIFY(c.textColor == ColorOf(7));
    }
    QVERIFY(drawn);
  }

  void theSheetsArrowOpensTheListOfItsRow() {
    SettingsRecord settings = DefaultSettings();
    // The person's birthday, 14 July 1789, gives the day for which the sheet's lists are opened.
    settings.PersonNummer = rossini_;
    settings.Geburtstagsblatt.categories = {kChoiceAll, kChoiceSelection, kChoiceAll,
                                            kChoiceAll, kChoiceAll,       kChoiceAll};
    BirthdaySheetDialog d(settings, &almanac_, &user_, {}, {}, nullptr);
    UnsavedMarks unsaved;
    d.SetSelectionFiles(&almanac_, &unsaved);
    // Only the row on "Auswahl" offers its ">": here the death days.
    QVERIFY(Find<QWidget>(d, 727)->isHidden());
    QVERIFY(!Find<QWidget>(d, 728)->isHidden());
    Find<QComboBox>(d, 716)->setCurrentIndex(kChoiceSelection);
    QVERIFY(!Find<QWidget>(d, 724)->isHidden());
    QStringList captions;
    // The hook answers for the user: it notes the caption, excludes all lines of a selection
    // dialog and returns 1.
    TemplateDialog::SetRunHook([&](TemplateDialog& shown) {
      captions << shown.windowTitle();
      if (auto* s = dynamic_cast<SelectionDialog*>(&shown)) s->SetAllMarks(false);
      return 1;
    });
    Find<QAbstractButton>(d, 728)->click();
    Find<QAbstractButton>(d, 724)->click();
    // Taken out before the comparisons: a failing one leaves the slot at once, and the hook would
    // keep a reference to the dead captions.
    TemplateDialog::SetRunHook({});
    QCOMPARE(captions, (QStringList{"An einem 14. Juli starben:", "Feiertage am 14. Juli"}));
    for (const auto& p : almanac_.PersonsOfDay(7, 14, true)) QVERIFY(p.record.NoPrintDeath);
    // The birthdays of the same day stay unmarked, so the list of deaths touches the death mark
    // alone.
    for (const auto& p : almanac_.PersonsOfDay(7, 14, false)) QVERIFY(!p.record.NoPrintBirth);
    for (const auto& h : almanac_.HolidayCandidates(7, 14))
      if (h.record.RuleType == 1) QVERIFY(h.record.NoPrint);
  }

  void nameSheetChecksTheFirstName() {
    SettingsRecord settings = DefaultSettings();
    settings.Vorname = "Unbekanntname";
    settings.NamensblattNamenstage = false;
    settings.NamensblattKurzformen = true;
    settings.NamensblattNamensformen = true;
    NameSheetDialog d(settings, &almanac_, {}, nullptr);
    // An unknown name from the settings opens without a word; OK refuses it.
    QVERIFY(messages_.isEmpty());
    auto* shortForms = Find<QCheckBox>(d, 718);
    // Name days are switched off in the settings, which locks the short forms but leaves their
    // check mark standing. They open again further down, once box 719 is checked.
    QVERIFY(!shortForms->isEnabled());
    QVERIFY(shortForms->isChecked());
    Find<QAbstractButton>(d, 1)->click();
    QCOMPARE(messages_, QStringList{QString::fromUtf8(
                            "Dieser Name ist unbekannt.\nÄndern Sie die Schreibweise, oder wählen Sie bitte eine "
                            "andere Namensform.")});
    QVERIFY(d.result() != 1);

    // Leaving the field for another control checks the name: "anne" is a woman's name only.
    auto* field = Find<QLineEdit>(d, 732);
    auto* female = Find<QRadioButton>(d, 733);
    auto* male = Find<QRadioButton>(d, 734);
    // Set to the wrong sex on purpose, so that the check of "anne" has something to correct.
    male->setChecked(true);
    field->setText(" anne ");
    // The signal is sent by hand, so the test does not depend on a window really getting the
    // focus.
    emit qApp->focusChanged(field, Find<QWidget>(d, 1));  // to OK: OK checks by itself
    QCOMPARE(field->text(), QString(" anne "));
    emit qApp->focusChanged(field, Find<QWidget>(d, 719));
    // The check also tidies the entry: the blanks around it go and the first letter becomes a
    // capital.
    QCOMPARE(field->text(), QString("Anne"));
    QVERIFY(female->isChecked());
    QVERIFY(!male->isEnabled());
    // A name of both sexes opens both and keeps the choice.
    field->setText("Toni");
    QVERIFY(d.CheckFirstName(false));
    QVERIFY(male->isEnabled() && female->isEnabled() && female->isChecked());

    messages_.clear();
    // Name days are still off, so with the name forms off as well neither option is left and OK is
    // refused.
    Find<QCheckBox>(d, 717)->setChecked(false);
    Find<QAbstractButton>(d, 1)->click();
    QCOMPARE(messages_, QStringList{"Die Auswahl mindestens einer der beiden Optionen\n - Namenstage\n - Namensformen\n"
                                    "ist obligatorisch."});
    messages_.clear();
    field->clear();
    QVERIFY(!d.CheckFirstName(false));
    QCOMPARE(messages_, QStringList{"Die Eingabe eines Vornamens \nist obligatorisch."});

    field->setText("hans");
    QVERIFY(d.CheckFirstName(false));
    QVERIFY(male->isChecked() && !female->isEnabled());
    Find<QCheckBox>(d, 719)->setChecked(true);
    QVERIFY(shortForms->isEnabled());
    Find<QAbstractButton>(d, 1)->click();
    QCOMPARE(d.result(), 1);
    // OK writes the controls back into the record passed by reference: the tidied name, true for
    // male, and the name forms off as box 717 was left.
    QCOMPARE(settings.Vorname, std::string("Hans"));
    QVERIFY(settings.Geschlecht);
    QVERIFY(settings.NamensblattNamenstage && settings.NamensblattKurzformen && !settings.NamensblattNamensformen);
  }
};

// The class with Q_OBJECT stands in a .cpp file, so its generated meta-object code has to be
// included below; without it the program does not link.
QTEST_MAIN(SelectionDialogsTest)
#include "selection_dialogs_test.moc"
