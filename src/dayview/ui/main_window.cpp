#include "dayview/ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "calendar/calendar_texts.h"
#include "dayview/keyboard_table.h"
#include "dayview/main_layout.h"
#include "dayview/main_menu.h"
#include "dayview/ui/button_bar.h"
#include "dayview/ui/hint_button.h"
#include "dayview/ui/hint_line.h"
#include "dayview/ui/information_dialogs.h"
#include "dayview/ui/window_places.h"
#include "platform/help_window.h"
#include "platform/menu_commands.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/pictures.h"
#include "platform/text_codec.h"
#include "platform/dialog_grey.h"

namespace kalvora {
namespace {

KalvoraMainWindow* theMainWindow = nullptr;
constexpr char kTitle[] = "KALVORA 3.01";

Key KeyOf(const QKeyEvent& e) {
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  switch (e.key()) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
    case Qt::Key_7:
    case Qt::Key_8:
    case Qt::Key_9:
      return keypad ? Key::Other : static_cast<Key>(static_cast<int>(Key::Digit1) + e.key() - Qt::Key_1);
    case Qt::Key_F1:
      return Key::F1;
    case Qt::Key_F4:
      return Key::F4;
    case Qt::Key_F5:
      return Key::F5;
    case Qt::Key_F6:
      return Key::F6;
    case Qt::Key_F7:
      return Key::F7;
    case Qt::Key_F8:
      return Key::F8;
    case Qt::Key_F9:
      return Key::F9;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Plus:
      return keypad ? Key::PadPlus : Key::Other;
    case Qt::Key_Minus:
      return keypad ? Key::PadMinus : Key::Other;
    case Qt::Key_Delete:
      return Key::Delete;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_Home:
      return Key::Home;
    default:
      break;
  }
  // The digit keys count by their place on the keyboard, with or without Shift: Shift+1 is
  // "!" here and a French layout gives "&" without it. On X11 and Wayland the keys 1..9 of
  // the top row carry the key codes 10..18 whatever the layout.
  const quint32 code = e.nativeScanCode();
  if (!keypad && code >= 10 && code <= 18) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + static_cast<int>(code - 10));
  }
  return Key::Other;
}

void FillMenu(QMenu* menu, const std::vector<MenuNode>& nodes, KalvoraMainWindow* window) {
  for (const MenuNode& node : nodes) {
    if (node.kind == MenuNode::Kind::Separator) {
      menu->addSeparator();
    } else if (node.kind == MenuNode::Kind::Popup) {
      QMenu* sub = menu->addMenu(ToQt(node.text));
      FillMenu(sub, node.children, window);
    } else {
      QAction* action = menu->addAction(ToQt(node.text));
      const int command = node.command;
      action->setProperty("command", command);
      action->setObjectName(QString("cmd%1").arg(command));
      if (IsCheckedCommand(command)) action->setCheckable(true);
      QObject::connect(action, &QAction::triggered, window, [window, command] { window->Command(command); });
    }
  }
}

}  // namespace

class KalvoraMainWindow::HostOfSubsystems final : public SubsystemHost {
 public:
  explicit HostOfSubsystems(KalvoraMainWindow& window) : window_(window) {}
  QWidget* DialogParent() override { return &window_; }
  DayViewContext& Context() override { return window_.controller_.Context(); }
  void RegisterCommands(std::initializer_list<DayCommand> commands, const CommandRegistry::Runner& run) override {
    window_.controller_.Registry().Register(commands, run);
  }
  void Refresh(bool reload) override {
    if (reload) window_.controller_.SetReloadPending(true);
    window_.controller_.RefreshDay(true);
  }
  void SetReloadPending(bool pending) override { window_.controller_.SetReloadPending(pending); }
  void ShowDate(const DateKey& date) override { window_.controller_.ShowDate(date); }

 private:
  KalvoraMainWindow& window_;
};

KalvoraMainWindow* TheMainWindow() { return theMainWindow; }

KalvoraMainWindow::KalvoraMainWindow(SettingsStore& settings, DataPort& dayData, const DayViewParts& parts,
                                     QWidget* parent)
    : QMainWindow(parent), controller_(settings, dayData, *this), host_(std::make_unique<HostOfSubsystems>(*this)) {
  theMainWindow = this;
  setObjectName("KalvoraMainWindow");
  setWindowTitle(kTitle);
  setWindowIcon(ProgramIcon());
  BuildMenu();
  RegisterOwnDialogs();

  auto* client = new QWidget(this);
  client->setObjectName("Client");
  UseDialogGrey(*client);
  client->setMouseTracking(true);
  client->installEventFilter(this);
  setCentralWidget(client);

  // The five children, created in this order; the first size event places them.
  auto bar = [this](int command) { controller_.BarClick(CommandOf(command)); };
  auto pad = [this](int command) { PostCommand(command); };
  auto hint = [this](int number) { ShowHint(number); };
  buttonBar_ = new ButtonPanel(ButtonPanel::Kind::Bar, bar, hint, client);
  sheet_ = parts.sheet(client, controller_.Context());
  datePad_ = new ButtonPanel(ButtonPanel::Kind::Pad, pad, hint, client);
  dataBox_ = parts.box(client, controller_.Context());
  hintLine_ = new HintLine(hint, client);
  controller_.AttachViews(*sheet_, *dataBox_);
  const MainLayout fixed = ComputeMainLayout(0, 0, false);
  sheet_->Widget()->setGeometry(fixed.sheet.x, fixed.sheet.y, fixed.sheet.width, fixed.sheet.height);
  datePad_->setGeometry(fixed.datePad.x, fixed.datePad.y, fixed.datePad.width, fixed.datePad.height);
  if (auto* b = buttonBar_->Button(540)) b->setEnabled(settings.Values().Rubrik != 0);

  setMinimumSize(kMinTrackWidth, kMinTrackHeight);
  const WindowPosition place = settings.Values().Position(PositionSlot::Hauptfenster);
  move(place.x, place.y);
  resize(place.width > 0 ? place.width : 628, place.height > 0 ? place.height : 475);
  setFocusPolicy(Qt::StrongFocus);
  Relayout();
}

KalvoraMainWindow::~KalvoraMainWindow() {
  controller_.ShutDown(true);
  if (theMainWindow == this) theMainWindow = nullptr;
}

QWidget* KalvoraMainWindow::Client() const { return centralWidget(); }

void KalvoraMainWindow::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("Mnu_Main");
  for (const MenuNode& top : MainMenu()) {
    QMenuBar* owner = bar;
    if (top.rightAligned) {
      // Qt has no right-aligned menu title; a small menu bar in the corner gives the same.
      owner = new QMenuBar(bar);
      owner->setObjectName("Mnu_Main_Right");
      bar->setCornerWidget(owner, Qt::TopRightCorner);
    }
    QMenu* menu = owner->addMenu(ToQt(top.text));
    FillMenu(menu, top.children, this);
    topMenus_.push_back(menu);
    connect(menu, &QMenu::aboutToShow, this, &KalvoraMainWindow::UpdateMenuChecks);
    connect(menu, &QMenu::hovered, this, [this](QAction* action) { ShowHint(action->property("command").toInt()); });
    // A closed menu takes its hint with it.
    connect(menu, &QMenu::aboutToHide, this, [this] { ShowHint(0); });
    for (QMenu* sub : menu->findChildren<QMenu*>()) {
      connect(sub, &QMenu::aboutToShow, this, &KalvoraMainWindow::UpdateMenuChecks);
      connect(sub, &QMenu::hovered, this, [this](QAction* action) { ShowHint(action->property("command").toInt()); });
    }
  }
}

// The window's own dialogs join the commands the same way a subsystem's do.
void KalvoraMainWindow::RegisterOwnDialogs() {
  CommandRegistry& r = controller_.Registry();
  r.Register({DayCommand::EnterDate}, [this](DayCommand) { EnterDate(); });
  r.Register({DayCommand::About}, [this](DayCommand) {
    AboutDialog dialog(this, controller_.Context().data ? controller_.Context().data->Directory() : std::string());
    dialog.Run();
  });
  r.Register({DayCommand::HelpIndex}, [](DayCommand) { ShowHelp(10000); });
  r.Register({DayCommand::DataStock}, [this](DayCommand) {
    DataStockDialog dialog(controller_.Context().data->Counts(), this);
    dialog.Run();
  });
  r.Register({DayCommand::ClosingRemarks}, [this](DayCommand) {
    ClosingRemarksDialog dialog(this);
    dialog.Run();
  });
}

void KalvoraMainWindow::UpdateMenuChecks() {
  const auto checks = controller_.MenuChecks();
  for (QMenu* menu : topMenus_) {
    for (const auto& [command, on] : checks) CheckMenuCommand(menu, NumberOf(command), on);
  }
}

void KalvoraMainWindow::SetUp() { controller_.SetUp(); }

void KalvoraMainWindow::Post(DayCommand command) {
  PostToObject(this, [this, command] { controller_.Command(command); });
}

void KalvoraMainWindow::Beep() { kalvora::Beep(); }

void KalvoraMainWindow::SetBusyCursor(bool busy) { kalvora::SetBusyCursor(busy); }

void KalvoraMainWindow::EnableCategorySearch(bool enabled) {
  if (auto* b = buttonBar_->Button(540)) b->setEnabled(enabled);
}

void KalvoraMainWindow::ShowHintText(int number) { hintLine_->ShowHint(number); }

void KalvoraMainWindow::CloseOwnerlessWindows() { CloseHelp(); }

void KalvoraMainWindow::EnterDate() {
  SettingsRecord& s = controller_.Context().Settings();
  DateEntryDialog dialog(DateKeyToFieldDay(controller_.Values().currentDate), this);
  MoveToSavedPosition(&dialog, s, PositionSlot::DatumEingabe);
  const int result = dialog.Run();
  // Where the user left the dialog is where it opens next time, whichever way it closed.
  SavePosition(&dialog, s, PositionSlot::DatumEingabe);
  if (result != 1) return;
  const DateKey entered = FieldDayToDateKey(dialog.FieldDay());
  if (entered.empty()) return;
  controller_.ShowDate(entered);
}

bool KalvoraMainWindow::HandleKey(QKeyEvent* event) {
  // Keys with Alt belong to the menu and the desktop, as system keys always did; without
  // this Alt+F8, which the menu names for the name forms, would show the name patrons.
  if (event->modifiers() & Qt::AltModifier) return false;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  return controller_.KeyPressed(KeyOf(*event), shift, ctrl);
}

void KalvoraMainWindow::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QMainWindow::keyPressEvent(event);
}

void KalvoraMainWindow::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void KalvoraMainWindow::closeEvent(QCloseEvent* event) {
  controller_.ShutDown(true);
  event->accept();
}

void KalvoraMainWindow::UpdateTitle() {
  if (isMinimized()) {
    // The title of the icon: the program over the date; a window title is one line here.
    setWindowTitle("KALVORA " + ToQt(LongDateText(controller_.Values().currentDate, true)));
  } else {
    setWindowTitle(kTitle);
  }
}

void KalvoraMainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) UpdateTitle();
  QMainWindow::changeEvent(event);
}

void KalvoraMainWindow::moveEvent(QMoveEvent* event) {
  // Only the place of the normal window is kept: a maximised or iconic window's place
  // would open the next start in the wrong spot.
  if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
    WindowPosition& place = controller_.Context().Settings().Position(PositionSlot::Hauptfenster);
    place.x = static_cast<int16_t>(x());
    place.y = static_cast<int16_t>(y());
  }
  QMainWindow::moveEvent(event);
}

void KalvoraMainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  UpdateTitle();
  if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
    WindowPosition& place = controller_.Context().Settings().Position(PositionSlot::Hauptfenster);
    place.width = static_cast<int16_t>(width());
    place.height = static_cast<int16_t>(height());
  }
}

void KalvoraMainWindow::Relayout() {
  QWidget* client = centralWidget();
  const MainLayout l = ComputeMainLayout(client->width(), client->height(), controller_.Context().Settings().Hinweise);
  buttonBar_->setGeometry(l.buttonBar.x, l.buttonBar.y, l.buttonBar.width, l.buttonBar.height);
  dataBox_->Widget()->setGeometry(l.dataBox.x, l.dataBox.y, l.dataBox.width, l.dataBox.height);
  hintLine_->setGeometry(l.hintLine.x, l.hintLine.y, l.hintLine.width, l.hintLine.height);
  // The next category command reads and wraps the lines again for the new width.
  controller_.SizeChanged();
}

bool KalvoraMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget()) {
    if (event->type() == QEvent::Resize) Relayout();
    if (event->type() == QEvent::MouseMove) ShowHint(0);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kalvora
