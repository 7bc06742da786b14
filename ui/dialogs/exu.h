// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// exu: the exit confirmation window (Texiter, reached as exiter).
// The exit confirmation: "Нет" resumes the game exactly where it stood, "Да" ends
// the program.

#include <QLabel>

#include "ui/widgets/window.h"

namespace widgets {
class GlyphButton;
}

class Texiter : public widgets::Window {
  Q_OBJECT
 public:
  Texiter();

  // "Нет" (cancel, Esc): close; play resumes exactly where it stood.
  virtual void BitBtn1Click();
  virtual void yesClick();  // "Да" (default): end the program

  QLabel* Label1 = nullptr;
  widgets::GlyphButton* BitBtn1 = nullptr;
  widgets::GlyphButton* yes = nullptr;
};
