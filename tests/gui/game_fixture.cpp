// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/gui/game_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "ui/dialogs/splash.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_refs.h"

void GameFixture::SetUp() {
  CreateWindows();
  // Past the splash: the hand-over tick, then a click on the picture.
  Form1->Timer1Timer();
  splashscreen->FormClick();
  ActivateAndWait(Form1);
}

void GameFixture::TearDown() {
  DestroyWindows();
  QApplication::processEvents();
}

void NewBoard(int count) {
  Game.RingCount = static_cast<std::uint8_t>(count);
  Form1->renewClick();
}

void ActivateAndWait(QWidget* window) {
  window->raise();
  window->activateWindow();
  // The offscreen platform the tests run on does not activate a window on request
  // (Qt 6.4 and 6.8 alike), so the test does it with the call Qt deprecates from 6.5
  // on: kept here only, where nothing replaces it.
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QApplication::setActiveWindow(window);
  QT_WARNING_POP
  QApplication::processEvents();
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  ASSERT_NE(target, nullptr) << "no window has the keyboard";
  QTest::keyClick(target, key, modifiers);
}

void Click(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void Click(QWidget* widget) {
  Click(widget, widget->rect().center());
}

void ClickScene(QPoint at) {
  Click(Form1->Scene(), at);
}

void Menu(QAction* action) {
  // A menu of a disabled window cannot be reached; its command never runs.
  if (widgets::Window::BlocksInput(action)) return;
  action->trigger();
}

QString AnswerMessageBox(const std::function<void()>& open) {
  QString seen;
  bool answered = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = box->windowTitle() + "|" + box->text();
      answered = true;
      box->accept();
    }
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (auto* modal = QApplication::activeModalWidget()) modal->close();
    ADD_FAILURE() << "the message box did not close in time";
  });
  poll.start();
  watchdog.start(5000);
  open();
  poll.stop();
  watchdog.stop();
  return answered ? seen : QString();
}

void HoldRingTwoOverRingThree() {
  for (Qt::Key k :
       {Qt::Key_Space, Qt::Key_Right, Qt::Key_Space, Qt::Key_Left, Qt::Key_Space, Qt::Key_Right}) {
    Key(k);
  }
  ASSERT_EQ(Game.HeldRing, 2);
  ASSERT_EQ(Game.MagnetPeg, 2);
}

void SolveOneRing() {
  NewBoard(1);
  for (Qt::Key k : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}) Key(k);
}

::testing::AssertionResult StepButtonsAgree() {
  const bool left = Game.MagnetPeg != 1;
  const bool right = Game.MagnetPeg != 3;
  if (Form1->SpeedButton1->isEnabled() != left || Form1->SpeedButton2->isEnabled() != right) {
    return ::testing::AssertionFailure()
           << "main window step buttons disagree with peg " << int(Game.MagnetPeg);
  }
  if (fmMag->SpeedButton1->isEnabled() != left || fmMag->SpeedButton2->isEnabled() != right) {
    return ::testing::AssertionFailure()
           << "pad step buttons disagree with peg " << int(Game.MagnetPeg);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScenePicturesAgree() {
  const auto* s = Form1->Scene();
  if (s->MagnetPos() != QPoint(scene::MagnetLeft(Game.MagnetPeg), scene::MagnetTop)) {
    return ::testing::AssertionFailure() << "magnet at " << s->MagnetPos().x();
  }
  for (int k = 1; k <= 10; ++k) {
    if (k > Game.RingCount && Game.RingCount <= 10) {
      if (s->RingVisible(k)) return ::testing::AssertionFailure() << "ring " << k << " shown";
      continue;
    }
    if (!s->RingVisible(k)) return ::testing::AssertionFailure() << "ring " << k << " hidden";
    QPoint want;
    if (Game.HeldRing == k) {
      want = scene::RingLiftedPos(k, Game.MagnetPeg);
    } else {
      for (int peg = 1; peg <= 3; ++peg) {
        for (int level = 1; level <= 10; ++level) {
          if (engine::Cell(Game, peg, level) == k) want = scene::RingRestingPos(k, peg, level);
        }
      }
    }
    if (s->RingPos(k) != want) {
      return ::testing::AssertionFailure()
             << "ring " << k << " at " << s->RingPos(k).x() << "," << s->RingPos(k).y()
             << " instead of " << want.x() << "," << want.y();
    }
  }
  return ::testing::AssertionSuccess();
}
