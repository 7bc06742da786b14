// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// about: the about box (Taboutbox, reached as aboutbox).
// The about box: the product's name, a greeting and a few words about the game.
// It blocks play until it is closed.

#include "ui/widgets/window.h"

namespace widgets {
class GlyphButton;
}

class Taboutbox : public widgets::Window {
  Q_OBJECT
 public:
  Taboutbox();

  void Button1Click();  // "Играть": close and go back to the game

  widgets::GlyphButton* Button1 = nullptr;  // built with the rest when first shown

 protected:
  void FormShow() override;                      // builds the contents at the first showing
  void FormCloseQuery(bool& canClose) override;  // the main window to the front

 private:
  void BuildContents();
};
