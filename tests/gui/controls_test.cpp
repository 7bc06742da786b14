// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The tool strip, the keys, the menu and the status bar, path by path.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "tests/gui/game_fixture.h"
#include "ui/dialogs/win.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/status_bar.h"
#include "ui/window_refs.h"

namespace {

// Drives the main window and the pad with simulated keys and clicks, then compares the model in
// Game with the buttons, the status bar and the scene. Most cases rest on GameFixture, which
// creates the windows anew for each test and leaves the main window active on a three-ring board
// with the magnet off at peg 1. The path table runs a setup, then one input path, and checks which
// buttons stay down in both windows. The other tests play longer sequences, in which each key
// depends on the peg and ring left by the one before.
const char* const kOn = TForm1::kMagnetOnText;
const char* const kOff = TForm1::kMagnetOffText;

}  // namespace

class ControlsTest : public GameFixture {
 protected:
  // Reads the live status bar at each call, so a test sees the text as its last input left it.
  // Panels count from 0 to 3.
  static QString Panel(int i) { return Form1->StatusBar1->PanelText(i); }
};

namespace {

// Buttons are numbered from 1, so n must be 1 to 4. The array is filled on each call because the
// windows, and with them the buttons, are new in every test.
void ClickMain(int n) {
  widgets::SpeedButton* b[] = {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpeedButton3,
                               Form1->SpeedButton4};
  Click(b[n - 1]);
}

void ClickPad(int n) {
  widgets::SpeedButton* b[] = {fmMag->SpeedButton1, fmMag->SpeedButton2, fmMag->SpeedButton3,
                               fmMag->SpeedButton4};
  Click(b[n - 1]);
}

// Activating the main window afterwards keeps the keyboard there; otherwise the next Key could
// land in the pad just shown.
void ShowPad() {
  Form1->mmwnClick();
  ActivateAndWait(Form1);
}

// Ring 3 on peg 2, ring 2 held over it: the next drop is refused.
void RefusalAhead() {
  ShowPad();
  HoldRingTwoOverRingThree();
}

// The drop must run inside AnswerMessageBox, since the box holds up the call until it is answered.
// Ring 2 must still hang on the magnet afterwards: a refusal leaves the game where it was.
void Refused(const std::function<void()>& drop) {
  const QString box = AnswerMessageBox(drop);
  EXPECT_EQ(box, QString("Кольцеград|Класть большее кольцо на меньшее нельзя"));
  EXPECT_EQ(Game.HeldRing, 2);
}

// Sends the key with the pad active, then hands the keyboard back to the main window, where later
// keys are expected.
void PadKey(Qt::Key key) {
  ActivateAndWait(fmMag);
  Key(key);
  ActivateAndWait(Form1);
}

}  // namespace

// One row of the path table. An empty setup or path is skipped, as in the Start row. The three
// flags and panel1 describe the state after the path, not before it.
struct PathCase {
  const char* name;
  std::function<void()> setup;  // brings the game to the state the path starts from
  std::function<void()> path;
  bool magnetOn;
  bool mainOnDown;
  bool padOnDown;
  const char* panel1;
};

// GoogleTest finds this by the argument's type and prints the row's name in failure messages
// instead of the bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.name;
}

class DownStates : public ControlsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DownStates, FollowEachPath) {
  const PathCase& c = GetParam();
  if (c.setup) c.setup();
  if (c.path) c.path();
  EXPECT_EQ(Game.MagnetOn, c.magnetOn);
  // The two windows are checked separately because their buttons may differ from each other and
  // from the magnet. After PadOnClick the magnet is on and the pad's On button is down, while the
  // main window still has Off down.
  EXPECT_EQ(Form1->SpeedButton3->Down(), c.mainOnDown);
  EXPECT_EQ(Form1->SpeedButton4->Down(), !c.mainOnDown);
  EXPECT_EQ(fmMag->SpeedButton3->Down(), c.padOnDown);
  EXPECT_EQ(fmMag->SpeedButton4->Down(), !c.padOnDown);
  // Compared as QString, so the text counts and not the pointer.
  EXPECT_EQ(Panel(1), c.panel1);
  EXPECT_TRUE(StepButtonsAgree());
  EXPECT_TRUE(ScenePicturesAgree());
}

// The rows are built when GoogleTest registers the tests, before SetUp has made a window, so
// windows may be touched only inside the callables. A path moves the buttons of one window: Space
// moves the main strip's even when pressed in the pad. A refused drop puts On down in both
// windows, and F2 puts Off down in both. The names become part of the test names and must stay
// unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Table, DownStates,
    ::testing::Values(
        PathCase{"Start", nullptr, nullptr, false, false, false, kOff},
        PathCase{"MainOnClick", ShowPad, [] { ClickMain(3); }, true, true, false, kOn},
        PathCase{"MainOnClickWhileOn",
                 [] {
                   ShowPad();
                   Key(Qt::Key_Space);
                   ClickMain(4);
                   ClickPad(3);
                 },
                 [] { ClickMain(3); }, true, true, true, kOn},
        PathCase{"MainOffClickWhileOffStaysDown", ShowPad, [] { ClickMain(4); }, false, false,
                 false, kOff},
        PathCase{"MainOffClickAfterPadOn",
                 [] {
                   ShowPad();
                   ClickPad(3);
                 },
                 [] { ClickMain(4); }, false, false, true, kOff},
        PathCase{"MainOffClickRefused", RefusalAhead, [] { Refused([] { ClickMain(4); }); }, true,
                 true, true, kOn},
        PathCase{"PadOnClick", ShowPad, [] { ClickPad(3); }, true, false, true, kOn},
        PathCase{"PadOffClick",
                 [] {
                   ShowPad();
                   ClickPad(3);
                 },
                 [] { ClickPad(4); }, false, false, false, kOff},
        PathCase{"PadOffClickRefused", RefusalAhead, [] { Refused([] { ClickPad(4); }); }, true,
                 true, true, kOn},
        PathCase{"SpaceInMainOn", ShowPad, [] { Key(Qt::Key_Space); }, true, true, false, kOn},
        PathCase{"SpaceInMainOffEmpty",
                 [] {
                   ShowPad();
                   Key(Qt::Key_Right);
                   ClickPad(3);
                 },
                 [] { Key(Qt::Key_Space); }, false, false, true, kOff},
        PathCase{"SpaceInMainRefused", RefusalAhead, [] { Refused([] { Key(Qt::Key_Space); }); },
                 true, true, true, kOn},
        PathCase{"SpaceInPadOn", ShowPad, [] { PadKey(Qt::Key_Space); }, true, true, false, kOn},
        PathCase{"SpaceInPadRefused", RefusalAhead, [] { Refused([] { PadKey(Qt::Key_Space); }); },
                 true, true, true, kOn},
        PathCase{"ResetAfterPadOn",
                 [] {
                   ShowPad();
                   ClickPad(3);
                   Key(Qt::Key_Space);
                 },
                 [] { Key(Qt::Key_F2); }, false, false, false, kOff}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, StatusBarAtStart) {
  EXPECT_EQ(Panel(0), "Звук - вкл");
  EXPECT_EQ(Panel(1), "Электромагнит - выкл");
  EXPECT_EQ(Panel(2), "Переместите все кольца с левого стержня на правый");
  EXPECT_EQ(Panel(3), "Telvorin");
  // The bar ends at 477 + 19 = 496, the height of the client area. QRect::right() is left + width
  // - 1, so a last panel that reaches the edge of a 618 pixel bar ends at 617.
  EXPECT_EQ(Form1->StatusBar1->geometry(), QRect(0, 477, 618, 19));
  EXPECT_EQ(Form1->StatusBar1->PanelRect(3).right(), 617);
}

TEST_F(ControlsTest, StepKeysFollowThePegLimitsSilentlyAtTheEnds) {
  struct Step {
    Qt::Key key;
    int peg;
  };
  // From peg 1 the first Left and the third Right meet a limit, so the peg stays at 1 and at 3.
  const Step steps[] = {{Qt::Key_Left, 1},  {Qt::Key_Right, 2}, {Qt::Key_Right, 3},
                        {Qt::Key_Right, 3}, {Qt::Key_Left, 2},  {Qt::Key_Left, 1}};
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Game.MagnetPeg, s.peg);
    EXPECT_TRUE(StepButtonsAgree());
  }
}

TEST_F(ControlsTest, ToolStripStepButtonsClickLikeTheKeys) {
  ClickMain(2);
  EXPECT_EQ(Game.MagnetPeg, 2);
  ClickMain(2);
  EXPECT_EQ(Game.MagnetPeg, 3);
  ClickMain(2);  // disabled at peg 3: the click does nothing
  EXPECT_EQ(Game.MagnetPeg, 3);
  ClickMain(1);
  EXPECT_EQ(Game.MagnetPeg, 2);
  EXPECT_TRUE(StepButtonsAgree());
}

TEST_F(ControlsTest, PickUpTickLiftsForAMagnetSwitchedOnOverAnEmptyPeg) {
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);  // on over the empty peg 2
  ASSERT_TRUE(Game.MagnetOn);
  ASSERT_EQ(Game.HeldRing, 0);
  Key(Qt::Key_Left);
  // The step alone lifts nothing. Ring 3 comes up only when the timer fires, which needs the event
  // loop that the wait below runs.
  EXPECT_EQ(Game.HeldRing, 0);
  EXPECT_WITHIN(int(Game.HeldRing) == 3, 1000);
  EXPECT_EQ(Form1->Scene()->RingPos(3), QPoint(32, 142));
  EXPECT_EQ(Panel(1), kOn);
}

// The pick-up tick runs exactly while a lift is coming (the magnet on and empty over a
// ring), whichever input brought that about, and at its usual interval; otherwise the
// program sleeps, also with the magnet on over an empty peg.
TEST_F(ControlsTest, ThePickUpTickRunsOnlyWhileALiftIsComing) {
  // A lambda and not a stored value, because the timer's state has to be read again after each
  // input.
  auto ticking = [] { return Form1->Timer3.isActive(); };
  EXPECT_FALSE(ticking()) << "a new board: magnet off";
  Key(Qt::Key_Space);  // on over the loaded peg: lifts at once
  ASSERT_EQ(Game.HeldRing, 3);
  EXPECT_FALSE(ticking()) << "holding a ring";
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);  // put down on peg 2
  EXPECT_FALSE(ticking()) << "magnet off";
  Key(Qt::Key_Right);
  Click(Form1->SpeedButton3);  // on over the empty peg 3
  // PickUpPossible is true here although peg 3 holds no ring: it does not tell whether there is
  // anything to lift, so the timer needs a further condition.
  ASSERT_TRUE(engine::PickUpPossible(Game));
  EXPECT_FALSE(ticking()) << "on and empty over an empty peg";
  Key(Qt::Key_Left);
  EXPECT_TRUE(ticking()) << "a step over a ring";
  EXPECT_EQ(Form1->Timer3.interval(), 55);
  // One second leaves room for about 18 intervals of 55 ms, so a slow machine does not fail the
  // test.
  EXPECT_WITHIN(int(Game.HeldRing) == 3, 1000);
  EXPECT_FALSE(ticking()) << "the tick's own lift";

  Key(Qt::Key_Right);
  Key(Qt::Key_Space);  // ring 3 on peg 3, magnet off
  Key(Qt::Key_Space);  // on over it again: lifts at once
  Key(Qt::Key_Left);
  Key(Qt::Key_Space);  // ring 3 back on peg 2
  ASSERT_FALSE(Game.MagnetOn);
  fmMag->ShowInFront();
  // The magnet stands at peg 2 over ring 3; this step takes it to the empty peg 3 before it is
  // switched on.
  Click(fmMag->SpeedButton2);
  Click(fmMag->SpeedButton3);  // the pad: on over the empty peg 3
  ASSERT_TRUE(engine::PickUpPossible(Game));
  EXPECT_FALSE(ticking()) << "on and empty over an empty peg, through the pad";
  Click(fmMag->SpeedButton1);
  EXPECT_TRUE(ticking()) << "a step of the pad over a ring";
  // The new game also brings the rings and the magnet back to peg 1, which is why one Right below
  // reaches an empty peg 2.
  Key(Qt::Key_F2);
  EXPECT_FALSE(ticking()) << "a new game switches the magnet off";
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);  // on over the empty peg 2
  EXPECT_FALSE(ticking());
  Key(Qt::Key_Left);
  EXPECT_TRUE(ticking());
  Click(Form1->SpeedButton4);
  EXPECT_FALSE(ticking()) << "switched off empty";
}

TEST_F(ControlsTest, AWholeThreeRingGameWithTheKeyboard) {
  // The shortest solution: pairs of pegs (from, to).
  const int solution[][2] = {{1, 3}, {1, 2}, {3, 2}, {1, 3}, {2, 1}, {2, 3}, {1, 3}};
  // Seven moves are the minimum for three rings, 2^3 - 1. The hint is checked before each move, so
  // it must last until the final drop.
  for (const auto& move : solution) {
    EXPECT_EQ(Panel(2), "Переместите все кольца с левого стержня на правый");
    // The first target is where Space lifts, the second where it drops. For {3, 2} the magnet
    // comes from peg 2, steps right, lifts ring 3, steps left and puts it on ring 2.
    for (int target : {move[0], move[1]}) {
      while (Game.MagnetPeg < target) Key(Qt::Key_Right);
      while (Game.MagnetPeg > target) Key(Qt::Key_Left);
      Key(Qt::Key_Space);
    }
    EXPECT_TRUE(ScenePicturesAgree());
  }
  EXPECT_EQ(Panel(2), "Задача решена !");
  EXPECT_EQ(Panel(1), kOff);
  // The victory window blocks both windows, so no further key could be played here.
  EXPECT_FALSE(Form1->AcceptsInput());
  EXPECT_FALSE(fmMag->AcceptsInput());
  EXPECT_TRUE(victory->isVisible());
}

TEST_F(ControlsTest, SoundMenuMarksAndPanel) {
  Menu(Form1->N13);
  EXPECT_FALSE(Game.SoundOn);
  // The check mark sits on the choice in force, so both items are read: one must gain the mark as
  // the other loses it.
  EXPECT_TRUE(Form1->N13->isChecked());
  EXPECT_FALSE(Form1->N12->isChecked());
  EXPECT_EQ(Panel(0), "Звук - выкл");
  Menu(Form1->N12);
  EXPECT_TRUE(Game.SoundOn);
  EXPECT_TRUE(Form1->N12->isChecked());
  EXPECT_FALSE(Form1->N13->isChecked());
  EXPECT_EQ(Panel(0), "Звук - вкл");
}

TEST_F(ControlsTest, MenuTreeCaptionsAndAccessKeys) {
  QStringList bar;
  for (QAction* a : Form1->MainMenu1->actions()) bar << a->text();
  // The list comparison covers order and number too. An ampersand marks the access key; two
  // captions start with the same letter, so the last one has its mark on the second letter.
  EXPECT_EQ(bar, QStringList({"&Игра", "&Опции", "&Справка", "О&кошко"}));
  EXPECT_EQ(Form1->N2->text(), "&Новая");
  EXPECT_EQ(Form1->N2->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(Form1->N4->text(), "&Выход");
  EXPECT_EQ(Form1->N56->text(), "&Уровень сложности");
  EXPECT_EQ(Form1->N10->text(), "&Звук");
  EXPECT_EQ(Form1->N12->text(), "&Да");
  EXPECT_EQ(Form1->N13->text(), "&Нет");
  EXPECT_EQ(Form1->N7->text(), "&Правила игры");
  EXPECT_EQ(Form1->N9->text(), "&О программе");
}
