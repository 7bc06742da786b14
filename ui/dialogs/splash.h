// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// splash: the splash screen (Tsplashscreen, reached as splashscreen).
// The splash screen: a borderless picture that waits for a click or a key and then
// gives way to the main window. On a screen narrower than 800 pixels it turns grey
// and hands over to the notice that ends the program.

#include <QTimer>

#include "ui/widgets/window.h"

namespace widgets {
class PictureBox;
class SpeedButton;
}  // namespace widgets

class Tsplashscreen : public widgets::Window {
  Q_OBJECT
 public:
  // Screens narrower than this cannot hold the game.
  static constexpr int kMinimumScreenWidth = 800;
  static bool ScreenWideEnough(int width) { return width >= kMinimumScreenWidth; }

  Tsplashscreen();

  // What a screen reader hears of the splash: how to go on.
  static constexpr const char* kHowToGoOn = "Нажмите любую клавишу";

  void FormClick();    // click on the picture or the corner button: go on
  void FormKeyUp();    // a key released: the same as a click
  void Timer1Timer();  // five seconds after creation: show the corner button

  bool ScreenOk = true;
  widgets::PictureBox* Image1 = nullptr;  // colour, in front at first
  widgets::PictureBox* Image2 = nullptr;  // grey
  widgets::SpeedButton* SpeedButton1 = nullptr;
  QTimer Timer1;  // shows the corner button once

 protected:
  void FormCreate();
  // The window manager's close (Alt+F4) goes on as a click does: the splash itself
  // never closes into nothing.
  void FormCloseQuery(bool& canClose) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void GiveBackPictures();

  // A held key repeats as release-and-press pairs on some X servers, not always
  // marked as repeats; a release counts once no press of the same key follows it.
  static constexpr int kRepeatWindowMs = 50;
  QTimer keyUpPending_;
  quint32 releasedKey_ = 0;
};
