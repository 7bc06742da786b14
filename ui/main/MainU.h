// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// MainU: the main window (TForm1, reached as Form1).
// The main window: the board, the tool strip, the menu, the status bar and the
// keyboard. Every input makes one engine call and then updates the scene, the
// sound, the buttons of both windows and the status texts.

#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "engine/game_state.h"
#include "ui/main/scene.h"
#include "ui/widgets/window.h"

class QAction;
class QMenuBar;

namespace widgets {
class SpeedButton;
class StatusBar;
}  // namespace widgets

// The one game of the run.
extern engine::GameState Game;

class TForm1 : public widgets::Window {
  Q_OBJECT
 public:
  TForm1();
  ~TForm1() override;

  // Handlers.
  void Nu6Click();            // step left
  void Nu7Click();            // step right
  void SpeedButton3Click();   // magnet on
  void SpeedButton4Click();   // magnet off
  void renewClick();          // whole reset: a new board with the current ring count
  void N2Click();             // menu Игра > Новая (F2): new game
  void N4Click();             // menu Игра > Выход: the close request
  void N56Click();            // menu Опции > Уровень сложности: level window
  void N7Click();             // menu Справка > Правила игры: rules window
  void N9Click();             // menu Справка > О программе: about box
  void N12Click();            // menu Опции > Звук > Да: sound on
  void N13Click();            // menu Опции > Звук > Нет: sound off
  void mmwnClick();           // menu bar command Окошко: show or hide the pad
  void magnetClick();         // click on the board: show the pad
  void FormKeyDown(int key);  // Left, Right, Space
  void Timer3Timer();         // 55 ms pick-up tick: a switched-on magnet lifts a ring it reaches
  void Timer1Timer();         // 1 ms hand-over to the splash at start
  // Gives the keyboard focus back to the board, the window in front.
  void FocusBoard();
  // After every change of the game, the controls that follow it: the magnet's status
  // panel; the step commands (and so the step buttons of both windows), enabled where
  // a step can go; the pick-up tick, running only while a lift is coming (otherwise
  // the program would wake for nothing); and the victory music, readied while a win is
  // one move away. The magnet pairs are not among them: their down states follow the
  // path that led to a state (a click puts its own window's button down), not the
  // state itself.
  void FollowGameState();

  // The four actions of the tool strip, which the pad offers too: a button of either
  // window follows its action's enabled state, and the main window's buttons trigger
  // it, which runs the handler.
  enum class Action { StepLeft, StepRight, MagnetOn, MagnetOff };
  QAction* Command(Action action) const { return commands_[static_cast<int>(action)]; }

  // Controls other windows and tests reach.
  scene::BoardScene* Scene() const { return scene_; }
  widgets::SpeedButton* SpeedButton1 = nullptr;
  widgets::SpeedButton* SpeedButton2 = nullptr;
  widgets::SpeedButton* SpeedButton3 = nullptr;
  widgets::SpeedButton* SpeedButton4 = nullptr;
  widgets::StatusBar* StatusBar1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  // Menu items: N1 Игра (N2 Новая, N4 Выход), N5 Опции (N56 Уровень сложности, N10 Звук
  // with N12 Да and N13 Нет), N6 Справка (N7 Правила игры, N9 О программе), mmwn Окошко.
  QAction *N1, *N2, *N4, *N5, *N56, *N10, *N12, *N13, *N6, *N7, *N9, *mmwn;
  QTimer Timer3;  // 55 ms pick-up tick, running while a lift is coming
  QTimer Timer1;  // 1 ms, once: hands over to the splash

  static constexpr const char* kTaskText = "Переместите все кольца с левого стержня на правый";
  static constexpr const char* kSolvedText = "Задача решена !";
  static constexpr const char* kMagnetOnText = "Электромагнит - вкл";
  static constexpr const char* kMagnetOffText = "Электромагнит - выкл";
  static constexpr const char* kSoundOnText = "Звук - вкл";
  static constexpr const char* kSoundOffText = "Звук - выкл";
  static constexpr const char* kRefusalText = "Класть большее кольцо на меньшее нельзя";

 protected:
  void FormCloseQuery(
      bool& canClose) override;  // every close request: refused, exit window instead
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void BuildMenu();
  void BuildToolStrip();
  std::function<void()> Gated(void (TForm1::*handler)());
  enum class StepDirection { Left, Right };
  void Step(StepDirection direction);  // the body of Nu6Click and Nu7Click
  // Puts the magnet-on button (on) or the magnet-off button down in the main window's
  // pair, and in the pad's too when asked (padToo).
  void PutMagnetPairDown(bool on, bool padToo);
  void WinSteps();
  void ShowRefusal();
  // A switched-on, empty magnet now over a ring lifts it at the next pick-up tick.
  static bool LiftComing();

  std::array<QAction*, 4> commands_{};
  QWidget* client_ = nullptr;
  scene::BoardScene* scene_ = nullptr;
};
