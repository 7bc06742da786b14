#pragma once
// The main window: the board, the tool strip, the menu, the status bar and the
// keyboard. Every input makes one engine call and then updates the scene, the
// sound, the buttons of both windows and the status texts.

#include <QTimer>
#include <functional>
#include <memory>

#include "game_state.h"
#include "media_player.h"
#include "scene.h"
#include "window.h"

class QAction;
class QMenuBar;
class QPushButton;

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
  void Nu6Click();
  void Nu7Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void renewClick();
  void N2Click();
  void N4Click();
  void N56Click();
  void N7Click();
  void N9Click();
  void N12Click();
  void N13Click();
  void mmwnClick();
  void magnetClick();
  void FormKeyDown(int key);
  void Timer3Timer();
  void Timer1Timer();

  // Controls other windows and tests reach.
  scene::BoardScene* Scene() const { return scene_; }
  widgets::SpeedButton* SpeedButton1 = nullptr;
  widgets::SpeedButton* SpeedButton2 = nullptr;
  widgets::SpeedButton* SpeedButton3 = nullptr;
  widgets::SpeedButton* SpeedButton4 = nullptr;
  widgets::StatusBar* StatusBar1 = nullptr;
  QPushButton* renew = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QAction *N1, *N2, *N4, *N5, *N56, *N10, *N12, *N13, *N6, *N7, *N9, *mmwn;
  QTimer Timer3;
  QTimer Timer1;
  media::MediaPlayer movplay{"Snd\\MOVE.WAV"};
  media::MediaPlayer dingplay{"Snd\\q2.wav"};
  media::MediaPlayer putplayer{"Snd\\q1.wav"};

  static constexpr const char* kTaskText = "Переместите все кольца с левого стержня на правый";
  static constexpr const char* kSolvedText = "Задача решена !";
  static constexpr const char* kMagnetOnText = "Электромагнит - вкл";
  static constexpr const char* kMagnetOffText = "Электромагнит - выкл";
  static constexpr const char* kSoundOnText = "Звук - вкл";
  static constexpr const char* kSoundOffText = "Звук - выкл";
  static constexpr const char* kRefusalText = "Класть большее кольцо на меньшее нельзя";

 protected:
  void FormCloseQuery(bool& canClose) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void BuildMenu();
  void BuildToolStrip();
  std::function<void()> Gated(void (TForm1::*handler)());
  // The step buttons of the pad follow the main window's after every step.
  void CopyStepButtonsToPad();
  void WinSteps();
  void ShowRefusal();

  QWidget* client_ = nullptr;
  scene::BoardScene* scene_ = nullptr;
};
