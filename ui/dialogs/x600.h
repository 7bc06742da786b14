// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// x600: the screen-too-small notice (Texiter2, reached as exiter2).
// The notice shown when the screen is too narrow for the game; its only button
// ends the program.

#include "ui/widgets/window.h"

namespace widgets {
class GlyphButton;
}

class Texiter2 : public widgets::Window {
  Q_OBJECT
 public:
  Texiter2();

  void Button1Click();  // "Выход": end the program

  widgets::GlyphButton* Button1 = nullptr;

 protected:
  // The system's close request is ignored: only "Выход" acts.
  void FormCloseQuery(bool& canClose) override { canClose = false; }
};
