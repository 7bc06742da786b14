// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's ten windows, created afresh for each test, past the splash, with
// helpers that act as a player would: keys go where the focus is, clicks go to
// widgets under the pointer.

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <functional>
#include <ostream>

#include "tests/gui/expect_within.h"
#include "ui/main/MainU.h"

class QWidget;
class QAction;
class QMessageBox;

// Readable Qt strings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << text.toStdString();
}

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Starts a new board with `count` rings the way the level window does.
void NewBoard(int count);
// A key pressed and released in whichever widget has the focus, else the active window.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left click at a point of a widget.
void Click(QWidget* widget, QPoint at);
void Click(QWidget* widget);
// A point of the main window's client area, clicked on the scene.
void ClickScene(QPoint at);
// Triggers a menu command as the menu does; a disabled window's menu cannot be reached.
void Menu(QAction* action);
// Runs `open`, which shows a message box, answers the box and returns its caption
// and text ("caption|text"); fails instead of hanging.
QString AnswerMessageBox(const std::function<void()>& open);
void ActivateAndWait(QWidget* window);
// With the keys: ring 3 put on peg 2 and ring 2 carried over it, so that the next
// drop is refused.
void HoldRingTwoOverRingThree();
// With the keys, on a new one-ring board: the ring carried to the right peg and put
// down, which solves the puzzle.
void SolveOneRing();

// Step buttons of the main window and the pad agree with the magnet's peg.
::testing::AssertionResult StepButtonsAgree();
// Every ring picture where the model puts it; rings out of play hidden.
::testing::AssertionResult ScenePicturesAgree();
