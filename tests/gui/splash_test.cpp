// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up hand-over to the splash and the way past it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/gui/expect_within.h"
#include "ui/dialogs/splash.h"
#include "ui/dialogs/x600.h"
#include "ui/main/MainU.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_refs.h"

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateWindows(); }
  void TearDown() override { DestroyWindows(); }
};

// The main window is never mapped before the splash goes: a window shown and hidden
// again a millisecond later races the window manager.
TEST_F(SplashTest, TheFirstTickPutsTheSplashInFrontAndTheMainWindowNeverShows) {
  EXPECT_TRUE(splashscreen->isVisible());
  EXPECT_TRUE(Game.SplashPending);
  EXPECT_WITHIN(!Game.SplashPending, 1000);
  EXPECT_TRUE(splashscreen->isVisible());
  EXPECT_WITHIN(!Form1->Timer1.isActive(), 1000);  // the next tick stops it
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_TRUE(Form1->windowHandle() == nullptr || !Form1->windowHandle()->isVisible());
  splashscreen->FormClick();
  EXPECT_TRUE(Form1->isVisible());
}

TEST_F(SplashTest, DismissedBeforeTheFirstTickTheMainWindowStays) {
  splashscreen->FormClick();
  EXPECT_FALSE(Game.SplashPending);
  EXPECT_FALSE(splashscreen->isVisible());
  EXPECT_WITHIN(!Form1->Timer1.isActive(), 1000);
  EXPECT_TRUE(Form1->isVisible());
}

TEST_F(SplashTest, AKeyReleaseGoesOnAPressAloneDoesNot) {
  EXPECT_WITHIN(!Form1->isVisible(), 1000);
  QTest::keyPress(splashscreen, Qt::Key_A);
  QTest::qWait(200);
  EXPECT_TRUE(splashscreen->isVisible());
  QTest::keyRelease(splashscreen, Qt::Key_A);
  EXPECT_WITHIN(!splashscreen->isVisible(), 1000);
  EXPECT_TRUE(Form1->isVisible());
}

// A held key on an X server without detectable repeats: release and press in pairs,
// none marked as a repeat, and the real release only at the end.
TEST_F(SplashTest, AHeldKeyGoesOnOnlyWhenReleased) {
  EXPECT_WITHIN(!Form1->isVisible(), 1000);
  QTest::keyPress(splashscreen, Qt::Key_A);
  for (int repeat = 0; repeat < 10; ++repeat) {
    QTest::qWait(40);
    QTest::keyRelease(splashscreen, Qt::Key_A);
    QTest::keyPress(splashscreen, Qt::Key_A);
  }
  QTest::qWait(300);
  EXPECT_TRUE(splashscreen->isVisible());
  QTest::keyRelease(splashscreen, Qt::Key_A);
  EXPECT_WITHIN(!splashscreen->isVisible(), 1000);
  EXPECT_TRUE(Form1->isVisible());
}

TEST_F(SplashTest, AClickOnThePictureGoesOn) {
  EXPECT_WITHIN(!Form1->isVisible(), 1000);
  QTest::mouseClick(splashscreen, Qt::LeftButton, {}, {285, 200});
  EXPECT_FALSE(splashscreen->isVisible());
  EXPECT_TRUE(Form1->isVisible());
  // Not shown again: its window is given back, not only hidden.
  EXPECT_EQ(splashscreen->windowHandle(), nullptr);
}

TEST_F(SplashTest, TheCornerButtonAppearsAfterFiveSecondsAndGoesOn) {
  DestroyWindows();
  Form1 = new TForm1();
  QElapsedTimer sinceCreation;
  sinceCreation.start();
  splashscreen = new Tsplashscreen();
  EXPECT_TRUE(splashscreen->SpeedButton1->isHidden());
  QTest::qWait(4900);
  EXPECT_TRUE(splashscreen->SpeedButton1->isHidden());
  // Watched closely from here: the button is due at 5000 ms, not a few per cent either side.
  while (splashscreen->SpeedButton1->isHidden() && sinceCreation.elapsed() < 6000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  const qint64 shownAfter = sinceCreation.elapsed();
  // A coarse timer may fire up to 5 % early; a precise one never early, and late only
  // by what a busy machine (a CI run beside other work) takes to get round to it.
  EXPECT_EQ(splashscreen->Timer1.timerType(), Qt::PreciseTimer);
  EXPECT_GE(shownAfter, 5000);
  EXPECT_LE(shownAfter, 5000 + 250);
  EXPECT_TRUE(splashscreen->isVisible()) << "waiting never times out";
  EXPECT_FALSE(splashscreen->Timer1.isActive());
  QTest::mouseClick(splashscreen->SpeedButton1, Qt::LeftButton);
  EXPECT_FALSE(splashscreen->isVisible());
  EXPECT_TRUE(Form1->isVisible());
}

TEST_F(SplashTest, ANarrowScreenTurnsGreyAndShowsTheNotice) {
  EXPECT_WITHIN(!Form1->isVisible(), 1000);
  splashscreen->ScreenOk = false;  // as measured on a screen under 800 pixels
  splashscreen->FormClick();
  EXPECT_TRUE(splashscreen->isVisible());
  EXPECT_FALSE(splashscreen->AcceptsInput());
  EXPECT_TRUE(exiter2->isVisible());
  EXPECT_EQ(exiter2->windowTitle(), "Аварийный ыход из программы");
  // The grey picture now lies in front.
  const QImage shot = splashscreen->grab().toImage();
  const QColor centre = shot.pixelColor(285, 200);
  EXPECT_TRUE(centre.red() == centre.green() && centre.green() == centre.blue());
  // Further clicks do nothing; the notice ignores the system's close request.
  QTest::mouseClick(splashscreen, Qt::LeftButton, {}, {285, 200});
  EXPECT_FALSE(Form1->isVisible());
  exiter2->close();
  EXPECT_TRUE(exiter2->isVisible());
}

// The splash has no close of its own: the window manager's (Alt+F4) goes on as a key
// does, and on a narrow screen a further one leaves the grey splash and its notice.
TEST_F(SplashTest, TheSystemsCloseGoesOnAsAKeyDoes) {
  EXPECT_WITHIN(!Form1->isVisible(), 1000);
  splashscreen->close();
  EXPECT_WITHIN(Form1->isVisible(), 1000);
  EXPECT_FALSE(splashscreen->isVisible());
}

TEST_F(SplashTest, OnANarrowScreenTheSystemsCloseShowsTheNoticeAndNothingMore) {
  EXPECT_WITHIN(!Form1->isVisible(), 1000);
  splashscreen->ScreenOk = false;
  splashscreen->close();
  EXPECT_WITHIN(exiter2->isVisible(), 1000);
  EXPECT_FALSE(splashscreen->AcceptsInput());
  splashscreen->close();
  QTest::qWait(50);
  EXPECT_TRUE(splashscreen->isVisible());
  EXPECT_TRUE(exiter2->isVisible());
  EXPECT_FALSE(Form1->isVisible());
}

// A click on the grey splash activates it: the notice takes the activation over, and
// Enter, sent where the keyboard is, ends the program.
TEST_F(SplashTest, ActivatingTheGreySplashHandsTheKeyboardToTheNotice) {
  EXPECT_WITHIN(!Form1->isVisible(), 1000);
  splashscreen->ScreenOk = false;
  splashscreen->FormClick();
  splashscreen->activateWindow();
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QApplication::setActiveWindow(splashscreen);  // as the window system does on a click
  QT_WARNING_POP
  EXPECT_WITHIN(QApplication::activeWindow() == exiter2, 1000);
  int exitCode = -1;
  QTimer::singleShot(0, [] {
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(),
        Qt::Key_Return);
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(3000);
  exitCode = QCoreApplication::exec();
  EXPECT_EQ(exitCode, 0);
}

TEST(ScreenCheck, OnlyTheWidthCountsFromEightHundredPixels) {
  EXPECT_FALSE(Tsplashscreen::ScreenWideEnough(799));
  EXPECT_TRUE(Tsplashscreen::ScreenWideEnough(800));
  EXPECT_TRUE(Tsplashscreen::ScreenWideEnough(1920));
}
