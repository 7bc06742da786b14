// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Play is blocked while one of the blocking windows is open (the exit window, the
// level window, the victory window, the about box): the main window and the control
// pad then take no input, yet keep their look. The two flags are plain booleans, not
// a count: whichever window closes unblocks both, whatever else is still open. A
// window unblocks before it hides. So a second call in a row is harmless, and
// several places call on purpose for one window:
//
//   window     blocked by                              unblocked by
//   exiter     the main window's close request,        its FormClose (any accepted close);
//              before showing it                       "Нет" once more after the close
//   levsel     its show handler and every showing of   "OK" with an accepted count and
//              the count again (a refused count, the   "Отмена", each before it closes;
//              arrows); before that "Уровень           its close query, on every close
//              сложности" (N56Click)
//   victory    the solving drop, after "Задача         its close query, which both answers
//              решена !" and a repaint, before         run, since each closes it first
//              showing it (WinSteps)
//   aboutbox   "О программе" (N9Click)                 its close query, which also brings
//                                                      the main window to the front
//   exiter1    nothing: it opens after the victory     its FormClose, inherited from exiter
//              window has unblocked
//
// The rules window and the pad never block; the splash and the screen-size notice
// stand outside this rule (the main window is hidden while they show).

void BlockPlay();    // the main window and the pad stop taking input
void UnblockPlay();  // both take input again
