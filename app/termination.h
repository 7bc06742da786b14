// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A request from the system to end the program ends it the same way as the exit
// answers: the event loop stops and the windows are destroyed in order. On Unix
// SIGTERM and SIGINT; on Windows Ctrl+C, Ctrl+Break and a closed console, and the
// end of the session (WM_ENDSESSION).

class QObject;

void EndProgramOnTermination(QObject* owner);

// A message written to a closed pipe (stderr piped into a program that has ended)
// is lost rather than ending the game. First thing in main: Qt may write early.
void SurviveClosedPipes();
