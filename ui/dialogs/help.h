// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// help: the rules window (Thelper, reached as helper).
// The rules of the game, in a window that stays open beside play.

#include "ui/widgets/window.h"

class QPlainTextEdit;

class Thelper : public widgets::Window {
  Q_OBJECT
 public:
  Thelper();

  QPlainTextEdit* Memo1 = nullptr;

  // The text, line by line, exactly as shown (each line centred).
  static const QStringList& RulesLines();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
