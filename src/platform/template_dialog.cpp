#include "platform/template_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/date_field.h"
#include "platform/dialog_controls.h"
#include "platform/entry_fields.h"
#include "platform/help_window.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "platform/text_codec.h"
#include "platform/dialog_grey.h"

namespace kalvora {

std::optional<DialogTemplate> LoadDialogTemplate(const std::string& name) {
  const QByteArray bytes = ReadResource(QString("dialogs/%1.dlg").arg(QString::fromStdString(name)));
  if (bytes.isEmpty()) return std::nullopt;
  return ParseDialogTemplate(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), name);
}

TemplateDialog::TemplateDialog(const std::string& name, QWidget* parent) : QDialog(parent) {
  if (auto loaded = LoadDialogTemplate(name)) {
    template_ = *loaded;
    valid_ = true;
  } else {
    template_.name = name;
  }
  Build();
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), template_(dialog), valid_(true) {
  Build();
}

QWidget* TemplateDialog::Control(int number) const { return findChild<QWidget*>(QString("ctl%1").arg(number)); }

void TemplateDialog::SetControlText(int number, const std::string& text) {
  QWidget* w = Control(number);
  if (auto* label = qobject_cast<QLabel*>(w)) label->setText(ToQt(text));
  if (auto* field = qobject_cast<QLineEdit*>(w)) field->setText(ToQt(text));
  if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(ToQt(text));
}

namespace {
TemplateDialog::RunHook& Hook() {
  static TemplateDialog::RunHook hook;
  return hook;
}
}  // namespace

void TemplateDialog::SetRunHook(RunHook hook) { Hook() = std::move(hook); }

int TemplateDialog::Run() {
  // Modal to the window it belongs to, not to the whole program: the help window, which has
  // no owner, stays usable while the dialog waits, so its "Hilfe" can be read and followed.
  if (parentWidget() != nullptr) setWindowModality(Qt::WindowModal);
  if (Hook()) return Hook()(*this);
  return exec();
}

void TemplateDialog::OnHelp() { ShowHelp(template_.helpContext); }

namespace {

QRect PixelPlace(const ControlTemplate& c) {
  return QRect(DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.width),
               DialogUnitsToPixelsY(c.height));
}

QWidget* MakeStatic(const ControlTemplate& c, QWidget* parent) {
  auto* label = new QLabel(WithoutMnemonic(QString::fromUtf8(c.text)), parent);
  Qt::Alignment align = Qt::AlignLeft;
  if (c.Has("center")) align = Qt::AlignHCenter;
  if (c.Has("right")) align = Qt::AlignRight;
  label->setAlignment(align | Qt::AlignTop);
  label->setWordWrap(!c.Has("simple"));
  label->setTextFormat(Qt::PlainText);
  if (c.Has("sunken")) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::white);
    label->setPalette(pal);
    label->setMargin(3);
  }
  return label;
}

}  // namespace

void TemplateDialog::Build() {
  EnsureResources();
  setWindowTitle(QString::fromUtf8(template_.caption));
  setObjectName(QString::fromStdString(template_.name));
  QFont dialogFont("Arial");
  dialogFont.setPixelSize(11);
  setFont(dialogFont);
  // A dialog keeps its size: under a window manager it can be moved and closed, not maximised.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // The grey dialogs keep their own colours whatever the desktop's palette: under a dark style the
  // inherited light text would stand on the grey face unreadably. Fields stay black on white.
  QPalette pal = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Window, DialogGrey());
    pal.setColor(group, QPalette::Button, DialogGrey());
    pal.setColor(group, QPalette::WindowText, Qt::black);
    pal.setColor(group, QPalette::ButtonText, Qt::black);
    pal.setColor(group, QPalette::Text, Qt::black);
    pal.setColor(group, QPalette::Base, Qt::white);
    pal.setColor(group, QPalette::AlternateBase, QColor(224, 224, 224));
    pal.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(group, QPalette::HighlightedText, Qt::white);
    pal.setColor(group, QPalette::PlaceholderText, QColor(128, 128, 128));
  }
  pal.setColor(QPalette::Disabled, QPalette::Window, DialogGrey());
  pal.setColor(QPalette::Disabled, QPalette::Button, DialogGrey());
  pal.setColor(QPalette::Disabled, QPalette::Base, DialogGrey());
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    pal.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
  setPalette(pal);
  setAutoFillBackground(true);
  setFixedSize(DialogUnitsToPixelsX(template_.width), DialogUnitsToPixelsY(template_.height));

  QButtonGroup* radios = nullptr;
  std::vector<QWidget*> frames;
  for (const ControlTemplate& c : template_.controls) {
    QWidget* w = nullptr;
    const QString text = QString::fromUtf8(c.text);
    const std::string& k = c.kind;
    if (k != "radio") radios = nullptr;
    if (k == "static") {
      w = MakeStatic(c, this);
    } else if (k == "icon") {
      auto* label = new QLabel(this);
      label->setPixmap(InfoIcon(c.text == "ico_Kalvora2" ? 2 : 1));
      w = label;
    } else if (k == "ok" || k == "cancel" || k == "help" || k == "button") {
      const auto symbol = k == "ok"       ? DialogButton::Symbol::Ok
                          : k == "cancel" ? DialogButton::Symbol::Cancel
                          : k == "help"   ? DialogButton::Symbol::Help
                                          : DialogButton::Symbol::None;
      QString label = text;
      if (label.isEmpty()) label = k == "ok" ? "OK" : k == "cancel" ? "Abbruch" : k == "help" ? "Hilfe" : "";
      auto* button = new DialogButton(label, symbol, this);
      button->SetDefault(c.Has("default"));
      const int number = c.number;
      connect(button, &QAbstractButton::clicked, this, [this, number] {
        if (number == 1) {
          OnOk();
        } else if (number == 2) {
          OnCancel();
        } else if (number == 998) {
          OnHelp();
        } else {
          OnCommand(number);
        }
      });
      w = button;
    } else if (k == "check") {
      w = new QCheckBox(text, this);
    } else if (k == "radio") {
      auto* radio = new QRadioButton(text, this);
      if (radios == nullptr || c.Has("group")) radios = new QButtonGroup(this);
      radios->addButton(radio);
      w = radio;
    } else if (k == "group" || k == "shade") {
      ShadeFrame::Style style = ShadeFrame::Style::Group;
      if (k == "shade") {
        style = c.Has("raised")  ? ShadeFrame::Style::Raised
                : c.Has("hline") ? ShadeFrame::Style::HLine
                : c.Has("vline") ? ShadeFrame::Style::VLine
                : c.Has("group") ? ShadeFrame::Style::Group
                                 : ShadeFrame::Style::Sunken;
      }
      w = new ShadeFrame(style, text, this);
      frames.push_back(w);
    } else if (k == "text") {
      auto* field = new TextField(c.IntOption("max", 255), this);
      field->setText(text);
      w = field;
    } else if (k == "number") {
      auto* field = new NumberField(c.IntOption("min", 0), c.IntOption("max", 32767), c.IntOption("places", 0), this);
      w = field;
    } else if (k == "date") {
      w = new DateField(this, !c.Has("nospin"));
    } else if (k == "spin") {
      auto* buddy = dynamic_cast<SteppableField*>(Control(c.IntOption("buddy", 0)));
      w = new SpinControl(buddy, this);
    } else if (k == "list") {
      auto* list = new QListWidget(this);
      list->setSortingEnabled(c.Has("sorted"));
      w = list;
    } else if (k == "combo") {
      w = new QComboBox(this);
    } else if (k == "edit") {
      auto* edit = new QPlainTextEdit(this);
      edit->setReadOnly(c.Has("readonly"));
      w = edit;
    } else if (k == "scrollbar") {
      w = new QScrollBar(c.Has("horizontal") ? Qt::Horizontal : Qt::Vertical, this);
    } else {
      w = MakeStatic(c, this);  // an unknown kind still shows its text rather than nothing
    }
    w->setObjectName(QString("ctl%1").arg(c.number));
    w->setGeometry(PixelPlace(c));
    if (c.Has("disabled")) w->setEnabled(false);
    if (c.Has("hidden")) w->hide();
  }
  // Frames lie behind the controls they surround.
  for (QWidget* f : frames) f->lower();
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  // Enter presses the default button, as the grey dialogs always did; a multi-line edit
  // keeps its Enter.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !qobject_cast<QPlainTextEdit*>(focusWidget())) {
    for (DialogButton* b : findChildren<DialogButton*>()) {
      if (b->IsDefault() && b->isEnabled()) {
        b->click();
        return;
      }
    }
  }
  QDialog::keyPressEvent(event);
}

}  // namespace kalvora
