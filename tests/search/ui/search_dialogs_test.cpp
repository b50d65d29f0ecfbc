// The search windows over the fixture set: the result dialog and the progress window, each
// search dialog's fields, settings and run, the form and feast lists, and the main window's
// commands that open them.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

#include "../search_fixture.h"
#include "calendar/code_pages.h"
#include "dayview/ui/main_window.h"
#include "platform/dialog_controls.h"
#include "platform/entry_fields.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/recording_canvas.h"
#include "platform/text_codec.h"
#include "search/form_list.h"
#include "search/ui/search_dialogs.h"
#include "search/ui/search_hook.h"
#include "search/ui/search_progress.h"

using namespace kalvora;
using testing::Fixture;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Answers every result dialog, writing down its caption and heading.
struct HitAnswers {
  QStringList captions;
  QStringList headings;
  int answer = 1;
  QStringList others;  // other dialogs that opened, by name
  HitAnswers() {
    // The hook takes the place of showing a dialog, so no test waits for a user. It captures this
    // and reads answer at each call, so a test may change the answer between searches. Dialogs
    // other than FoundDialog are noted by name and answered with 2.
    TemplateDialog::SetRunHook([this](TemplateDialog& d) {
      if (qobject_cast<FoundDialog*>(&d)) {
        captions << d.windowTitle();
        headings << d.ControlAs<QLabel>(260)->text();
        return answer;
      }
      others << d.objectName();
      return 2;
    });
  }
  // The hook is global and points into this object, so it must be removed before the object is
  // gone.
  ~HitAnswers() { TemplateDialog::SetRunHook({}); }
};

// The pointers stay valid to the end of the program, since the shared fixture is never deleted.
SearchSources Sources() { return {&Fixture().almanac, &Fixture().user}; }

// QVERIFY returns only from this helper. A wrong control number is recorded as a failure, but the
// calling test carries on.
void Type(TemplateDialog& d, int number, const char* utf8) {
  auto* field = d.ControlAs<QLineEdit>(number);
  QVERIFY(field);
  field->setText(Q(utf8));
}

}  // namespace

// QtTest runs each private slot as one test. Every slot starts from its own default settings,
// drives the dialogs through their numbered controls, and calls Search directly instead of opening
// the dialog.
class SearchDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // Checks what each button of the result dialog does: 559 copies, 998 opens the help, 551 ends
  // with 1 and 552 with 2. The search walk takes these results as its answer to a hit.
  void FoundDialogButtonsCopyAndHelp() {
    SettingsRecord settings = DefaultSettings();
    SearchHit hit;
    hit.texts = {"Johann Wolfgang von Goethe", "deutscher Dichter\r\r* 28. Aug. 1749\r"};
    FoundDialog d(nullptr, "Person gefunden!", hit, settings);
    QCOMPARE(d.windowTitle(), Q("Person gefunden!"));
    // The \r line ends of the search texts must become \n for the label and the clipboard.
    QCOMPARE(d.ControlAs<QLabel>(261)->text(), Q("deutscher Dichter\n\n* 28. Aug. 1749\n"));
    // The dialog is moved before it is closed, because closing it writes its position to the
    // settings, where x must then be 33.
    d.move(33, 44);
    qobject_cast<QAbstractButton*>(d.Control(559))->click();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             Q("Johann Wolfgang von Goethe\n\ndeutscher Dichter\n\n* 28. Aug. 1749\n"));
    qobject_cast<QAbstractButton*>(d.Control(998))->click();
    QCOMPARE(LastHelpContext(), 31580);
    CloseHelp();
    qobject_cast<QAbstractButton*>(d.Control(552))->click();
    QCOMPARE(d.result(), 2);
    QCOMPARE(SavedPosition(settings, PositionSlot::DatenGefunden).x, 33);
    FoundDialog again(nullptr, "x", hit, settings);
    qobject_cast<QAbstractButton*>(again.Control(551))->click();
    QCOMPARE(again.result(), 1);
    FoundDialog closed(nullptr, "x", hit, settings);
    // Closing without a button must give 2 and not the 0 that QDialog sets by default, so that it
    // counts as "Zurück".
    closed.reject();
    QCOMPARE(closed.result(), 2);
  }

  // The bar is 220 wide at most, and its width is count * 220 / total, rounded: 3 of 440 gives 1.5
  // and so 2, while 500 of 440 would give 250 and is held at 220. Before the first step the width
  // is -1.
  void ProgressBarAndCancel() {
    SettingsRecord settings = DefaultSettings();
    ProgressWindow empty(nullptr, "Feiertag wird gesucht...", 0, settings);
    QCOMPARE(empty.BarWidth(), -1);
    empty.Step(1);
    QCOMPARE(empty.BarWidth(), 220);  // a total of 0 is full at once
    ProgressWindow w(nullptr, "x", 440, settings);
    w.Step(3);
    QCOMPARE(w.BarWidth(), 2);  // 1.5 rounds up
    w.Step(500);
    QCOMPARE(w.BarWidth(), 220);
    QCOMPARE(w.CancelButton()->geometry().topLeft(), QPoint(84, 60));
    QVERIFY(!w.Cancelled());
    w.CancelButton()->click();
    QVERIFY(w.Cancelled());
  }

  void PersonDialogKeepsItsInputAndShowsEachHit() {
    SettingsRecord settings = DefaultSettings();
    settings.PersonenGebM = 3;
    HitAnswers answers;
    PersonSearchDialog d(Sources(), settings, nullptr);
    QCOMPARE(d.ControlAs<QLineEdit>(265)->text(), QString());  // 0 shows as empty
    QCOMPARE(d.ControlAs<QLineEdit>(266)->text(), Q("3"));
    // The month 3 taken from the settings is still in its field, so this search combines the name
    // with a birth in March.
    Type(d, 264, "bach");
    d.Search();
    QCOMPARE(answers.headings, QStringList{Q("Johann Sebastian Bach")});
    QCOMPARE(answers.captions, QStringList{Q("Person gefunden!")});
    // Search also stores the input in the settings, from which the next dialog is filled.
    QCOMPARE(settings.PersonenName, std::string("bach"));
    // A digit field with nothing given and every other field empty: no search at all.
    Type(d, 264, "");
    d.ControlAs<QLineEdit>(266)->clear();
    // Emptied so that the check below sees only what the second search shows.
    answers.headings.clear();
    d.Search();
    QVERIFY(answers.headings.isEmpty());
  }

  // The swapped years must appear in the fields as well, not only in the criteria. Of the two wars
  // within 1900 to 2000 only the first is shown, because the answer 2 ends the run.
  void EventDialogSwapsTheYearsAndStopsAtZurueck() {
    SettingsRecord settings = DefaultSettings();
    HitAnswers answers;
    answers.answer = 2;
    EventSearchDialog d(Sources(), settings, nullptr);
    Type(d, 273, "krieg");
    Type(d, 277, "2000");
    Type(d, 278, "1900");
    d.Search();
    QCOMPARE(d.ControlAs<QLineEdit>(277)->text(), Q("1900"));
    QCOMPARE(d.ControlAs<QLineEdit>(278)->text(), Q("2000"));
    QCOMPARE(answers.headings, QStringList{Q("1. September 1939")});  // "Zurück" ended the run
    // The dialog must accept input again after a run that was ended early.
    QVERIFY(d.isEnabled());
  }

  // The label follows the chosen sex, and control 287 is enabled only while a name is entered.
  void PatronDialogLabelFieldAndSexGuess() {
    SettingsRecord settings = DefaultSettings();
    settings.PatroneGeschlecht = true;
    HitAnswers answers;
    PatronSearchDialog d(Sources(), settings, nullptr);
    QCOMPARE(d.ControlAs<QLabel>(282)->text(), Q("Patron von,"));
    d.ControlAs<QRadioButton>(280)->setChecked(true);
    QCOMPARE(d.ControlAs<QLabel>(282)->text(), Q("Patronin von,"));
    QVERIFY(!d.Control(287)->isEnabled());
    Type(d, 279, "elisabeth");
    QVERIFY(d.Control(287)->isEnabled());
    // The wrong sex is chosen on purpose, so the search can succeed only if the forms correct it
    // first.
    d.ControlAs<QRadioButton>(281)->setChecked(true);
    d.Search();
    QCOMPARE(d.ControlAs<QLineEdit>(279)->text(), Q("Elisabeth"));
    QVERIFY(d.ControlAs<QRadioButton>(280)->isChecked());  // the forms say she is female
    QCOMPARE(answers.captions, QStringList{Q("Namenspatronin gefunden!")});
    QCOMPARE(answers.headings, QStringList{Q("19. November")});
  }

  void NameFormDialogListsTheFormsOrSaysThereAreNone() {
    SettingsRecord settings = DefaultSettings();
    std::string message;
    SetMessageHook([&](const std::string& text, MessageIcon, MessageButtons) {
      message = text;
      return 1;
    });
    QStringList forms;
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      // Control 426 is the list of forms. The caption is appended after the entries, which is why
      // Jan appears twice in the expected list.
      if (auto* list = d.ControlAs<QListWidget>(426)) {
        for (int i = 0; i < list->count(); ++i) forms << list->item(i)->text();
        forms << d.windowTitle();
      }
      return 2;
    });
    NameFormSearchDialog d(Sources(), settings, nullptr);
    Type(d, 284, "jan");
    d.Search();
    QCOMPARE(forms, (QStringList{"Hans", "Jan", "Johannes", "Jan"}));
    QVERIFY(d.ControlAs<QRadioButton>(286)->isChecked());
    QCOMPARE(TheFormList().Count(), 0);
    // With no forms to list, a message takes the place of the list dialog.
    Type(d, 284, "Agnes");
    d.Search();
    QCOMPARE(message, std::string("Keine Kurz- und Nebenformen bekannt."));
    // Both hooks refer to local variables of this slot, so they are removed before it returns.
    SetMessageHook({});
    TemplateDialog::SetRunHook({});
  }

  void HolidayAndDiaryDialogs() {
    SettingsRecord settings = DefaultSettings();
    HitAnswers answers;
    HolidaySearchDialog h(Sources(), settings, nullptr);
    Type(h, 289, "nationalfeiertag");
    h.Search();
    QCOMPARE(answers.captions.size(), 2);
    QCOMPARE(settings.FeiertageFest, std::string("nationalfeiertag"));
    // The two holiday hits were recorded here too and would otherwise precede the diary headings.
    answers.headings.clear();
    DiarySearchDialog p(Sources(), settings, nullptr);
    // The name is written as UTF-8 bytes because Type decodes UTF-8; the dialog converts it for
    // the search, which then finds Müller and MULLER.
    Type(p, 262, "M\xC3\xBCller");
    p.Search();
    QCOMPARE(answers.headings, (QStringList{Q("3. Mai 1990"), Q("4. Juni 1991")}));
  }

  void FeastListDrawsRedDaysAndCopies() {
    SettingsRecord settings = DefaultSettings();
    FeastListDialog d(1994, 1, 0, settings, nullptr);
    QCOMPARE(d.windowTitle(), Q("Feiertage 1994"));
    QCOMPARE(d.List()->count(), static_cast<int>(d.Items().size()));
    QVERIFY(d.DateColumnWidth() > 0);
    qobject_cast<QAbstractButton*>(d.Control(559))->click();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(Q("Sa, 1. Jan.   Neujahr\n")));

    RecordingCanvas canvas;
    const FeastListItem& first = d.Items().front();
    // An item is drawn in three steps: background, date, name. The name starts 6 to the right of
    // the date column, here at 50 + 6 = 56.
    PaintFeastItem(canvas, {0, 0, 200, 14}, first, true, 50);
    const auto drawn = canvas.Drawn();
    QCOMPARE(drawn.size(), size_t{3});
    QCOMPARE(drawn[0].op, std::string("fill"));
    QVERIFY(drawn[1].textColor == ColorOf(9));  // Neujahr is red, selected or not
    QCOMPARE(drawn[2].x, 56);
    // The same item without the red mark shows the ordinary text colour of a selected row, which
    // red overrides.
    FeastListItem plain = first;
    plain.red = false;
    canvas.Clear();
    PaintFeastItem(canvas, {0, 0, 200, 14}, plain, true, 50);
    QVERIFY(canvas.Drawn()[1].textColor == ColorOf(15));
  }

  // A refused year gives a message and opens no list. An accepted one opens the list and stores
  // the year and the chosen country in the settings.
  void MovableFeastDialogRefusesAYearOutOfRange() {
    SettingsRecord settings = DefaultSettings();
    std::string message;
    SetMessageHook([&](const std::string& text, MessageIcon, MessageButtons) {
      message = text;
      return 1;
    });
    QStringList opened;
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      opened << d.windowTitle();
      return 2;
    });
    MovableFeastDialog d(Sources(), settings, nullptr);
    Type(d, 291, "1500");
    d.Search();
    QVERIFY(opened.isEmpty());
    QVERIFY(!message.empty());
    Type(d, 291, "1994");
    d.ControlAs<QRadioButton>(203)->setChecked(true);
    d.Search();
    QCOMPARE(opened, QStringList{Q("Feiertage 1994")});
    QCOMPARE(settings.VarFeiertageJahr, 1994);
    QCOMPARE(settings.VarFeiertageLand, 1);
    SetMessageHook({});
    TemplateDialog::SetRunHook({});
  }

  void MainWindowCommandsOpenTheSearches() {
    MemorySettingsStore store;
    store.Values().ShareHinweis = false;
    DataPort data;
    KalvoraMainWindow window(store, data);
    // The commands reach the search dialogs only after this call, so it must come before the first
    // Command.
    HookSearch(window.Host());
    QStringList opened;
    TemplateDialog::SetRunHook([&](TemplateDialog& d) {
      opened << d.objectName();
      return 2;
    });
    // Each command must open exactly one dialog, in this order; the hook answers it at once, so
    // the next command can follow.
    for (int command : {420, 421, 422, 423, 424, 425, 427}) window.Command(command);
    QCOMPARE(opened, (QStringList{"Dlg_SuchIndi", "Dlg_SuchPers", "Dlg_SuchErei", "Dlg_SuchName", "Dlg_SuchKurz",
                                  "Dlg_SuchFTag", "Dlg_SuchOstern"}));
    TemplateDialog::SetRunHook({});
  }
};

// Supplies main and the application object. The .moc file has to be included after the class,
// because a Q_OBJECT class defined in a .cpp file has no header for moc to process.
QTEST_MAIN(SearchDialogsTest)
#include "search_dialogs_test.moc"
