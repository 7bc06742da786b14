// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// MagUnit: the control pad (TfmMag, reached as fmMag).
// The control pad: a small always-on-top window with the four actions of the tool
// strip as glyph buttons. It has no logic of its own and forwards everything to the
// main window.

#include <QTimer>

#include "ui/widgets/window.h"

namespace widgets {
class SpeedButton;
}

class TfmMag : public widgets::Window {
  Q_OBJECT
 public:
  TfmMag();

  void SpeedButton1Click();   // step left, as the main window's
  void SpeedButton2Click();   // step right
  void SpeedButton3Click();   // magnet on
  void SpeedButton4Click();   // magnet off
  void FormKeyDown(int key);  // Left, Right, Space as in the main window

  widgets::SpeedButton* SpeedButton1 = nullptr;
  widgets::SpeedButton* SpeedButton2 = nullptr;
  widgets::SpeedButton* SpeedButton3 = nullptr;
  widgets::SpeedButton* SpeedButton4 = nullptr;

 protected:
  void FormShow() override;  // placed at the main window's bottom-right corner
  void keyPressEvent(QKeyEvent* event) override;
  void WindowSystemTold() override;

 private:
  void PlaceAtMainWindowCorner();

  // The window manager frames the pad only after it is mapped: until then its outer
  // size is not known, and the pad is placed again once the manager tells it, or
  // after a second where no frame is told.
  bool placing_ = false;
  QTimer framedAtLatest_;
};
