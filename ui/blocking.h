// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Play is blocked while a window that blocks play is open (widgets::Window::
// SetBlocksPlay: the exit, level, victory and about windows): the main window and
// the control pad then take no input, yet keep their look. The flag is a plain
// boolean, not a count: whichever of them closes unblocks play, and play goes on on
// the board.

// Makes blocking play do the above; before the windows are created.
void InstallPlayBlocking();
