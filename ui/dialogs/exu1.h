// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// exu1: the exit window after the last level (Texiter1, reached as exiter1).
// The exit question after the last level: the same window as the exit
// confirmation, but "Нет" starts over at three rings and it blocks nothing.

#include "ui/dialogs/exu.h"

class Texiter1 : public Texiter {
  Q_OBJECT
 public:
  Texiter1();

  // "Нет": start over: three rings, a new board, close, and the level window.
  void BitBtn1Click() override;
  void yesClick() override;  // "Да": end the program

 protected:
  void FormClose() override;  // any accepted close: play goes on on the board
};
