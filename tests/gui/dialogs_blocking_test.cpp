// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Every blocking window blocks both windows when it opens and frees both when it
// closes, whatever the route; the rules window and the completion exit block nothing.
#include <QApplication>
#include <QTest>
#include <functional>

#include "tests/gui/game_fixture.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/exu.h"
#include "ui/dialogs/help.h"
#include "ui/dialogs/levselU.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/glyph_button.h"
#include "ui/window_refs.h"

// Opens each blocking window by the route a player has, checks that the main window and the pad
// both refuse input, closes it by one of several routes and checks that both accept input again. A
// BlockCase holds callables and not pointers, because the table is built before the fixture
// creates the windows. They must run in the order open, window, close. Separate tests cover the
// rules window, a close request over an open level window, and a pad that is hidden while the
// about box is up.
struct BlockCase {
  const char* name;
  std::function<void()> open;
  std::function<widgets::Window*()> window;
  std::function<void()> close;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class BlockingWindows : public GameFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockingWindows, BlockOnOpenAndFreeOnEveryClose) {
  const BlockCase& c = GetParam();
  // The pad is shown first, so that it is a visible window that gets blocked and freed.
  Form1->mmwnClick();
  c.open();
  widgets::Window* window = c.window();
  ASSERT_TRUE(window->isVisible());
  EXPECT_FALSE(Form1->AcceptsInput());
  EXPECT_FALSE(fmMag->AcceptsInput());
  // The Escape, Return and Space rows send their key to whatever has the focus, so the window
  // under test must be active before close runs.
  ActivateAndWait(window);
  c.close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(Form1->AcceptsInput());
  EXPECT_TRUE(fmMag->AcceptsInput());
}

namespace {

// Closing the main window does not end the program here; the request brings up the exit window.
void OpenExit() {
  Form1->close();
}
// Menu does nothing while the main window is blocked, so this opens the level window only from a
// free state.
void OpenLevel() {
  Menu(Form1->N56);
}
void OpenAbout() {
  Menu(Form1->N9);
}

}  // namespace

// Each window appears once per way of closing it, since a button, a key and a close request may
// take different paths to the code that frees the windows.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockingWindows,
    ::testing::Values(
        BlockCase{"ExitNo", OpenExit, [] { return exiter; }, [] { Click(exiter->BitBtn1); }},
        BlockCase{"ExitEsc", OpenExit, [] { return exiter; }, [] { Key(Qt::Key_Escape); }},
        BlockCase{"ExitSystemClose", OpenExit, [] { return exiter; }, [] { exiter->close(); }},
        BlockCase{"LevelCancel", OpenLevel, [] { return levsel; }, [] { Click(levsel->BitBtn2); }},
        BlockCase{"LevelEsc", OpenLevel, [] { return levsel; }, [] { Key(Qt::Key_Escape); }},
        BlockCase{"LevelOk", OpenLevel, [] { return levsel; }, [] { Key(Qt::Key_Return); }},
        BlockCase{"LevelSystemClose", OpenLevel, [] { return levsel; }, [] { levsel->close(); }},
        BlockCase{"AboutPlay", OpenAbout, [] { return aboutbox; },
                  [] { Click(aboutbox->Button1); }},
        BlockCase{"AboutSpace", OpenAbout, [] { return aboutbox; }, [] { Key(Qt::Key_Space); }},
        BlockCase{"AboutCloseBox", OpenAbout, [] { return aboutbox; }, [] { aboutbox->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, RulesWindowBlocksNothingAndStaysUsableBesideABlockingWindow) {
  Key(Qt::Key_Space);  // a ring hangs on the magnet
  Menu(Form1->N7);
  EXPECT_TRUE(helper->isVisible());
  EXPECT_TRUE(Form1->AcceptsInput());
  // The rules window may have taken the keyboard when it opened, and Right must reach the game.
  ActivateAndWait(Form1);
  Key(Qt::Key_Right);
  EXPECT_EQ(Game.MagnetPeg, 2);
  Form1->close();  // the exit window blocks play, not the rules
  EXPECT_FALSE(widgets::Window::BlocksInput(helper));
}

TEST_F(GameFixture, ACloseRequestOverAnotherBlockingWindowFreesBothOnNo) {
  Menu(Form1->N56);
  Form1->close();  // e.g. from the taskbar while the level window is open
  EXPECT_TRUE(exiter->isVisible());
  ActivateAndWait(exiter);
  Key(Qt::Key_Escape);
  // The level window is still open, yet both windows are free. A count of open blocking windows
  // would still stand at one here and keep them blocked.
  EXPECT_TRUE(levsel->isVisible());
  EXPECT_TRUE(Form1->AcceptsInput()) << "no nesting: whichever window closes frees both";
  EXPECT_TRUE(fmMag->AcceptsInput());
}

TEST_F(GameFixture, AboutBoxOverAHiddenPadDisablesItAllTheSame) {
  ASSERT_FALSE(fmMag->isVisible());
  Menu(Form1->N9);
  EXPECT_FALSE(fmMag->AcceptsInput());
  aboutbox->close();
  // The pad is shown only after the about box has closed, so it must have been freed while still
  // hidden.
  Form1->mmwnClick();
  EXPECT_TRUE(fmMag->AcceptsInput());
}
