/*
 * Drives the entry dialogs through their numbered controls and checks what reaches the list, the
 * user files, the messages and the day view. A test builds a Fixture for files and context and an
 * Answers object that takes over modal dialogs and message boxes. It queues a handler and then
 * clicks a button; the dialog so opened runs the handler at once, and the click returns when that
 * dialog has ended. A handler must therefore be queued before the click that needs it. The hooks
 * are shared by the whole process, so one Answers object may live at a time.
 */
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

#include <deque>

#include "../entry_fixture.h"
#include "calendar/code_pages.h"
#include "calendar/text_utils.h"
#include "dayview/ui/main_window.h"
#include "entry/ui/entry_commands.h"
#include "entry/entry_validation.h"
#include "entry/ui/code_dialogs.h"
#include "entry/ui/diary_dialogs.h"
#include "entry/ui/entry_widgets.h"
#include "entry/ui/person_dialogs.h"
#include "entry/ui/record_list_view.h"
#include "platform/date_field.h"
#include "platform/entry_fields.h"
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/recording_canvas.h"
#include "platform/text_codec.h"

using namespace kalvora;
using namespace kalvora::entry_field;

namespace {

// The user files in a fresh directory and the context the dialogs work on.
struct Fixture {
  // The files are declared first and so destroyed last, after the context whose records point to
  // them.
  kalvora::testing::UserFilesFixture user;
  MemorySettingsStore settings;
  EntryContext context;
  std::vector<DateKey> changed;
  explicit Fixture(const std::string& name) : user(name) {
    // The context holds pointers into this object and the callback holds this, so a Fixture must
    // stay where it was built; a copy would still work on the first one's files and settings.
    context.records = UserRecordAccess(&user.files);
    context.settings = &settings.Values();
    context.diaryChanged = [this](const DateKey& d) { changed.push_back(d); };
  }
};

// Modal dialogs answered in turn by the handlers queued here: a handler presses buttons, and
// the dialog ends with what they made of it (one left open counts as cancelled). Messages are
// written down.
using Answer = std::function<void(TemplateDialog&)>;
// Takes over dialogs and messages for as long as it lives, so a test needs no user and no event
// loop to get past them.
struct Answers {
  std::deque<Answer> dialogs;
  std::vector<std::string> messages;  // UTF-8
  std::vector<std::string> opened;
  Answers() {
    TemplateDialog::SetRunHook([this](TemplateDialog& d) {
      // The name is noted before the queue is looked at, so a dialog that nobody expected also
      // appears in opened.
      opened.push_back(d.objectName().toStdString());
      // Without a queued handler the dialog counts as cancelled, which keeps the test from waiting
      // for input.
      if (dialogs.empty()) return 2;
      // The handler is taken off the queue before it runs, because it may open a further dialog.
      // That one comes through this hook while the first is still running and must find its own
      // handler in front.
      auto answer = dialogs.front();
      dialogs.pop_front();
      answer(d);
      // A result of 0 means that no button has ended the dialog; it is turned into 2, the value
      // for Cancel.
      return d.result() != 0 ? d.result() : 2;
    });
    SetMessageHook([this](const std::string& text, MessageIcon, MessageButtons) {
      messages.push_back(AnsiToUtf8(text));
      return 1;
    });
  }
  ~Answers() {
    // Both hooks hold a pointer to this object and have to go before it does.
    TemplateDialog::SetRunHook({});
    SetMessageHook({});
  }
};

// Presses a button by its control number. A failed check leaves just this helper: the test is
// marked as failed but its next line still runs.
void Click(TemplateDialog& d, int number) {
  auto* b = qobject_cast<QAbstractButton*>(d.Control(number));
  QVERIFY2(b, qPrintable(QString("no button %1").arg(number)));
  // Clicking a disabled button does nothing in Qt, so without this check a test would go on as if
  // it had been pressed.
  QVERIFY2(b->isEnabled(), qPrintable(QString("button %1 disabled").arg(number)));
  b->click();
}

// Replaces the whole content of a field, whatever kind of edit it is. A date field is filled
// through the edit inside it; a control of any other kind is left alone.
void Type(TemplateDialog& d, int number, const std::string& utf8) {
  QWidget* w = d.Control(number);
  if (auto* date = qobject_cast<DateField*>(w)) {
    date->Edit()->setText(QString::fromStdString(utf8));
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    edit->setPlainText(QString::fromStdString(utf8));
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    line->setText(QString::fromStdString(utf8));
  }
}

// Reads back what a control shows as UTF-8. The result is also empty for a control that is none of
// the four kinds.
std::string Shown(TemplateDialog& d, int number) {
  QWidget* w = d.Control(number);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* date = qobject_cast<DateField*>(w)) return date->Edit()->text().toStdString();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText().toStdString();
  return {};
}

// Finds the number of the field with the focus. The focus may sit in an inner widget, such as the
// edit of a date field, so the search climbs to the direct child of the dialog named "ctl" plus
// number: "ctl340" gives 340. It returns 0 when nothing has the focus.
int FocusedField(TemplateDialog& d) {
  for (QWidget* w = d.focusWidget(); w; w = w->parentWidget()) {
    if (w->parentWidget() == &d && w->objectName().startsWith("ctl")) return w->objectName().mid(3).toInt();
  }
  return 0;
}

// An entry dialog answer: types date, name and text and presses "Sichern".
Answer SaveEntry(std::string date, std::string name, std::string text = {}) {
  // The texts are captured by value because the handler runs later, when the parameters of
  // SaveEntry are long gone.
  return [=](TemplateDialog& d) {
    Type(d, kEntryDate, date);
    Type(d, kEntryName, name);
    Type(d, kEntryText, text);
    Click(d, 554);
  };
}

QString Shots() { return qEnvironmentVariable("KALVORA_SHOT_DIR"); }
// Saves a picture of the widget when the environment variable names a directory; otherwise it does
// nothing, so the calls can stay in the tests.
void Shoot(QWidget* w, const QString& name) {
  if (Shots().isEmpty()) return;
  w->grab().save(QDir(Shots()).filePath(name + ".png"));
}

// Turns the lines into record numbers in list order, so a test can compare the sorting with a
// short row of numbers.
std::vector<int32_t> Numbers(const KeyedList& lines) {
  std::vector<int32_t> out;
  for (const auto& k : lines.Keys()) out.push_back(ListKeyNumber(k));
  return out;
}

// Stands in for the box of the day view and writes down each call to show a category, with a mark
// when the data is to be read again. It keeps a reference to the caller's vector, which must
// outlive it.
class RecordingBox final : public QWidget, public DayBoxView {
 public:
  explicit RecordingBox(QWidget* parent, std::vector<std::string>& calls) : QWidget(parent), calls_(calls) {}
  QWidget* Widget() override { return this; }
  void ShowCategory(int c, bool reread) override {
    calls_.push_back("category " + std::to_string(c) + (reread ? " reread" : ""));
  }
  void ShowNoneScreen() override {}
  void PageUp() override {}
  void PageDown() override {}

 private:
  std::vector<std::string>& calls_;
};

// Gives the main window the fixture's own files, for reading and for change alike, so a test can
// read through its fixture what the window's dialogs have stored.
class UserData final : public DataPort {
 public:
  explicit UserData(UserFiles& files) : files_(files) {}
  const UserFiles* UserFilesIfOpen() const override { return &files_; }
  UserFiles* UserFilesForChange() override { return &files_; }

 private:
  UserFiles& files_;
};

}  // namespace

// Each private slot is a test of its own that Qt Test finds and runs. The name given to its
// Fixture becomes its directory, which is emptied first, so two fixtures living at once need
// different names.
class EntryDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void diaryNewChangeDeleteThroughTheControls() {
    Fixture f("diary");
    Answers a;
    IndiListDialog list(f.context, nullptr);
    // With no line there is nothing to change, so the button for changing starts out disabled.
    QVERIFY(!list.Control(558)->isEnabled());

    a.dialogs.push_back([](TemplateDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Persönlichen Eintrag neuerfassen"));
      QVERIFY(d.Control(556)->isHidden());
      auto* number = qobject_cast<NumberField*>(d.Control(kEntryNumber));
      QCOMPARE(number->text(), QString("1"));
      QVERIFY(number->isReadOnly());
      // SaveEntry only builds a handler; the second pair of brackets runs it on this dialog at
      // once.
      SaveEntry("04/08/1994", "Anna", "Geburtstag\nmit Kuchen")(d);
    });
    Click(list, 553);
    Shoot(&list, "Dlg_IndiListe");
    QCOMPARE(Numbers(list.Lines()), (std::vector<int32_t>{1}));
    QCOMPARE(Shown(list, 351), std::string("04.08.1994"));
    QCOMPARE(Shown(list, 352), std::string("Anna"));
    QCOMPARE(Shown(list, 353), std::string("Geburtstag\nmit Kuchen"));
    QVERIFY(list.Control(558)->isEnabled());
    PersonalEntry stored;
    QVERIFY(f.context.records.ReadEntry(1, stored).ok);
    // The list shows a plain newline while the record holds CR LF, so both forms are checked.
    QCOMPARE(stored.Text, std::string("Geburtstag\r\nmit Kuchen"));
    QCOMPARE(f.changed, (std::vector<DateKey>{DateKey::FromYmd(1994, 8, 4)}));

    // Same date: number order; an earlier date (a year 00) comes first.
    a.dialogs.push_back(SaveEntry("04/08/1994", "Bert"));
    Click(list, 553);
    a.dialogs.push_back(SaveEntry("01/01/1900", "", "nur Text"));
    Click(list, 553);
    // Number 3 of 1900 comes first, then 1 and 2, which share a date. The choice has moved to the
    // line just added, index 0.
    QCOMPARE(Numbers(list.Lines()), (std::vector<int32_t>{3, 1, 2}));
    QCOMPARE(list.Lines().Selected(), 0);

    // Change the entry of the middle line: its date moves it to the end.
    list.View()->Widget()->setCurrentRow(1);
    QCOMPARE(Shown(list, 352), std::string("Anna"));
    a.dialogs.push_back([](TemplateDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Persönlichen Eintrag ändern / löschen"));
      QVERIFY(!d.Control(556)->isHidden());
      QCOMPARE(Shown(d, kEntryText), std::string("Geburtstag\nmit Kuchen"));
      Shoot(&d, "Dlg_IndiEingabe-aendern");
      Type(d, kEntryDate, "24/12/1999");
      Click(d, 554);
    });
    Click(list, 558);
    // Entry 1 moves from 1994 to December 1999 and so behind entry 2. The choice follows the entry
    // to index 2 and does not stay on the old place.
    QCOMPARE(Numbers(list.Lines()), (std::vector<int32_t>{3, 2, 1}));
    QCOMPARE(list.Lines().Selected(), 2);
    QCOMPARE(f.changed.back(), DateKey::FromYmd(1999, 12, 24));
    // A moved entry is reported for both days, the old one first and then the new one, since a
    // view of either day is out of date.
    QCOMPARE(f.changed[f.changed.size() - 2], DateKey::FromYmd(1994, 8, 4));

    // Delete the last line: the one above is chosen; delete the first: the new first.
    auto deleteIt = [](TemplateDialog& d) { Click(d, 556); };
    a.dialogs.push_back(deleteIt);
    Click(list, 558);
    QCOMPARE(Numbers(list.Lines()), (std::vector<int32_t>{3, 2}));
    QCOMPARE(list.Lines().Selected(), 1);
    QVERIFY(!f.context.records.ReadEntry(1, stored).ok);
    list.View()->Widget()->setCurrentRow(0);
    a.dialogs.push_back(deleteIt);
    Click(list, 558);
    QCOMPARE(Numbers(list.Lines()), (std::vector<int32_t>{2}));
    QCOMPARE(list.Lines().Selected(), 0);
    a.dialogs.push_back(deleteIt);
    Click(list, 558);
    QVERIFY(list.Lines().empty());
    QVERIFY(!list.Control(558)->isEnabled());
    QCOMPARE(Shown(list, 352), std::string());

    // A cancelled dialog changes nothing.
    a.dialogs.push_back([](TemplateDialog&) {});
    Click(list, 553);
    std::vector<std::string> keys;
    QVERIFY(f.context.records.EntryKeys(keys).ok);
    QVERIFY(keys.empty());
  }

  void diaryLinesAreReadFromTheFileWhenDrawn() {
    Fixture f("paint");
    PersonalEntry e;
    e.Number = 5;
    e.Date = DateKey::FromYmd(2000, 1, 2);
    e.Name = "x";
    QVERIFY(f.context.records.StoreEntry(e, true).ok);
    Answers a;
    IndiListDialog list(f.context, nullptr);
    RecordingCanvas canvas;
    list.PaintLine(canvas, {0, 15, 100, 30}, list.Lines().At(0), true);
    const auto lines = canvas.DrawnLines();
    // The text begins six units right of the rectangle's left edge at its top, 15. The line was
    // handed over as a key, yet the date is drawn written out with dots.
    QVERIFY(std::find(lines.begin(), lines.end(), "text 6 15 02.01.2000") != lines.end());
    QCOMPARE(canvas.Drawn().back().textColor, ColorOf(15));
    // A line whose record is gone draws only its background.
    QVERIFY(f.context.records.DeleteEntry(5).ok);
    RecordingCanvas empty;
    list.PaintLine(empty, {0, 15, 100, 30}, list.Lines().At(0), false);
    for (const auto& c : empty.Drawn()) QVERIFY(c.op != "text");
  }

  void validationMessagesPutTheFocusOnTheirField() {
    Fixture f("validate");
    QVERIFY(f.context.records.StoreCode({"GEB", "Geburtstag"}).ok);
    Answers a;
    struct Case {
      std::string date, name, text, code3;
      int field;
      std::string message;
    };
    const std::vector<Case> cases = {
        {"", "Anna", "", "", kEntryDate, "Die Eingabe des Datums ist erforderlich!"},
        {"31/02/2001", "Anna", "", "", kEntryDate, "Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)."},
        {"01/02/2001", "", "", "", kEntryName, "Die Eingabe eines Namens oder Textes ist erforderlich!"},
        {"01/02/2001", "Anna", "", "XY", kEntryFirstCode + 2, "Dieser Selektionscode ist nicht erfaßt!"},
    };
    // One dialog serves all cases, since a refused save has to leave it open. Each case fills all
    // four fields, so nothing typed for the case before can decide the outcome.
    IndiEntryDialog d(f.context, NewEntryBuffer(1), EntryMode::New, nullptr);
    for (const Case& c : cases) {
      a.messages.clear();
      Type(d, kEntryDate, c.date);
      Type(d, kEntryName, c.name);
      Type(d, kEntryText, c.text);
      Type(d, kEntryFirstCode + 2, c.code3);
      Click(d, 554);
      // Exactly one message is expected: the save stops at the first fault.
      QCOMPARE(a.messages, std::vector<std::string>{c.message});
      QCOMPARE(FocusedField(d), c.field);
      QCOMPARE(d.result(), 0);
    }
    Shoot(&d, "Dlg_IndiEingabe-neu");
    // Date and name are still valid from the last case and the code alone was wrong. The
    // lower-case code is found as GEB, while the buffer keeps it as typed.
    Type(d, kEntryFirstCode + 2, "geb");
    a.messages.clear();
    Click(d, 554);
    QVERIFY(a.messages.empty());
    QCOMPARE(d.result(), kResultSaved);
    QCOMPARE(d.Buffer().Codes[2], std::string("geb"));
  }

  void listeIsEnabledOnlyInTheCodeFieldsAndPicksACode() {
    Fixture f("liste");
    QVERIFY(f.context.records.StoreCode({"GEB", "Geburtstag"}).ok);
    QVERIFY(f.context.records.StoreCode({"URL", "Urlaub"}).ok);
    Answers a;
    IndiEntryDialog d(f.context, NewEntryBuffer(1), EntryMode::New, nullptr);
    d.show();
    // Widgets get focus events only in an active window, and the button follows the focus, so the
    // dialog has to be really shown here.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QWidget* liste = d.Control(557);
    for (int field : {kEntryDate, kEntryName, kEntryText, kEntryFirstCode, kEntryLastCode}) {
      FocusField(&d, field);
      QCoreApplication::processEvents();
      // The comparison relies on the code fields having higher numbers than date, name and text.
      QCOMPARE(liste->isEnabled(), field >= kEntryFirstCode);
    }
    // The code list opens with the field's code chosen; OK writes the chosen one back.
    Type(d, kEntryLastCode, "URL");
    a.dialogs.push_back([](TemplateDialog& l) {
      auto& codes = static_cast<SelCListDialog&>(l);
      // The codes are sorted, GEB at 0 and URL at 1, so index 1 shows that the list took over the
      // field's content.
      QCOMPARE(codes.Lines().Selected(), 1);
      Shoot(&l, "Dlg_SelCListe");
      qobject_cast<QListWidget*>(l.Control(340))->setCurrentRow(0);
      Click(l, 1);
    });
    Click(d, 557);
    QCOMPARE(Shown(d, kEntryLastCode), std::string("GEB"));
    QCOMPARE(FocusedField(d), kEntryLastCode);
    // Cancel leaves the field as it was.
    a.dialogs.push_back([](TemplateDialog& l) { qobject_cast<QListWidget*>(l.Control(340))->setCurrentRow(1); });
    Click(d, 557);
    QCOMPARE(Shown(d, kEntryLastCode), std::string("GEB"));
    d.hide();
  }

  void noFreeNumberStoresNothing() {
    Fixture f("full");
    FileBlock* fb = f.user.files.entries();
    // The numbers go straight into the index that NextEntryNumber searches, without 9999 records
    // behind them.
    for (int32_t n = 1; n <= 9999; ++n) QVERIFY(f.user.files.store()->AddKey(fb, 1, Int32Key(n), 1).ok());
    Answers a;
    IndiListDialog list(f.context, nullptr);
    // What was opened is cleared so that the check below speaks for this click alone. The number
    // is sought before the entry dialog appears, so nobody types an entry that could not be
    // stored.
    a.opened.clear();
    Click(list, 553);
    QCOMPARE(a.opened, std::vector<std::string>{});
    QCOMPARE(a.messages.back(),
             std::string("Es ist keine Nummer mehr frei: alle Nummern von 1 bis 9999 sind vergeben."));
  }

  void failingStoreKeepsTheInputAndNeverReportsSuccess() {
    Fixture f("failing");
    Answers a;
    IndiListDialog list(f.context, nullptr);
    a.dialogs.push_back([&](TemplateDialog& d) {
      Type(d, kEntryDate, "04/08/1994");
      Type(d, kEntryName, "Anna");
      Type(d, kEntryText, std::string(200, 'x'));
      {
        // The limit covers just this click. It must be lifted before the picture below is written
        // and before the second try.
        kalvora::testing::FilesCannotGrow full;
        Click(d, 554);
      }
      // Told why, still open with everything typed, and nobody told of a change.
      QCOMPARE(d.result(), 0);
      QCOMPARE(a.messages.size(), size_t{1});
      // A result of 0 from find means that the message begins with this text, so the reason
      // follows directly on the first line.
      QVERIFY(a.messages[0].find("Der Eintrag konnte nicht gespeichert werden:\nAuf dem Datenträger") == 0);
      Shoot(&d, "Dlg_IndiEingabe-fehler");
      QCOMPARE(Shown(d, kEntryName), std::string("Anna"));
      QCOMPARE(Shown(d, kEntryText).size(), size_t{200});
      QVERIFY(f.changed.empty());
      Click(d, 554);  // room again: the same input is stored
    });
    Click(list, 553);
    // Still the one message from the failed try: the second press stored the entry without a word.
    QCOMPARE(a.messages.size(), size_t{1});
    QCOMPARE(Numbers(list.Lines()), (std::vector<int32_t>{1}));
    PersonalEntry e;
    QVERIFY(f.context.records.ReadEntry(1, e).ok);
    QCOMPARE(e.Name, std::string("Anna"));

    // A delete that cannot be done keeps the entry and its line.
    a.dialogs.push_back([&](TemplateDialog& d) {
      // Closing the files under the open dialog makes the delete fail. The dialog then stays open,
      // which the hook counts as Cancel, so the list keeps its line.
      f.user.files.Close();
      Click(d, 556);
      QCOMPARE(d.result(), 0);
      QVERIFY(a.messages.back().find("Der Eintrag konnte nicht gelöscht werden:") == 0);
    });
    Click(list, 558);
    // The context points to the same UserFiles object, so once that is open again its records can
    // be read without being set up anew.
    QVERIFY(f.user.Reopen());
    QVERIFY(f.context.records.ReadEntry(1, e).ok);
  }

  void codeListReplacesEqualCodesAndHandsBackTheChosenOne() {
    Fixture f("codelist");
    Answers a;
    std::string code = "URL";
    // The list keeps hold of the caller's variable and writes to it when OK is pressed. No code is
    // stored yet, so URL matches no line.
    SelCListDialog list(f.context, code, nullptr);
    QVERIFY(list.Lines().empty());
    auto newCode = [](std::string c, std::string t) -> Answer {
      return [=](TemplateDialog& d) {
        Type(d, kCode, c);
        Type(d, kCodeText, t);
        Click(d, 554);
      };
    };
    a.dialogs.push_back([&](TemplateDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Neuen Selektionscode erfassen"));
      QVERIFY(d.Control(556)->isHidden());
      a.messages.clear();
      // Both fields are empty, and the short code is asked for first. Once it is filled in, the
      // next press names the text.
      Click(d, 554);
      QCOMPARE(a.messages, std::vector<std::string>{"Die Eingabe des Kurzzeichens ist erforderlich!"});
      QCOMPARE(FocusedField(d), kCode);
      Type(d, kCode, "url");
      Click(d, 554);
      QCOMPARE(a.messages.back(), std::string("Die Eingabe des Textes ist erforderlich!"));
      QCOMPARE(FocusedField(d), kCodeText);
      Shoot(&d, "Dlg_SelCEingabe-neu");
      newCode("url", "Urlaub")(d);
    });
    Click(list, 553);
    a.dialogs.push_back(newCode("GEB", "Geburtstag"));
    Click(list, 553);
    // "url" is already stored, and codes are equal whatever their case. The third save therefore
    // replaces the text and adds no line, and the key shows in capitals.
    a.dialogs.push_back(newCode("URL", "Ferien"));
    Click(list, 553);
    QCOMPARE(list.Lines().Keys(), (std::vector<std::string>{"GEB", "URL"}));
    SelectionCodeRecord r;
    QVERIFY(f.context.records.ReadCode("url", r).ok);
    QCOMPARE(r.Text, std::string("Ferien"));

    RecordingCanvas canvas;
    list.PaintLine(canvas, {0, 0, 200, 15}, "URL", false);
    const auto lines = canvas.DrawnLines();
    QVERIFY(std::find(lines.begin(), lines.end(), "text 6 0 URL") != lines.end());
    QVERIFY(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("Ferien") != std::string::npos; }) != lines.end());

    a.dialogs.push_back([](TemplateDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Selektionscode ändern / löschen"));
      // The code is what the record is found by, so it is locked while an existing one is changed.
      QVERIFY(!d.Control(kCode)->isEnabled());
      Shoot(&d, "Dlg_SelCEingabe-aendern");
      Click(d, 556);
    });
    qobject_cast<QListWidget*>(list.Control(340))->setCurrentRow(0);
    Click(list, 558);
    QCOMPARE(list.Lines().Keys(), (std::vector<std::string>{"URL"}));
    // GEB at index 0 was removed and had no line above it, so URL moves up and is chosen.
    QCOMPARE(list.Lines().Selected(), 0);
    QCOMPARE(code, std::string("URL"));  // untouched until OK
    Click(list, 1);
    QCOMPARE(code, std::string("URL"));
    QCOMPARE(list.result(), 1);
  }

  void personListShowsTheChosenPersonAndHandsBackTheNumber() {
    Fixture f("persons");
    Answers a;
    int32_t chosen = 0;
    AusNListDialog list(f.context, chosen, nullptr);
    auto newPerson = [](std::string first, std::string last, bool male, std::string born, std::string place) -> Answer {
      return [=](TemplateDialog& d) {
        Type(d, kFirstNames, first);
        Type(d, kSurname, last);
        qobject_cast<QRadioButton*>(d.Control(male ? kMale : kFemale))->setChecked(true);
        Type(d, kBirthDate, born);
        Type(d, kBirthPlace, place);
        Click(d, 554);
      };
    };
    a.dialogs.push_back([&](TemplateDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Personendaten erfassen"));
      QVERIFY(qobject_cast<QRadioButton*>(d.Control(kFemale))->isChecked());
      QVERIFY(qobject_cast<NumberField*>(d.Control(kPersonNumber))->isReadOnly());
      a.messages.clear();
      Click(d, 554);
      QCOMPARE(a.messages, std::vector<std::string>{"Die Eingabe von Vor- oder Nachname ist erforderlich!"});
      QCOMPARE(FocusedField(d), kSurname);
      // First names alone satisfy the name check, so the next press gets as far as the birth date.
      Type(d, kFirstNames, "Hans");
      Click(d, 554);
      QCOMPARE(a.messages.back(), std::string("Die Eingabe des Geburtsdatums ist erforderlich!"));
      QCOMPARE(FocusedField(d), kBirthDate);
      Shoot(&d, "Dlg_AusNEingabe-neu");
      newPerson("Hans", "Müller", true, "01/06/1950", "Bonn")(d);
    });
    Click(list, 553);
    a.dialogs.push_back(newPerson("Anna", "Abel", false, "02/03/1960", ""));
    Click(list, 553);
    // Müller was stored first, but ABEL sorts before MULLER, so number 2 stands above number 1.
    QCOMPARE(Numbers(list.Lines()), (std::vector<int32_t>{2, 1}));
    QCOMPARE(list.Current(), 2);
    QCOMPARE(Shown(list, 372), std::string("Abel"));
    QCOMPARE(Shown(list, 374), std::string("Geboren am 2. März 1960"));
    // Without a place of birth the line stays empty, with no lone "in" left over.
    QCOMPARE(Shown(list, 375), std::string());
    list.View()->Widget()->setCurrentRow(1);
    QCOMPARE(Shown(list, 374), std::string("Geboren am 1. Juni 1950"));
    QCOMPARE(Shown(list, 375), std::string("in Bonn"));
    QVERIFY(!qobject_cast<QLabel*>(list.Control(373))->pixmap().isNull());
    Shoot(&list, "Dlg_AusNListe");

    a.dialogs.push_back([](TemplateDialog& d) {
      QCOMPARE(d.windowTitle(), QString("Personendaten ändern / löschen"));
      QVERIFY(!d.Control(kPersonNumber)->isEnabled());
      QVERIFY(qobject_cast<QRadioButton*>(d.Control(kMale))->isChecked());
      Shoot(&d, "Dlg_AusNEingabe-aendern");
      Type(d, kSurname, "Zander");
      Click(d, 554);
    });
    Click(list, 558);
    // MULLER becomes ZANDER, which still sorts after ABEL, so the order stays and person 1 is
    // still the chosen one.
    QCOMPARE(Numbers(list.Lines()), (std::vector<int32_t>{2, 1}));
    QCOMPARE(list.Current(), 1);
    Click(list, 1);
    QCOMPARE(chosen, 1);

    // Cancel keeps the caller's number.
    int32_t kept = 2;
    AusNListDialog again(f.context, kept, nullptr);
    QCOMPARE(again.Current(), 2);
    // The choice is moved off person 2 first, so the check shows that Cancel drops it.
    again.View()->Widget()->setCurrentRow(1);
    Click(again, 2);
    QCOMPARE(kept, 2);
  }

  void savedPlacesAndHelpContextsByMode() {
    Fixture f("places");
    Answers a;
    SettingsRecord& s = f.settings.Values();
    // The place has to be set before the dialog is built, since it is read while opening.
    s.Position(PositionSlot::PersDatenErfassen) = {30, 40, 0, 0};
    IndiEntryDialog fresh(f.context, NewEntryBuffer(1), EntryMode::New, nullptr);
    QCOMPARE(fresh.pos(), QPoint(30, 40));  // opens where it was left
    Click(fresh, 998);
    QCOMPARE(LastHelpContext(), 31611);
    fresh.move(60, 70);
    Click(fresh, 2);
    QCOMPARE(s.Position(PositionSlot::PersDatenErfassen).x, int16_t{30});  // Cancel keeps the old place
    // Cancel ended the dialog but the object lives on at its moved place, so saving it now stores
    // 60 and 70.
    SaveEntry("01/02/2003", "Anna")(fresh);
    QCOMPARE(fresh.result(), kResultSaved);
    QCOMPARE(s.Position(PositionSlot::PersDatenErfassen).x, int16_t{60});
    QCOMPARE(s.Position(PositionSlot::PersDatenErfassen).y, int16_t{70});
    CloseHelp();

    // A dialog is made only when its turn comes and is deleted before the next one. The same class
    // appears with New and Change because the help page depends on the mode.
    struct Help {
      std::function<TemplateDialog*()> make;
      int context;
    };
    const PersonalEntry e = EntryFromBuffer(fresh.Buffer());
    std::string code;
    int32_t number = 0;
    // The functions hold e, code and number by reference, so those are declared before the table
    // and outlive it.
    const std::vector<Help> helps = {
        {[&] { return new IndiEntryDialog(f.context, BufferFromEntry(e), EntryMode::Change, nullptr); }, 31612},
        {[&] { return new IndiListDialog(f.context, nullptr); }, 31610},
        {[&] { return new SelCListDialog(f.context, code, nullptr); }, 31620},
        {[&] { return new SelCEntryDialog(f.context, {}, EntryMode::New, nullptr); }, 31621},
        {[&] {
           return new SelCEntryDialog(f.context, {"A", "b"}, EntryMode::Change, nullptr);
         },
         31622},
        {[&] { return new AusNListDialog(f.context, number, nullptr); }, 31630},
        {[&] { return new AusNEntryDialog(f.context, NewPersonBuffer(1), EntryMode::New, nullptr); }, 31631},
        {[&] { return new AusNEntryDialog(f.context, NewPersonBuffer(1), EntryMode::Change, nullptr); }, 31632},
    };
    for (const Help& h : helps) {
      std::unique_ptr<TemplateDialog> d(h.make());
      Click(*d, 998);
      QCOMPARE(LastHelpContext(), h.context);
      QVERIFY(HelpPageExists(h.context));
    }
    CloseHelp();
  }

  void menuEntryStoresADiaryEntryThatTheDayShowsAtOnce() {
    Fixture f("window");
    UserData data(f.user.files);
    // Declared before the window, whose box writes into it, and so destroyed after it.
    std::vector<std::string> calls;
    DayViewParts parts;
    parts.box = [&](QWidget* p, DayViewContext&) { return new RecordingBox(p, calls); };
    MemorySettingsStore settings;
    settings.Values().ShareHinweis = false;
    settings.Values().Rubrik = 1;
    KalvoraMainWindow window(settings, data, parts);
    HookEntry(window.Host());
    window.SetUp();
    window.SetCurrentDate(DateKey::FromYmd(2026, 8, 4));
    Answers a;
    // The handler of the list dialog queues the answer for the entry dialog and then clicks, so
    // the second dialog runs inside the first.
    a.dialogs.push_back([&](TemplateDialog& l) {
      a.dialogs.push_back(SaveEntry("04/08/1994", "Anna"));
      // Cleared just before the first save, so drawing done while the window was set up does not
      // count.
      calls.clear();
      Click(l, 553);
      a.dialogs.push_back(SaveEntry("05/08/1994", "Bert"));
      Click(l, 553);
    });
    window.Command(440);
    QCOMPARE(a.opened, (std::vector<std::string>{"Dlg_IndiListe", "Dlg_IndiEingabe", "Dlg_IndiEingabe"}));
    // Anna's entry of 4 August concerns the day shown in 2026 and has it read again. Bert's of 5
    // August does not, so there is one call for two saves.
    QCOMPARE(calls, std::vector<std::string>{"category 1 reread"});
    PersonalEntry e;
    QVERIFY(f.context.records.ReadEntry(1, e).ok);

    // No handler is queued for these two, so the lists are noted and cancelled at once.
    window.Command(441);
    window.Command(442);
    QCOMPARE(a.opened.back(), std::string("Dlg_AusNListe"));
    QCOMPARE(a.opened[a.opened.size() - 2], std::string("Dlg_SelCListe"));
    window.EndWithoutRemarks();
  }
};

QTEST_MAIN(EntryDialogsTest)
#include "entry_dialogs_test.moc"
