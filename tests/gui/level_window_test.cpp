// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The level window's field, arrows and buttons.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "tests/gui/game_fixture.h"
#include "ui/dialogs/levselU.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/mask_edit.h"
#include "ui/widgets/spin_button.h"
#include "ui/window_refs.h"

namespace {

widgets::MaskEdit* Field() {
  return levsel->MaskEdit1;
}

void Type(const QString& text) {
  for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void ClickUp() {
  Click(levsel->SpinButton1, levsel->SpinButton1->UpRect().center());
}
void ClickDown() {
  Click(levsel->SpinButton1, levsel->SpinButton1->DownRect().center());
}

}  // namespace

class LevelWindow : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Menu(Form1->N56);
    ActivateAndWait(levsel);
  }

  // Puts `text` into the field by typing over the selection.
  static void Enter(const QString& text) {
    Field()->selectAll();
    Key(Qt::Key_Delete);
    Field()->setCursorPosition(0);
    Type(text);
  }
};

TEST_F(LevelWindow, OpensWithTheCountSelectedAndPlayBlocked) {
  EXPECT_EQ(Field()->text(), "3 ");
  EXPECT_EQ(Field()->selectedText(), "3 ");
  EXPECT_EQ(QApplication::focusWidget(), Field());
  EXPECT_FALSE(Form1->AcceptsInput());
  EXPECT_FALSE(fmMag->AcceptsInput());
}

TEST_F(LevelWindow, TypingSevenAndEnterStartsSevenRings) {
  Type("7");
  EXPECT_EQ(Field()->text(), "7 ");
  Key(Qt::Key_Return);
  EXPECT_FALSE(levsel->isVisible());
  EXPECT_EQ(Game.RingCount, 7);
  EXPECT_EQ(engine::Cell(Game, 1, 7), 7);
  EXPECT_TRUE(Form1->AcceptsInput());
  EXPECT_TRUE(fmMag->AcceptsInput());
  EXPECT_TRUE(ScenePicturesAgree());
}

TEST_F(LevelWindow, RefusedEntriesShowTheCountAgain) {
  for (const QString text : {"", "0", "11", "50", "99"}) {
    Enter(text);
    Click(levsel->BitBtn1);
    EXPECT_TRUE(levsel->isVisible()) << text.toStdString();
    EXPECT_EQ(Field()->text(), "3 ") << text.toStdString();
    EXPECT_EQ(Field()->selectedText(), "3 ") << text.toStdString();
    EXPECT_FALSE(Form1->AcceptsInput());
    EXPECT_EQ(Game.RingCount, 3);
  }
}

TEST_F(LevelWindow, ArrowsSpinWithinTheRules) {
  struct Case {
    QString from;
    bool up;
    QString to;
  };
  const Case cases[] = {{"9", true, "10"},  {"10", true, "10"}, {"1", false, "1 "},
                        {"2", false, "1 "}, {"", true, "  "},   {"0", true, "1 "},
                        {"50", false, "49"}};
  for (const Case& c : cases) {
    Enter(c.from);
    c.up ? ClickUp() : ClickDown();
    EXPECT_EQ(Field()->text(), c.to) << c.from.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), Field()) << "the arrows never take the focus";
  }
  Enter("50");
  ClickDown();
  Click(levsel->BitBtn1);  // 49 is refused
  EXPECT_EQ(Field()->text(), "3 ");
  EXPECT_EQ(Game.RingCount, 3);
}

TEST_F(LevelWindow, ArrowsThenCancelChangeNothing) {
  const engine::GameState before = Game;
  ClickUp();
  ClickUp();
  EXPECT_EQ(Field()->text(), "5 ");
  Click(levsel->BitBtn2);
  EXPECT_FALSE(levsel->isVisible());
  EXPECT_EQ(Game.RingCount, 3);
  EXPECT_EQ(Game.Board, before.Board);
  EXPECT_TRUE(Form1->AcceptsInput());
  EXPECT_TRUE(fmMag->AcceptsInput());
}

TEST_F(LevelWindow, AHeldArrowRepeatsAfterAPauseAndStopsAtTen) {
  Enter("1");
  widgets::SpinButton* spin = levsel->SpinButton1;
  QTest::mousePress(spin, Qt::LeftButton, {}, spin->UpRect().center());
  QTest::qWait(widgets::SpinButton::kFirstRepeatMs - 150);
  EXPECT_EQ(Field()->text(), "1 ") << "no repeat before the first pause";
  EXPECT_WITHIN(Field()->text() == QString("10"), 3000);
  QTest::qWait(300);
  QTest::mouseRelease(spin, Qt::LeftButton, {}, spin->UpRect().center());
  EXPECT_EQ(Field()->text(), "10");
}

TEST_F(LevelWindow, EscapeFirstRestoresTypingThenCancels) {
  Type("8");
  EXPECT_EQ(Field()->text(), "8 ");
  Key(Qt::Key_Escape);
  EXPECT_EQ(Field()->text(), "3 ");
  EXPECT_TRUE(levsel->isVisible());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(levsel->isVisible());
  EXPECT_EQ(Game.RingCount, 3);
  EXPECT_TRUE(Form1->AcceptsInput());
}

TEST_F(LevelWindow, RefusedKeystrokesBeepAndChangeNothing) {
  int beeps = 0;
  const auto beep = Field()->onRefuse;
  Field()->onRefuse = [&] {
    ++beeps;
    beep();
  };
  struct Case {
    Qt::Key key;
    const char* text;
    bool refused;
  };
  Enter("4");  // the cursor now stands after the first position
  const Case cases[] = {{Qt::Key_A, "a", true},  {Qt::Key_Minus, "-", true},
                        {Qt::Key_Up, "", false}, {Qt::Key_Down, "", false},
                        {Qt::Key_5, "5", false}, {Qt::Key_6, "6", true}};
  QString expected = "4 ";
  for (const Case& c : cases) {
    const int before = beeps;
    QTest::keyClick(Field(), c.key, Qt::NoModifier);
    if (c.key == Qt::Key_5) expected = "45";
    EXPECT_EQ(Field()->text(), expected) << c.text;
    EXPECT_EQ(beeps - before, c.refused ? 1 : 0) << c.text;
  }
}

TEST_F(LevelWindow, SystemCloseActsAsCancel) {
  ClickUp();
  levsel->close();
  EXPECT_FALSE(levsel->isVisible());
  EXPECT_EQ(Game.RingCount, 3);
  EXPECT_TRUE(Form1->AcceptsInput());
  EXPECT_TRUE(fmMag->AcceptsInput());
}
