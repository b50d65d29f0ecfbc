#include "dayview/ui/information_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "calendar/code_pages.h"
#include "dayview/information_texts.h"
#include "platform/date_field.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/text_codec.h"

namespace kalvora {

namespace {

constexpr int kDataSourcesButton = 652;
constexpr int kSourcesPlace = 660;

// The sources of the shipped data and their licences, as the build ships them.
QString DataSourcesText() {
  QFile file(":/kalvora/credits-de.txt");
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Die Quellenangaben fehlen.");
  return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent, const std::string& dataDirectory) : TemplateDialog("Dlg_About", parent) {
  for (int i = 0; i < 5; ++i) SetControlText(613 + i, AboutContactLine(i));
  // The directory this run reads and writes, rather than where it might be; a long path is
  // shortened in its middle, whole in the tooltip.
  if (auto* directory = ControlAs<QLabel>(617); directory && !dataDirectory.empty()) {
    const QString path = QDir::toNativeSeparators(QString::fromStdString(dataDirectory));
    directory->setText(directory->fontMetrics().elidedText(path, Qt::ElideMiddle, directory->width()));
    directory->setToolTip(path);
  }
  if (auto* title = ControlAs<QLabel>(610)) {
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    title->setFont(bold);
  }
}

DataStockDialog::DataStockDialog(const DataStockCounts& counts, QWidget* parent)
    : TemplateDialog("Dlg_Bestand", parent) {
  const int values[] = {counts.persons,    counts.events,   counts.name_patrons,
                        counts.name_forms, counts.holidays, counts.sayings};
  for (int i = 0; i < 6; ++i) SetControlText(621 + i, std::to_string(values[i]));
}

void DataStockDialog::OnCommand(int number) {
  if (number != kDataSourcesButton) return;
  SourcesDialog dialog(this);
  dialog.Run();
}

SourcesDialog::SourcesDialog(QWidget* parent) : TemplateDialog("Dlg_Quellen", parent) {
  QWidget* place = Control(kSourcesPlace);
  text_ = new QTextBrowser(this);
  text_->setObjectName("Sources");
  text_->setFrameShape(QFrame::NoFrame);
  text_->setOpenLinks(false);
  if (place) text_->setGeometry(place->geometry().adjusted(2, 2, -2, -2));
  // The text's lines come hard-wrapped: the lines of one indented paragraph flow together,
  // and the paragraph's indent becomes its left margin, so that a line wrapped anew in the
  // window keeps the indent.
  QTextDocument* document = text_->document();
  QTextCursor cursor(document);
  const qreal blank = QFontMetricsF(text_->font()).horizontalAdvance(' ');
  bool firstBlock = true;
  int paragraphIndent = -1;
  for (const QString& line : DataSourcesText().split('\n')) {
    const int indent = static_cast<int>(line.size() - QString(line).remove(QRegularExpression("^ +")).size());
    const QString words = line.trimmed();
    if (!words.isEmpty() && indent > 0 && indent == paragraphIndent) {
      cursor.insertText(" " + words);
      continue;
    }
    QTextBlockFormat format;
    format.setLeftMargin(indent * blank);
    if (firstBlock) {
      cursor.setBlockFormat(format);
      firstBlock = false;
    } else {
      cursor.insertBlock(format);
    }
    cursor.insertText(words);
    paragraphIndent = words.isEmpty() ? -1 : indent;
  }
  text_->moveCursor(QTextCursor::Start);
}

ClosingRemarksDialog::ClosingRemarksDialog(QWidget* parent) : TemplateDialog("Dlg_Schluss", parent) {
  SetControlText(600, ClosingRemarksPage(1));
}

void ClosingRemarksDialog::OnOk() {
  const ClosingRemarksStep step = NextClosingRemarksStep(counter_);
  if (step.end) {
    EndDialog(1);
    return;
  }
  SetControlText(600, ClosingRemarksPage(step.page));
  if (step.hold) {
    QWidget* ok = Control(1);
    if (ok) ok->setEnabled(false);
    Delay(kClosingRemarksHoldMs);
    if (ok) {
      ok->setEnabled(true);
      ok->setFocus();
    }
  }
}

DateEntryDialog::DateEntryDialog(FieldDayNumber day, QWidget* parent) : TemplateDialog("Dlg_DatEingabe", parent) {
  if (auto* field = ControlAs<DateField>(200)) {
    field->SetFieldDay(day);
    field->setFocus();
    field->Edit()->setCursorPosition(0);
  }
}

FieldDayNumber DateEntryDialog::FieldDay() const {
  auto* field = ControlAs<DateField>(200);
  return field ? field->FieldDay() : EmptyFieldDay;
}

void DateEntryDialog::OnOk() {
  auto* field = ControlAs<DateField>(200);
  // An empty or impossible date would leave the day view without a date: refuse it.
  if (field == nullptr || field->IsEmpty() || !field->IsValid()) {
    ShowMessage(this, Utf8ToAnsi("Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)."), MessageIcon::Exclamation);
    if (field) field->setFocus();
    return;
  }
  EndDialog(1);
}

}  // namespace kalvora
