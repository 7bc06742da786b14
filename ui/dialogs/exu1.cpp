// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// exu1: the exit window after the last level (Texiter1, reached as exiter1).
#include "ui/dialogs/exu1.h"

#include "engine/progression.h"
#include "ui/dialogs/levselU.h"
#include "ui/main/MainU.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/window_refs.h"

Texiter1::Texiter1() {
  // It blocks nothing: the main window stays free beside it, and the window manager
  // must not pass the main window's activation on to it.
  widgets::KeepWithOwner(this, false);
  SetBlocksPlay(false);
}

void Texiter1::BitBtn1Click() {
  engine::AnswerCompletionNo(Game);
  Form1->renewClick();
  TryClose();
  levsel->ShowInFront();
}

void Texiter1::FormClose() {
  // It blocks nothing, so closing it unblocks nothing either, which is what hands the
  // board back after the other windows.
  Form1->FocusBoard();
}

void Texiter1::yesClick() {
  EndProgram();
}
