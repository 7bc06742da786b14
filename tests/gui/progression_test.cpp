// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole progression, played through the windows with keys and clicks.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "engine/progression.h"
#include "tests/gui/game_fixture.h"
#include "ui/dialogs/exu1.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/win.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/mask_edit.h"
#include "ui/widgets/status_bar.h"
#include "ui/window_refs.h"

namespace {

const QString kPraise1 = "Браво ! Вы успешно разрешили задачу !";
const QString kPraise2 = "Великолепно ! Вы с блеском справились с работой !";
const QString kPraise3 = "Ого ! Да Вам позавидует любой кольцеградский монах !";

// Chooses the ring count in the level window, as a player types it.
void ChooseRings(int count) {
  Menu(Form1->N56);
  ASSERT_TRUE(levsel->isVisible());
  ActivateAndWait(levsel);
  for (const QChar c : QString::number(count))
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  Key(Qt::Key_Return);
  ASSERT_FALSE(levsel->isVisible());
  ASSERT_EQ(Game.RingCount, count);
  ActivateAndWait(Form1);
}

// The shortest solution with the arrow keys and Space.
void Solve(int n, int from, int to, int via) {
  if (n == 0) return;
  Solve(n - 1, from, via, to);
  for (int target : {from, to}) {
    while (Game.MagnetPeg < target) Key(Qt::Key_Right);
    while (Game.MagnetPeg > target) Key(Qt::Key_Left);
    Key(Qt::Key_Space);
  }
  Solve(n - 1, via, to, from);
}

bool OnlyPegOneHolds(int count) {
  for (int level = 1; level <= 10; ++level) {
    if (engine::Cell(Game, 1, level) != (level <= count ? level : 0)) return false;
  }
  return Game.HeldRing == 0 && Game.MagnetPeg == 1;
}

}  // namespace

struct WinCase {
  const char* name;
  int count;
  bool yes;
  QString question;
  int newCount;
  bool levelWindow;
  bool completionWindow;
};

void PrintTo(const WinCase& c, std::ostream* os) {
  *os << c.name;
}

class Progression : public GameFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Progression, WinAndAnswer) {
  const WinCase& c = GetParam();
  ChooseRings(c.count);
  Solve(c.count, 1, 3, 2);

  ASSERT_TRUE(victory->isVisible());
  EXPECT_EQ(Form1->StatusBar1->PanelText(2), "Задача решена !");
  EXPECT_FALSE(Form1->AcceptsInput());
  EXPECT_FALSE(fmMag->AcceptsInput());
  EXPECT_EQ(victory->label2->text(), c.question);
  if (c.count >= 7) {
    EXPECT_EQ(victory->Panel1->text(), kPraise3);
  } else {
    EXPECT_TRUE(victory->Panel1->text() == kPraise1 || victory->Panel1->text() == kPraise2);
  }
  EXPECT_EQ(Game.RingCount, c.count == 10 ? engine::AllLevelsPassed : c.count);
  EXPECT_EQ(victory->focusWidget(), victory->label2);

  ActivateAndWait(victory);
  Key(Qt::Key_Space);  // the focus rests on the question: Space answers nothing
  ASSERT_TRUE(victory->isVisible());
  Key(c.yes ? Qt::Key_Return : Qt::Key_Escape);

  EXPECT_FALSE(victory->isVisible());
  EXPECT_EQ(Game.RingCount, c.newCount);
  EXPECT_EQ(levsel->isVisible(), c.levelWindow);
  EXPECT_EQ(exiter1->isVisible(), c.completionWindow);
  const bool blocked = c.levelWindow;
  EXPECT_EQ(Form1->AcceptsInput(), !blocked);
  EXPECT_EQ(fmMag->AcceptsInput(), !blocked);
  if (c.completionWindow) {
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(engine::Cell(Game, 3, level), level);
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "Задача решена !");
  } else {
    EXPECT_TRUE(OnlyPegOneHolds(c.newCount));
    EXPECT_TRUE(ScenePicturesAgree());
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), "Переместите все кольца с левого стержня на правый");
  }
  if (c.levelWindow) {
    EXPECT_EQ(levsel->MaskEdit1->text(), QString::number(c.newCount) + " ");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Progression,
    ::testing::Values(
        WinCase{"OneYes", 1, true, "Хотите поперекладывать 2 колечка ?", 2, false, false},
        WinCase{"ThreeYes", 3, true, "Хотите поперекладывать 4 колечка ?", 4, false, false},
        WinCase{"ThreeNo", 3, false, "Хотите поперекладывать 4 колечка ?", 3, true, false},
        WinCase{"FourYes", 4, true, "Хотите поперекладывать 5 колечек ?", 5, false, false},
        WinCase{"NineYes", 9, true, "Хотите поперекладывать 10 колечек ?", 10, false, false},
        WinCase{"TenYes", 10, true, "Вы прошли игру. Будете играть еще ?", 3, true, false},
        WinCase{"TenNo", 10, false, "Вы прошли игру. Будете играть еще ?", 10, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

class CompletionExit : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ChooseRings(10);
    Solve(10, 1, 3, 2);
    ActivateAndWait(victory);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(exiter1->isVisible());
  }
};

TEST_F(CompletionExit, PlayGoesOnBesideIt) {
  EXPECT_TRUE(Form1->AcceptsInput());
  ActivateAndWait(Form1);
  Key(Qt::Key_Space);  // lifts ring 10 off the solved board
  EXPECT_EQ(Game.HeldRing, 10);
}

TEST_F(CompletionExit, NoStartsOverAtThreeRingsInTheLevelWindow) {
  ActivateAndWait(exiter1);
  Key(Qt::Key_Return);  // the focus is on "Нет"
  EXPECT_FALSE(exiter1->isVisible());
  EXPECT_EQ(Game.RingCount, 3);
  EXPECT_TRUE(OnlyPegOneHolds(3));
  EXPECT_TRUE(levsel->isVisible());
  EXPECT_EQ(levsel->MaskEdit1->text(), "3 ");
  EXPECT_FALSE(Form1->AcceptsInput());
  EXPECT_FALSE(fmMag->AcceptsInput());
}

TEST_F(CompletionExit, YesEndsTheProgramWithCodeZero) {
  QTimer::singleShot(0, [] {
    ActivateAndWait(exiter1);
    Click(exiter1->yes);
  });
  QTimer watchdog;  // stopped with the test, so it cannot end a later one's loop
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(3000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(GameFixture, ASystemCloseOfTheVictoryWindowNeverLeavesTheMarker) {
  ChooseRings(10);
  Solve(10, 1, 3, 2);
  ASSERT_EQ(Game.RingCount, engine::AllLevelsPassed);
  victory->close();  // the system's close keystroke
  EXPECT_FALSE(victory->isVisible());
  EXPECT_EQ(Game.RingCount, 10);
  EXPECT_TRUE(Form1->AcceptsInput());
  EXPECT_TRUE(fmMag->AcceptsInput());
  Key(Qt::Key_F2);  // a new game can start from the menu
  EXPECT_TRUE(OnlyPegOneHolds(10));
}

TEST_F(GameFixture, ASystemCloseBelowTheLastLevelRunsNoRule) {
  ChooseRings(2);
  Solve(2, 1, 3, 2);
  victory->close();
  EXPECT_EQ(Game.RingCount, 2);
  EXPECT_EQ(engine::Cell(Game, 3, 2), 2);
  EXPECT_FALSE(levsel->isVisible());
  EXPECT_TRUE(Form1->AcceptsInput());
}
