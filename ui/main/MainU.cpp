// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// MainU: the main window (TForm1, reached as Form1).
#include "ui/main/MainU.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include "ui/art/art.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/exu.h"
#include "ui/dialogs/help.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/splash.h"
#include "ui/dialogs/win.h"
#include "ui/main/MagUnit.h"
#include "ui/main/announcements.h"
#include "ui/main/sound.h"
#include "ui/main/virtual_keys.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/menus.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/status_bar.h"
#include "ui/window_refs.h"

engine::GameState Game{};

namespace {

constexpr QSize kClientSize(618, 496);

}  // namespace

TForm1::TForm1()
    : widgets::Window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint) {
  setWindowTitle(kApplicationTitle);
  widgets::KeepOnTaskbar(this);  // the program's one taskbar entry
  setFont(classic::WindowFont());
  setFocusPolicy(Qt::StrongFocus);
  SetCentred(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setFocusPolicy(Qt::NoFocus);
  layout->setMenuBar(MainMenu1);
  client_ = new QWidget(this);
  client_->setFixedSize(kClientSize);
  layout->addWidget(client_);

  scene_ = new scene::BoardScene(client_);
  scene_->setGeometry(QRect(QPoint(0, 0), kClientSize));
  connect(scene_, &scene::BoardScene::padRequested, this, &TForm1::magnetClick);

  BuildToolStrip();
  BuildMenu();

  StatusBar1 = new widgets::StatusBar(client_, {70, 130, 300, 20});
  StatusBar1->setGeometry(0, 477, kClientSize.width(), 19);
  StatusBar1->setFont(classic::PixelFont("Tahoma", 11));
  StatusBar1->SetPanelText(0, kSoundOnText);
  StatusBar1->SetPanelText(2, kTaskText);
  StatusBar1->SetPanelText(3, "Telvorin");
  // The news of each move is a notification of the status bar, which screen readers
  // speak without first naming what kind of object it is: the words that matter
  // come at once.
  scene_->SetAnnouncer(new widgets::Announcer(StatusBar1));

  Timer3.setInterval(55);
  Timer3.setTimerType(Qt::PreciseTimer);
  connect(&Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

  FormCreate();
}

TForm1::~TForm1() {
  sound::ClosePlayers();
}

void TForm1::FormCreate() {
  engine::InitGameState(Game);
  renewClick();
  StatusBar1->SetPanelText(2, kTaskText);
  sound::OpenPlayers(Game.SoundOn);
  Timer1.start();
}

void TForm1::BuildToolStrip() {
  using widgets::SpeedButton;
  using Side = SpeedButton::GlyphSide;
  // Each button shows its command's caption and triggers it; the command runs the handler.
  const auto tool = [this](Action action, const char* caption, void (TForm1::*handler)(),
                           art::Glyph glyph, Side side, QRect place) {
    auto* command = new QAction(caption, this);
    commands_[static_cast<int>(action)] = command;
    connect(command, &QAction::triggered, this, handler);
    auto* button = new SpeedButton(client_, command->text(), glyph, side);
    button->setGeometry(place);
    button->Follow(command);
    connect(button, &SpeedButton::clicked, command, &QAction::trigger);
    return button;
  };
  SpeedButton1 = tool(Action::StepLeft, "Шаг влево", &TForm1::Nu6Click, art::Glyph::HandLeft,
                      Side::Left, {8, 2, 105, 20});
  SpeedButton2 = tool(Action::StepRight, "Шаг вправо", &TForm1::Nu7Click, art::Glyph::HandRight,
                      Side::Right, {112, 2, 105, 20});
  SpeedButton3 = tool(Action::MagnetOn, "Включить электромагнит", &TForm1::SpeedButton3Click,
                      art::Glyph::LampGreen, Side::Right, {224, 2, 193, 20});
  SpeedButton4 = tool(Action::MagnetOff, "Выключить электромагнит", &TForm1::SpeedButton4Click,
                      art::Glyph::LampRed, Side::Right, {416, 2, 193, 20});
  SpeedButton::MakeRadioPair(SpeedButton3, SpeedButton4);
  SpeedButton4->SetDown(true);
  // Tab reaches the board and then the tool strip; the board has the focus first.
  SetInitialFocus(scene_);
  QWidget* previous = scene_;
  for (SpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
    button->setFocusPolicy(Qt::TabFocus);
    setTabOrder(previous, button);
    previous = button;
  }
}

std::function<void()> TForm1::Gated(void (TForm1::*handler)()) {
  // A command of a blocked window does nothing, whichever way it was reached (the
  // menu, a shortcut, or a screen reader's action on the menu item).
  return [this, handler] {
    if (AcceptsInput()) (this->*handler)();
  };
}

void TForm1::BuildMenu() {
  QMenu* game = MainMenu1->addMenu("Игра");
  N1 = game->menuAction();
  N2 = game->addAction("Новая", this, Gated(&TForm1::N2Click));
  N2->setShortcut(QKeySequence(Qt::Key_F2));
  // F2 acts from every window of the program while the main window is enabled.
  N2->setShortcutContext(Qt::ApplicationShortcut);
  addAction(N2);
  game->addSeparator();
  N4 = game->addAction("Выход", this, Gated(&TForm1::N4Click));

  QMenu* options = MainMenu1->addMenu("Опции");
  N5 = options->menuAction();
  N56 = options->addAction("Уровень сложности", this, Gated(&TForm1::N56Click));
  options->addSeparator();
  QMenu* sound = options->addMenu("Звук");
  N10 = sound->menuAction();
  N12 = sound->addAction("Да", this, Gated(&TForm1::N12Click));
  N13 = sound->addAction("Нет", this, Gated(&TForm1::N13Click));
  auto* group = new QActionGroup(this);
  for (QAction* item : {N12, N13}) {
    item->setCheckable(true);
    group->addAction(item);
  }
  N12->setChecked(true);

  QMenu* help = MainMenu1->addMenu("Справка");
  N6 = help->menuAction();
  N7 = help->addAction("Правила игры", this, Gated(&TForm1::N7Click));
  help->addSeparator();
  N9 = help->addAction("О программе", this, Gated(&TForm1::N9Click));

  mmwn = MainMenu1->addAction("Окошко", this, Gated(&TForm1::mmwnClick));
  widgets::AssignAccessKeys(MainMenu1);
}

void TForm1::Nu6Click() {
  Step(StepDirection::Left);
}

void TForm1::Nu7Click() {
  Step(StepDirection::Right);
}

void TForm1::Step(StepDirection direction) {
  const auto report =
      direction == StepDirection::Left ? engine::StepLeft(Game) : engine::StepRight(Game);
  if (!report.moved) return;
  scene_->ShowStep(report);
  sound::PlayCue(sound::Cue::Move);
  FollowGameState();
  scene_->Announce(announcements::Step(report), LiftComing());
}

void TForm1::SpeedButton3Click() {
  const auto report = engine::SwitchMagnetOn(Game);
  if (report.event == engine::MagnetEvent::Unchanged) return;
  FollowGameState();
  scene_->ShowMagnetReport(report);
  if (report.event == engine::MagnetEvent::Lifted) sound::PlayCue(sound::Cue::Lift);
  scene_->Announce(announcements::Magnet(report));
}

void TForm1::SpeedButton4Click() {
  using engine::MagnetEvent;
  const auto report = engine::SwitchMagnetOff(Game);
  scene_->Announce(announcements::Magnet(report));
  FollowGameState();
  switch (report.event) {
    case MagnetEvent::SwitchedOff:
      scene_->ShowMagnetReport(report);
      break;
    case MagnetEvent::Placed:
      scene_->ShowMagnetReport(report);
      sound::PlayCue(sound::Cue::Put);
      if (report.solved) WinSteps();
      break;
    case MagnetEvent::Refused:
      ShowRefusal();
      break;
    default:
      break;
  }
}

void TForm1::ShowRefusal() {
  // The magnet keeps the ring and stays on: its panel already says so.
  sound::RefusalBeep();
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, kRefusalText, QMessageBox::Ok, this);
  box.exec();
  PutMagnetPairDown(true, true);
}

void TForm1::PutMagnetPairDown(bool on, bool padToo) {
  (on ? SpeedButton3 : SpeedButton4)->SetDown(true);
  if (padToo && fmMag) (on ? fmMag->SpeedButton3 : fmMag->SpeedButton4)->SetDown(true);
}

void TForm1::WinSteps() {
  StatusBar1->SetPanelText(2, kSolvedText);
  repaint();
  victory->ShowInFront();
}

void TForm1::renewClick() {
  engine::ResetBoard(Game);
  scene_->LayOutScene(Game);
  FollowGameState();
  PutMagnetPairDown(false, true);
  StatusBar1->SetPanelText(2, kTaskText);
  // Heard once a window that opens right after it (the level window) has closed.
  if (scene_->Announcer()) scene_->Announcer()->SayLasting(announcements::NewGame(Game));
}

void TForm1::N2Click() {
  renewClick();
}

void TForm1::N4Click() {
  TryClose();
}

void TForm1::N56Click() {
  levsel->ShowInFront();
}

void TForm1::N7Click() {
  helper->ShowInFront();
}

void TForm1::N9Click() {
  aboutbox->ShowInFront();
}

void TForm1::N12Click() {
  N12->setChecked(true);
  sound::SetSwitch(true);
  StatusBar1->SetPanelText(0, kSoundOnText);
}

void TForm1::N13Click() {
  N13->setChecked(true);
  sound::SetSwitch(false);
  StatusBar1->SetPanelText(0, kSoundOffText);
}

void TForm1::mmwnClick() {
  if (fmMag->isVisible()) {
    fmMag->hide();
  } else {
    fmMag->ShowInFront();
  }
}

void TForm1::magnetClick() {
  fmMag->ShowInFront();
}

void TForm1::FormKeyDown(int key) {
  switch (key) {
    case keys::kLeft:
      Nu6Click();
      break;
    case keys::kRight:
      Nu7Click();
      break;
    case keys::kSpace:
      if (Game.MagnetOn) {
        SpeedButton4Click();
      } else {
        SpeedButton3Click();
      }
      PutMagnetPairDown(Game.MagnetOn, false);
      break;
    default:
      break;
  }
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (const int key = keys::VirtualKey(event->key())) {
    FormKeyDown(key);
  } else {
    widgets::Window::keyPressEvent(event);
  }
}

void TForm1::FormCloseQuery(bool& canClose) {
  canClose = false;
  exiter->ShowInFront();
}

bool TForm1::LiftComing() {
  return engine::PickUpPossible(Game) && engine::TopLevel(Game, Game.MagnetPeg) != 0;
}

void TForm1::FocusBoard() {
  if (!isVisible()) return;
  scene_->setFocus(Qt::OtherFocusReason);
  activateWindow();
}

void TForm1::Timer3Timer() {
  const auto report = engine::PickUpTick(Game);
  if (report.event != engine::MagnetEvent::Lifted) return;
  scene_->ShowMagnetReport(report);
  sound::PlayCue(sound::Cue::Lift);
  scene_->Announce(announcements::Magnet(report));
  FollowGameState();
}

void TForm1::FollowGameState() {
  // Armed only when there is a ring to lift: a magnet on over an empty peg wakes
  // nothing until a step brings it over one, and the lift comes one tick later.
  if (!LiftComing()) {
    Timer3.stop();
  } else if (!Timer3.isActive()) {
    Timer3.start();
  }
  sound::ExpectVictory(engine::OneMoveFromSolved(Game));
  StatusBar1->SetPanelText(1, Game.MagnetOn ? kMagnetOnText : kMagnetOffText);
  Command(Action::StepLeft)->setEnabled(Game.MagnetPeg > 1);
  Command(Action::StepRight)->setEnabled(Game.MagnetPeg < engine::kPegCount);
}

void TForm1::Timer1Timer() {
  // The tick runs from the main window's creation; on Windows the toolkit may dispatch
  // it while the windows after this one are still being made. It comes again.
  if (!splashscreen) return;
  if (Game.SplashPending) {
    splashscreen->ShowInFront();
    Game.SplashPending = false;
  } else {
    Timer1.stop();
    // The splash went up at the first tick and normally has painted since: the
    // board's pictures are drawn now, while it shows, rather than before it.
    scene_->PreparePictures();
  }
}
