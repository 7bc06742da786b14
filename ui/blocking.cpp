// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/blocking.h"

#include "ui/main/MagUnit.h"
#include "ui/main/MainU.h"
#include "ui/widgets/window.h"
#include "ui/window_refs.h"

void InstallPlayBlocking() {
  widgets::Window::SetPlayGate([](bool blocked) {
    Form1->SetAcceptsInput(!blocked);
    // The pad is created last: a window may open before it exists.
    if (fmMag) fmMag->SetAcceptsInput(!blocked);
    // Play goes on where it is heard: on the board.
    if (!blocked) Form1->FocusBoard();
  });
}
