// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows that block play: the main window and the pad ignore the player while one
// is open, and whichever closes gives both back.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/gui/game_fixture.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/exu.h"
#include "ui/dialogs/exu1.h"
#include "ui/dialogs/help.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/win.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_refs.h"

class BlockingTest : public GameFixture {};

TEST_F(BlockingTest, ClosingTheMainWindowAsksAndNoResumesTheSameGame) {
  Key(Qt::Key_Space);
  Key(Qt::Key_Right);
  const engine::GameState before = Game;
  Form1->close();  // the title bar's close box, Alt+F4 or the taskbar
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_TRUE(exiter->isVisible());
  EXPECT_FALSE(Form1->AcceptsInput());
  EXPECT_FALSE(fmMag->AcceptsInput());
  EXPECT_EQ(exiter->focusWidget(), exiter->BitBtn1);

  ActivateAndWait(exiter);
  Key(Qt::Key_Return);  // the focus is on "Нет"
  EXPECT_FALSE(exiter->isVisible());
  EXPECT_TRUE(Form1->AcceptsInput());
  EXPECT_TRUE(fmMag->AcceptsInput());
  EXPECT_EQ(Game.MagnetPeg, before.MagnetPeg);
  EXPECT_EQ(Game.HeldRing, before.HeldRing);
  EXPECT_EQ(Game.MagnetOn, before.MagnetOn);
  EXPECT_EQ(Game.Board, before.Board);
}

TEST_F(BlockingTest, EveryRouteOutOfTheExitWindowButYesResumes) {
  struct Route {
    const char* name;
    std::function<void()> answer;
  };
  const Route routes[] = {
      {"Нет clicked", [] { Click(exiter->BitBtn1); }},
      {"Esc", [] { Key(Qt::Key_Escape); }},
      {"Space on Нет", [] { Key(Qt::Key_Space); }},
      {"system close", [] { exiter->close(); }},
  };
  for (const Route& r : routes) {
    Menu(Form1->N4);  // "Выход"
    ASSERT_TRUE(exiter->isVisible()) << r.name;
    ActivateAndWait(exiter);
    r.answer();
    EXPECT_FALSE(exiter->isVisible()) << r.name;
    EXPECT_TRUE(Form1->AcceptsInput()) << r.name;
    EXPECT_TRUE(fmMag->AcceptsInput()) << r.name;
  }
}

TEST_F(BlockingTest, TabThenEnterOnYesEndsTheProgram) {
  int exitCode = -1;
  QTimer::singleShot(0, [&] {
    Form1->close();
    ActivateAndWait(exiter);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), exiter->yes);
    Key(Qt::Key_Return);
  });
  QTimer watchdog;  // stopped with the test, so it cannot end a later one's loop
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(3000);
  exitCode = QCoreApplication::exec();
  EXPECT_EQ(exitCode, 0);
}

TEST_F(BlockingTest, ADisabledMainWindowAndPadIgnoreKeysClicksMenuAndF2) {
  Form1->mmwnClick();
  Key(Qt::Key_Right);
  ASSERT_EQ(Game.MagnetPeg, 2);
  Form1->close();
  ASSERT_FALSE(Form1->AcceptsInput());
  const engine::GameState before = Game;

  ActivateAndWait(Form1);
  Key(Qt::Key_Left);
  Key(Qt::Key_Space);
  Key(Qt::Key_F2);
  Click(Form1->SpeedButton2);
  Click(Form1->SpeedButton3);
  ClickScene({300, 100});
  ActivateAndWait(fmMag);
  Key(Qt::Key_Right);
  Key(Qt::Key_F2);
  Click(fmMag->SpeedButton2);
  Click(fmMag->SpeedButton3);
  // The menu bar does not open.
  QTest::mouseClick(Form1->MainMenu1, Qt::LeftButton, Qt::NoModifier,
                    Form1->MainMenu1->actionGeometry(Form1->N1).center());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  EXPECT_EQ(Game.MagnetPeg, before.MagnetPeg);
  EXPECT_EQ(Game.MagnetOn, before.MagnetOn);
  EXPECT_EQ(Game.Board, before.Board);
  EXPECT_FALSE(Form1->SpeedButton3->Down());
  EXPECT_FALSE(fmMag->SpeedButton3->Down());
  EXPECT_TRUE(Form1->isVisible());  // a disabled window stays and keeps painting
}

TEST_F(BlockingTest, ThePickUpTickRunsWhileTheMainWindowIsDisabled) {
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);  // on over the empty middle peg
  Form1->close();
  ASSERT_FALSE(Form1->AcceptsInput());
  engine::StepLeft(Game);  // the magnet reaches peg 1 behind the player's back
  Form1->Scene()->ShowStep({true, 1, 0});
  Form1->FollowGameState();  // as each step's handler does
  EXPECT_WITHIN(int(Game.HeldRing) == 3, 1000);
}

TEST_F(BlockingTest, F2WorksFromThePadWhileTheMainWindowIsEnabled) {
  Form1->mmwnClick();
  Key(Qt::Key_Space);
  ASSERT_EQ(Game.HeldRing, 3);
  ActivateAndWait(fmMag);
  Key(Qt::Key_F2);
  EXPECT_EQ(Game.HeldRing, 0);
  EXPECT_EQ(engine::Cell(Game, 1, 3), 3);
}

// A dialog, how it is opened, and a window it blocks.
struct BlockedPair {
  const char* name;
  std::function<void()> open;
  std::function<widgets::Window*()> dialog;
  std::function<QWidget*()> blocked;
};

// The toolkit's view of the focus can lag behind the window system's (openbox, after
// a click on a blocked window): a key the toolkit then hands to the blocked window,
// while its dialog has the keyboard, is the dialog's.
TEST_F(BlockingTest, AKeyHandedToABlockedWindowWhileItsDialogHasTheKeyboardIsTheDialogs) {
  const BlockedPair cases[] = {
      {"main window, exit window", [] { Form1->close(); }, [] { return exiter; },
       [] { return Form1->Scene(); }},
      {"pad, level window", [] { Menu(Form1->N56); }, [] { return levsel; },
       [] { return static_cast<QWidget*>(fmMag); }},
  };
  Form1->mmwnClick();
  for (const BlockedPair& c : cases) {
    c.open();
    widgets::Window* dialog = c.dialog();
    ASSERT_TRUE(dialog->isVisible()) << c.name;
    ActivateAndWait(dialog);
    QTest::keyClick(c.blocked(), Qt::Key_Escape);  // Escape answers the dialog's cancel
    EXPECT_FALSE(dialog->isVisible()) << c.name;
    EXPECT_TRUE(Form1->AcceptsInput()) << c.name;
  }
}

// The window system activates a blocked window (a click on it, its taskbar entry, a
// restore): the window that blocks it takes the activation over, so the player's next
// key, sent where the keyboard is, answers it.
TEST_F(BlockingTest, ActivatingABlockedWindowHandsTheKeyboardToTheWindowThatBlocksIt) {
  const BlockedPair cases[] = {
      {"main window, exit window", [] { Form1->close(); }, [] { return exiter; },
       [] { return static_cast<QWidget*>(Form1); }},
      {"main window, level window", [] { Menu(Form1->N56); }, [] { return levsel; },
       [] { return static_cast<QWidget*>(Form1); }},
      {"pad, level window", [] { Menu(Form1->N56); }, [] { return levsel; },
       [] { return static_cast<QWidget*>(fmMag); }},
      {"main window, about box", [] { Menu(Form1->N9); }, [] { return aboutbox; },
       [] { return static_cast<QWidget*>(Form1); }},
      {"pad, victory window", [] { SolveOneRing(); }, [] { return victory; },
       [] { return static_cast<QWidget*>(fmMag); }},
  };
  Form1->mmwnClick();
  for (const BlockedPair& c : cases) {
    ActivateAndWait(Form1);
    c.open();
    widgets::Window* dialog = c.dialog();
    ASSERT_TRUE(dialog->isVisible()) << c.name;
    ActivateAndWait(c.blocked());
    EXPECT_WITHIN(QApplication::activeWindow() == dialog, 1000) << c.name;
    Key(Qt::Key_Escape);  // every one of them answers Escape
    EXPECT_FALSE(dialog->isVisible()) << c.name;
    if (levsel->isVisible()) levsel->BitBtn2->click();  // the victory window's "Нет" opens it
    EXPECT_TRUE(Form1->AcceptsInput()) << c.name;
  }
}

// Windows that block nothing keep the activation the window system gives them: the
// rules window beside the main window, the pad while nothing blocks, and the main
// window beside the exit window after the last level.
TEST_F(BlockingTest, WindowsThatBlockNothingKeepTheirActivation) {
  Menu(Form1->N7);
  Form1->mmwnClick();
  for (QWidget* window : {static_cast<QWidget*>(helper), static_cast<QWidget*>(Form1),
                          static_cast<QWidget*>(fmMag)}) {
    ActivateAndWait(window);
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activeWindow(), window) << window->windowTitle().toStdString();
  }
  exiter1->ShowInFront();
  ActivateAndWait(Form1);
  QTest::qWait(100);
  EXPECT_EQ(QApplication::activeWindow(), Form1);
  Key(Qt::Key_Right);
  EXPECT_EQ(Game.MagnetPeg, 2) << "the main window plays on beside the last exit window";
}
