// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/blocking.h"

#include "ui/main/MagUnit.h"
#include "ui/main/MainU.h"
#include "ui/window_refs.h"

namespace {

void SetPlayAcceptsInput(bool accepts) {
  Form1->SetAcceptsInput(accepts);
  // The pad is created last: the main window's first reset runs before it exists.
  if (fmMag) fmMag->SetAcceptsInput(accepts);
}

}  // namespace

void BlockPlay() {
  SetPlayAcceptsInput(false);
}

void UnblockPlay() {
  SetPlayAcceptsInput(true);
  // Play goes on where it is heard: on the board.
  Form1->FocusBoard();
}
