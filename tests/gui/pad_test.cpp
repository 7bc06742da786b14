// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The control pad: where it appears, and that it only forwards to the main window.
#include <QApplication>
#include <QTest>

#include "tests/gui/game_fixture.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_refs.h"

class PadTest : public GameFixture {
 protected:
  static QPoint MainCorner() { return Form1->frameGeometry().bottomRight(); }
};

TEST_F(PadTest, StartsHiddenWithTheStartingButtonStates) {
  EXPECT_FALSE(fmMag->isVisible());
  EXPECT_FALSE(fmMag->SpeedButton1->isEnabled());
  EXPECT_TRUE(fmMag->SpeedButton2->isEnabled());
  EXPECT_TRUE(fmMag->SpeedButton4->Down());
  EXPECT_FALSE(fmMag->SpeedButton3->Down());
  EXPECT_EQ(fmMag->size(), QSize(120, 101));
  EXPECT_TRUE(fmMag->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(PadTest, ShowsAtTheMainWindowsCornerEachTimeItOpens) {
  Form1->mmwnClick();
  ASSERT_TRUE(fmMag->isVisible());
  // Placed again once the platform has framed it.
  EXPECT_WITHIN(fmMag->frameGeometry().bottomRight() == MainCorner(), 1000);

  fmMag->move(fmMag->pos() - QPoint(150, 90));  // dragged away
  const QPoint dragged = fmMag->pos();
  ClickScene({300, 100});  // only brings it to the front
  EXPECT_EQ(fmMag->pos(), dragged);

  Form1->mmwnClick();
  EXPECT_FALSE(fmMag->isVisible());
  Form1->mmwnClick();
  EXPECT_WITHIN(fmMag->frameGeometry().bottomRight() == MainCorner(), 1000);
}

TEST_F(PadTest, ClosedByItsCloseBoxItComesBackMatchingTheMainWindow) {
  Form1->mmwnClick();
  fmMag->close();
  EXPECT_FALSE(fmMag->isVisible());
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  ClickScene({300, 100});
  EXPECT_TRUE(fmMag->isVisible());
  EXPECT_WITHIN(fmMag->frameGeometry().bottomRight() == MainCorner(), 1000);
  EXPECT_TRUE(StepButtonsAgree());
}

TEST_F(PadTest, ButtonsAndKeysForwardToTheMainWindow) {
  Form1->mmwnClick();
  ActivateAndWait(fmMag);
  Click(fmMag->SpeedButton2);
  EXPECT_EQ(Game.MagnetPeg, 2);
  EXPECT_TRUE(StepButtonsAgree());
  Key(Qt::Key_Right);
  EXPECT_EQ(Game.MagnetPeg, 3);
  EXPECT_FALSE(fmMag->SpeedButton2->isEnabled());
  EXPECT_TRUE(StepButtonsAgree());
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  EXPECT_EQ(Game.MagnetPeg, 1);
  EXPECT_TRUE(StepButtonsAgree());

  // Space in the pad moves the main window's pair, not its own.
  Key(Qt::Key_Space);
  EXPECT_EQ(Game.HeldRing, 3);
  EXPECT_TRUE(Form1->SpeedButton3->Down());
  EXPECT_TRUE(fmMag->SpeedButton4->Down());

  // A click on the pad's on-button while the magnet is on: it goes down, nothing else.
  Click(fmMag->SpeedButton3);
  EXPECT_TRUE(fmMag->SpeedButton3->Down());
  EXPECT_EQ(Game.HeldRing, 3);

  // Invoking the main window's button from the pad moves neither main-window button.
  Form1->SpeedButton4->SetDown(true);
  Click(fmMag->SpeedButton4);  // switches the magnet off: ring 3 back on peg 1
  EXPECT_FALSE(Game.MagnetOn);
  EXPECT_TRUE(Form1->SpeedButton4->Down());
  Click(fmMag->SpeedButton3);
  EXPECT_TRUE(Game.MagnetOn);
  EXPECT_TRUE(Form1->SpeedButton4->Down()) << "the main window's pair must not move";
}

TEST_F(PadTest, SpeedButtonRadioPairRules) {
  widgets::SpeedButton* on = Form1->SpeedButton3;
  widgets::SpeedButton* off = Form1->SpeedButton4;
  int handled = 0;
  QObject::connect(on, &widgets::SpeedButton::clicked, [&] {
    ++handled;
    EXPECT_TRUE(on->Down()) << "down before the handler runs";
  });
  Click(on);
  EXPECT_EQ(handled, 1);
  EXPECT_FALSE(off->Down());
  Click(on);  // already down: unchanged, handler still runs
  EXPECT_EQ(handled, 2);
  EXPECT_TRUE(on->Down());
  on->Click();  // from code: the handler only
  EXPECT_EQ(handled, 3);
  off->SetDown(true);
  EXPECT_FALSE(on->Down());
  on->SetDown(false);  // a pair goes up only by its partner going down
  EXPECT_TRUE(off->Down());
  // A press released outside the button is no click.
  QTest::mousePress(on, Qt::LeftButton, {}, {5, 5});
  QTest::mouseRelease(on, Qt::LeftButton, {}, {500, 5});
  EXPECT_EQ(handled, 3);
  EXPECT_TRUE(off->Down());
}
