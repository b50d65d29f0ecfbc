#include "dayview/ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "calendar/calendar_texts.h"
#include "dayview/date_commands.h"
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
  DayViewContext& Context() override { return window_.context_; }
  void RegisterCommands(std::initializer_list<DayCommand> commands, const CommandRegistry::Runner& run) override {
    window_.subsystemCommands_.Register(commands, run);
  }
  void Refresh(bool reload) override {
    if (reload) window_.reloadPending_ = true;
    window_.RefreshDay(true);
  }
  void SetReloadPending(bool pending) override { window_.reloadPending_ = pending; }
  void ShowDate(const DateKey& date) override {
    window_.context_.values.currentDate = date;
    window_.reloadPending_ = true;
    window_.RefreshDay(false);
  }

 private:
  KalvoraMainWindow& window_;
};

KalvoraMainWindow* TheMainWindow() { return theMainWindow; }

KalvoraMainWindow::KalvoraMainWindow(SettingsStore& settings, DataPort& dayData, const DayViewParts& parts,
                                     QWidget* parent)
    : QMainWindow(parent), data_(dayData), host_(std::make_unique<HostOfSubsystems>(*this)) {
  theMainWindow = this;
  setObjectName("KalvoraMainWindow");
  context_.settings = &settings;
  context_.data = &dayData;
  context_.showHint = [this](int number) { ShowHint(number); };
  context_.postCommand = [this](int command) { PostCommand(command); };
  setWindowTitle(kTitle);
  setWindowIcon(ProgramIcon());
  BuildMenu();

  auto* client = new QWidget(this);
  client->setObjectName("Client");
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  client->setPalette(pal);
  client->setMouseTracking(true);
  client->installEventFilter(this);
  setCentralWidget(client);

  // The five children, created in this order; the first size event places them.
  auto bar = [this](int command) { BarClick(command); };
  auto pad = [this](int command) { PostCommand(command); };
  auto hint = [this](int number) { ShowHint(number); };
  buttonBar_ = new ButtonPanel(ButtonPanel::Kind::Bar, bar, hint, client);
  sheet_ = parts.sheet(client, context_);
  datePad_ = new ButtonPanel(ButtonPanel::Kind::Pad, pad, hint, client);
  dataBox_ = parts.box(client, context_);
  hintLine_ = new HintLine(hint, client);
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
  if (!shutDown_) ShutDown();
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
    for (QMenu* sub : menu->findChildren<QMenu*>()) {
      connect(sub, &QMenu::aboutToShow, this, &KalvoraMainWindow::UpdateMenuChecks);
      connect(sub, &QMenu::hovered, this, [this](QAction* action) { ShowHint(action->property("command").toInt()); });
    }
  }
}

void KalvoraMainWindow::UpdateMenuChecks() {
  const SettingsRecord& s = context_.Settings();
  for (QMenu* menu : topMenus_) {
    for (int c = 533; c <= 539; ++c) CheckMenuCommand(menu, c, s.Rubrik == c - 533);
    CheckMenuCommand(menu, 306, s.Startfenster);
    CheckMenuCommand(menu, 307, s.Maximiert);
    CheckMenuCommand(menu, 308, s.Mehrfach);
    CheckMenuCommand(menu, 309, s.ShareHinweis);
    CheckMenuCommand(menu, 310, s.Hinweise);
  }
}

void KalvoraMainWindow::SetUp() {
  data_.OpenAll();
  context_.values.currentDate = TodayKey();
  ComputeDayValues(context_.values, context_.Settings().Sternzeichen == 1);
  // The day display asks for its category's command once it is first shown.
  const int category = context_.Settings().Rubrik;
  PostCommand(category >= 1 && category <= 6 ? 533 + category : 533);
}

void KalvoraMainWindow::SetCurrentDate(const DateKey& date) {
  context_.values.currentDate = date;
  ComputeDayValues(context_.values, context_.Settings().Sternzeichen == 1);
}

void KalvoraMainWindow::PostCommand(int command) {
  PostToObject(this, [this, command] { Command(command); });
}

void KalvoraMainWindow::BarClick(int command) {
  const int category = context_.Settings().Rubrik;
  const bool shown = category >= 1 && category <= 6;
  if (command == 530 && context_.Settings().SheetFront) return;
  if (command == 531 && !context_.Settings().SheetFront) return;
  if ((command == 533 || command == 540) && !shown) return;
  if (command >= 534 && command <= 539 && category == command - 533) return;
  PostCommand(command);
}

void KalvoraMainWindow::Command(int command) {
  SettingsRecord& s = context_.Settings();
  switch (command) {
    case 510:
    case 511:
    case 512:
    case 513:
    case 514:
    case 515:
    case 516:
      DateCommand(command);
      break;
    case 517:
      EnterDate();
      break;
    case 520: {
      AboutDialog dialog(this);
      dialog.Run();
      break;
    }
    case 521:
      ShowHelp(10000);
      break;
    case 522:
      close();
      break;
    case 523: {
      DataStockDialog dialog(data_.Counts(), this);
      dialog.Run();
      break;
    }
    case 524: {
      ClosingRemarksDialog dialog(this);
      dialog.Run();
      break;
    }
    case 530:
      sheet_->DrawFront();
      context_.Settings().SheetFront = true;
      break;
    case 531:
      sheet_->ShowBack();
      context_.Settings().SheetFront = false;
      break;
    case 532:
      sheet_->ToggleSayingWindow();
      break;
    case 533:
      ShowNoCategory();
      break;
    case 534:
    case 535:
    case 536:
    case 537:
    case 538:
    case 539:
      CategoryCommand(command);
      break;
    case 540:
      if (const int search = SearchCommandForCategory(s.Rubrik)) Command(search);
      break;
    case 306:
      s.Startfenster = !s.Startfenster;
      break;
    case 307:
      s.Maximiert = !s.Maximiert;
      break;
    case 308:
      s.Mehrfach = !s.Mehrfach;
      context_.settings->SaveAll();  // a second start must see it while this one runs
      break;
    case 309:
      s.ShareHinweis = !s.ShareHinweis;
      context_.settings->SaveAll();
      break;
    case 310:
      s.Hinweise = !s.Hinweise;
      if (!s.Hinweise) hintLine_->ShowHint(0);
      Relayout();
      break;
    default:
      // Searches, entry, printing, multimedia and the settings dialogs run their own
      // commands (Host().RegisterCommands); one that nobody registered does nothing.
      subsystemCommands_.Run(CommandOf(command));
      break;
  }
}

void KalvoraMainWindow::DateCommand(int command) {
  const DateCommandOutcome outcome = ApplyDateCommand(command, context_.values.currentDate, TodayKey());
  if (outcome.beep) Beep();
  reloadPending_ = true;
  RefreshDay(false);
}

void KalvoraMainWindow::EnterDate() {
  DateEntryDialog dialog(DateKeyToFieldDay(context_.values.currentDate), this);
  MoveToSavedPosition(&dialog, context_.Settings(), PositionSlot::DatumEingabe);
  const int result = dialog.Run();
  // Where the user left the dialog is where it opens next time, whichever way it closed.
  SavePosition(&dialog, context_.Settings(), PositionSlot::DatumEingabe);
  if (result != 1) return;
  const DateKey entered = FieldDayToDateKey(dialog.FieldDay());
  if (entered.empty()) return;
  context_.values.currentDate = entered;
  reloadPending_ = true;
  RefreshDay(false);
}

void KalvoraMainWindow::RefreshDay(bool showNone) {
  ComputeDayValues(context_.values, context_.Settings().Sternzeichen == 1);
  if (context_.Settings().SpruchBeibehalten && !context_.Settings().SheetFront) {
    Command(531);
  } else {
    Command(530);
  }
  const int category = context_.Settings().Rubrik;
  if (category == 0) {
    if (showNone) Command(533);
  } else if (category >= 1 && category <= 6) {
    Command(533 + category);
  }
}

void KalvoraMainWindow::CategoryCommand(int command) {
  const int category = command - 533;
  SettingsRecord& s = context_.Settings();
  if (s.Rubrik != category || reloadPending_) {
    SetBusyState(1);
    s.Rubrik = static_cast<uint8_t>(category);
    dataBox_->ShowCategory(category, true);
    SetBusyState(0);
    reloadPending_ = false;
  } else {
    dataBox_->ShowCategory(category, false);
  }
  if (auto* b = buttonBar_->Button(540)) b->setEnabled(true);
}

void KalvoraMainWindow::ShowNoCategory() {
  context_.Settings().Rubrik = 0;
  dataBox_->ShowNoneScreen();
  if (auto* b = buttonBar_->Button(540)) b->setEnabled(false);
}

void KalvoraMainWindow::SetBusyState(int state) {
  if (state == busyState_) return;
  busyState_ = state;
  SetBusyCursor(state == 1);
}

void KalvoraMainWindow::ShowHint(int number) {
  if (!context_.Settings().Hinweise) return;
  hintLine_->ShowHint(number);
}

bool KalvoraMainWindow::HandleKey(QKeyEvent* event) {
  // Keys with Alt belong to the menu and the desktop, as system keys always did; without
  // this Alt+F8, which the menu names for the name forms, would show the name patrons.
  if (event->modifiers() & Qt::AltModifier) return false;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const KeyAction action = MapKey(KeyOf(*event), shift, ctrl);
  switch (action.kind) {
    case KeyAction::Kind::None:
      return false;
    case KeyAction::Kind::Command:
      Command(action.value);
      break;
    case KeyAction::Kind::SayingType:
      sheet_->SelectSayingType(action.value);
      break;
    case KeyAction::Kind::PageUp:
      dataBox_->PageUp();
      break;
    case KeyAction::Kind::PageDown:
      dataBox_->PageDown();
      break;
  }
  return true;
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

void KalvoraMainWindow::ShutDown() {
  shutDown_ = true;
  if (context_.Settings().ShareHinweis) Command(524);
  context_.settings->SaveAll();
  data_.CloseAll();
  CloseHelp();  // an open help window would otherwise keep the program running
}

void KalvoraMainWindow::EndWithoutRemarks() {
  if (shutDown_) return;
  shutDown_ = true;
  context_.settings->SaveAll();
  data_.CloseAll();
  CloseHelp();
}

void KalvoraMainWindow::closeEvent(QCloseEvent* event) {
  if (!shutDown_) ShutDown();
  event->accept();
}

void KalvoraMainWindow::UpdateTitle() {
  if (isMinimized()) {
    // The title of the icon: the program over the date; a window title is one line here.
    setWindowTitle("KALVORA " + ToQt(LongDateText(context_.values.currentDate, true)));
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
    WindowPosition& place = context_.Settings().Position(PositionSlot::Hauptfenster);
    place.x = static_cast<int16_t>(x());
    place.y = static_cast<int16_t>(y());
  }
  QMainWindow::moveEvent(event);
}

void KalvoraMainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  UpdateTitle();
  if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
    WindowPosition& place = context_.Settings().Position(PositionSlot::Hauptfenster);
    place.width = static_cast<int16_t>(width());
    place.height = static_cast<int16_t>(height());
  }
}

void KalvoraMainWindow::Relayout() {
  QWidget* client = centralWidget();
  const MainLayout l = ComputeMainLayout(client->width(), client->height(), context_.Settings().Hinweise);
  buttonBar_->setGeometry(l.buttonBar.x, l.buttonBar.y, l.buttonBar.width, l.buttonBar.height);
  dataBox_->Widget()->setGeometry(l.dataBox.x, l.dataBox.y, l.dataBox.width, l.dataBox.height);
  hintLine_->setGeometry(l.hintLine.x, l.hintLine.y, l.hintLine.width, l.hintLine.height);
  // The next category command reads and wraps the lines again for the new width.
  reloadPending_ = true;
}

bool KalvoraMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget()) {
    if (event->type() == QEvent::Resize) Relayout();
    if (event->type() == QEvent::MouseMove) ShowHint(0);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kalvora
