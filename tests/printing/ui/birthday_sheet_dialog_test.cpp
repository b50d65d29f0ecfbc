// The birthday sheet's dialog through its controls, over the fixture almanac and a person list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "calendar/code_pages.h"
#include "platform/date_field.h"
#include "platform/entry_fields.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "printing/ui/birthday_sheet_dialog.h"
#include "printing/ui/diary_print_dialog.h"
#include "../../support/fixture_set.h"
#include "../print_fixture.h"
#include "../../support/dialog_controls.h"

using namespace kalvora;

namespace {

using testing::Find;

// Empties the field first, because key clicks insert into the text already there. Each character
// is sent as its own key event, so whatever is linked to the field also sees the partial numbers:
// "1842" passes through 1, 18 and 184. The tests therefore look at the linked field only after the
// last key.
void Type(NumberField* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

}  // namespace

// The cases share one opened copy of the fixture and the two persons stored in initTestCase. Each
// case builds its dialog over a settings record of its own, works the controls by their numbers
// and clicks button 1; what the dialog accepted is then read from that record. No dialog is shown
// or run modally, so result() tells whether the click ended it.
class BirthdaySheetDialogTest : public QObject {
  Q_OBJECT
  std::string dir_;
  AlmanacFiles almanac_;
  UserFiles user_;
  int32_t rossini_ = 0, nobody_ = 0;
  QStringList messages_;

 private slots:
  void initTestCase() {
    dir_ = testing::FixtureCopy("sheet-dialog", testing::PrintFixture());
    QVERIFY(almanac_.Open(testing::StartStore(), dir_));
    QVERIFY(user_.Open(testing::StartStore(), dir_));
    rossini_ = testing::StoreSheetPerson(user_, "Gioachino", "Rossini", DateKey::FromYmd(1792, 2, 29), "Pesaro");
    QVERIFY(rossini_ != 0);
    // An empty DateKey makes this the person the sheet has to refuse.
    nobody_ = testing::StoreSheetPerson(user_, "Niemand", "Ohnedatum", DateKey{}, "", false);
    QVERIFY(nobody_ != 0);
    SetMessageHook([this](const std::string& text, MessageIcon, MessageButtons) {
      messages_ << ToQt(text);
      // Answers the message at once, so a refusal inside a click cannot block the test on an open
      // box.
      return 1;
    });
  }
  // The hook holds this object's pointer and must be gone before the object is.
  void cleanupTestCase() { SetMessageHook({}); }

  void linkedFieldsAndNameOptions() {
    SettingsRecord settings = DefaultSettings();
    settings.PersonNummer = rossini_;
    settings.ZumGeburtstag = 1;
    // The boxes 711 to 716 show these six numbers in order, the box number less 711 being the
    // index.
    settings.Geburtstagsblatt.categories = {1, 2, 0, 0, 2, 0};
    BirthdaySheetDialog d(settings, &almanac_, &user_, {}, {}, nullptr);
    QCOMPARE(Find<QLabel>(d, 690)->text(), QString("Gioachino Rossini"));
    QCOMPARE(Find<QLabel>(d, 692)->text(), QString::fromUtf8("Geboren am 29. Februar 1792"));
    QCOMPARE(Find<QLabel>(d, 693)->text(), QString("in Pesaro"));
    auto* n = Find<NumberField>(d, 730);
    auto* year = Find<NumberField>(d, 731);
    // The year is the birth year plus the count: 1792 + 1. It is 1793 although that year has no 29
    // February.
    QCOMPARE(year->IntValue(), 1793);
    Type(n, "200");
    QCOMPARE(year->IntValue(), 1992);
    Type(year, "1842");
    // The link works backwards as well: 1842 - 1792 = 50.
    QCOMPARE(n->IntValue(), 50);
    Type(year, "1792");  // the birth year itself: n stays
    QCOMPARE(n->IntValue(), 50);
    QCOMPARE(Find<QComboBox>(d, 711)->currentText(), QString("Auswahl"));
    QCOMPARE(Find<QComboBox>(d, 712)->currentText(), QString("Keine"));
    // A known first name: the name options are open, "Nebenformen" only with "Namenstage".
    auto* days = Find<QCheckBox>(d, 719);
    QVERIFY(days->isEnabled());
    days->setChecked(false);
    // 718 follows 719 at once, without OK.
    QVERIFY(!Find<QCheckBox>(d, 718)->isEnabled());
    days->setChecked(true);
    QVERIFY(Find<QCheckBox>(d, 718)->isEnabled());
    // Box 716 belongs to categories[5], which started as 0, so the 2 found there after OK can only
    // come from this choice.
    Find<QComboBox>(d, 716)->setCurrentIndex(2);
    Find<QAbstractButton>(d, 1)->click();
    QCOMPARE(d.result(), 1);
    // The count typed indirectly through the year 1842 is the one stored; the birth year typed
    // after it left no trace.
    QCOMPARE(settings.ZumGeburtstag, int16_t{50});
    QCOMPARE(settings.Geburtstagsblatt.categories[5], uint8_t{2});
    QVERIFY(settings.Geburtstagsblatt.Namenstage);
  }

  void jubileeDialogLinksTheDateOfTheDay() {
    SettingsRecord settings = DefaultSettings();
    settings.PersonNummer = rossini_;
    settings.ZumLebenstag = 1;
    // The last argument turns the same dialog into the one for the jubilee, which counts days of
    // life and links them to a full date.
    BirthdaySheetDialog d(settings, &almanac_, &user_, {}, {}, nullptr, SheetKind::Jubilee);
    auto* date = Find<DateField>(d, 741);
    // Day 1 is the day after the birth, not the birthday itself: 29 February 1792 + 1.
    QCOMPARE(FieldDayToDateKey(date->FieldDay()), DateKey::FromYmd(1792, 3, 1));
    Type(Find<NumberField>(d, 740), "10000");
    // 10000 days on from 29 February 1792. The step over 1800, which was no leap year, is part of
    // the sum.
    QCOMPARE(FieldDayToDateKey(date->FieldDay()), DateKey::FromYmd(1819, 7, 18));
    Find<QAbstractButton>(d, 1)->click();
    QCOMPARE(d.result(), 1);
    QCOMPARE(settings.ZumLebenstag, 10000);
  }

  void diaryDialogChecksRangeAndCode() {
    SelectionCodeRecord code{"GEB", "Geburtstage"};
    bool added = false;
    QVERIFY(user_.StoreSelectionCode(code, added));
    SettingsRecord settings = DefaultSettings();
    // The range starts the wrong way round, so the first OK has to meet the range check.
    settings.DatumVon = DateKey::FromYmd(1999, 12, 31);
    settings.DatumBis = DateKey::FromYmd(1900, 1, 1);
    DiaryPrintDialog d(settings, &user_, {}, {}, nullptr);
    QCOMPARE(Find<QLabel>(d, 739)->text(), QString("(alle)"));
    messages_.clear();
    Find<QAbstractButton>(d, 1)->click();
    // The whole list is compared, so this must be the only message. The dialog stays open and the
    // same controls are corrected below.
    QCOMPARE(messages_, QStringList{QString::fromUtf8("'Datum von' ist größer als 'Datum bis'!")});
    Find<DateField>(d, 736)->SetFieldDay(DateKeyToFieldDay(DateKey::FromYmd(1900, 1, 1)));
    Find<DateField>(d, 737)->SetFieldDay(DateKeyToFieldDay(DateKey::FromYmd(1999, 12, 31)));
    auto* field = Find<QLineEdit>(d, 738);
    field->setText("xy");
    // The label follows the text while it is edited; an unknown code is shown here before OK
    // complains about it.
    QCOMPARE(Find<QLabel>(d, 739)->text(), QString("???"));
    messages_.clear();
    Find<QAbstractButton>(d, 1)->click();
    QCOMPARE(messages_, QStringList{QString::fromUtf8("Dieser Selektionscode ist nicht erfaßt!")});
    field->setText("geb");  // a code in lower case is the same code
    QCOMPARE(Find<QLabel>(d, 739)->text(), QString("Geburtstage"));
    Find<QAbstractButton>(d, 723)->click();
    Find<QAbstractButton>(d, 1)->click();
    QCOMPARE(d.result(), 1);
    // The code is found without regard to case but kept as it was typed, not in the stored
    // spelling "GEB".
    QCOMPARE(settings.Selektion, std::string("geb"));
    QVERIFY(!settings.Sortiert);
    QCOMPARE(settings.DatumVon, DateKey::FromYmd(1900, 1, 1));
  }

  void aPersonWithoutBirthDateIsRefused() {
    SettingsRecord settings = DefaultSettings();
    settings.PersonNummer = nobody_;
    // The person list chooses Rossini after the refusal.
    BirthdaySheetDialog d(
        settings, &almanac_, &user_,
        [this](QWidget*, int32_t& number) {
          // The choice goes back through the reference, and true tells the dialog that a person
          // was chosen.
          number = rossini_;
          return true;
        },
        {}, nullptr);
    QVERIFY(!Find<QCheckBox>(d, 719)->isEnabled());  // "Niemand" is no name of the name file
    messages_.clear();
    Find<QAbstractButton>(d, 1)->click();
    // Checked before the list is indexed: a failed QCOMPARE leaves the function.
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_[0].contains("Geburtsdatum"));
    QVERIFY(d.result() != 1);
    Find<QAbstractButton>(d, 560)->click();
    // The chosen person is in the settings as soon as the list returns, without a click on OK.
    QCOMPARE(settings.PersonNummer, rossini_);
    QCOMPARE(Find<QLabel>(d, 690)->text(), QString("Gioachino Rossini"));
  }
};

// The class is declared in this source file, so its generated moc code has to be included after
// it.
QTEST_MAIN(BirthdaySheetDialogTest)
#include "birthday_sheet_dialog_test.moc"
