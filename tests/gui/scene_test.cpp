// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the pictures of the board stand after the player's moves.
#include <QTest>

#include "tests/gui/game_fixture.h"
#include "ui/main/MagUnit.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_refs.h"

using scene::BoardScene;

class SceneTest : public GameFixture {};

TEST_F(SceneTest, OneAndTenRingsLayOutOnTheLeftPeg) {
  struct Case {
    int count;
    int top;
    QPoint topAt;
  };
  for (const Case c : {Case{1, 1, {24, 416}}, Case{3, 3, {32, 368}}, Case{10, 10, {60, 200}}}) {
    NewBoard(c.count);
    const BoardScene* s = Form1->Scene();
    EXPECT_EQ(s->RingPos(c.top), c.topAt) << c.count;
    EXPECT_EQ(s->RingPos(1), QPoint(24, 416)) << c.count;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(s->RingVisible(k), k <= c.count) << k;
    EXPECT_EQ(s->MagnetPos(), QPoint(58, 42));
    EXPECT_TRUE(ScenePicturesAgree());
  }
}

TEST_F(SceneTest, LiftCarryAndPlaceMoveOnlyTheHeldRing) {
  // Ring 3 alone on peg 2: lift, carry right, put on the empty peg 3.
  Key(Qt::Key_Space);  // lift ring 3 from peg 1
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);  // ring 3 on peg 2, level 1
  ASSERT_EQ(engine::Cell(Game, 2, 1), 3);
  EXPECT_EQ(Form1->Scene()->RingPos(3), QPoint(232, 416));

  Key(Qt::Key_Space);
  EXPECT_EQ(Form1->Scene()->RingPos(3), QPoint(232, 142));
  Key(Qt::Key_Right);
  EXPECT_EQ(Form1->Scene()->RingPos(3), QPoint(432, 142));
  EXPECT_EQ(Form1->Scene()->MagnetPos(), QPoint(458, 42));
  Key(Qt::Key_Space);
  EXPECT_EQ(Form1->Scene()->RingPos(3), QPoint(432, 416));
  EXPECT_EQ(Form1->Scene()->RingPos(2), QPoint(28, 392));
  EXPECT_TRUE(ScenePicturesAgree());
}

TEST_F(SceneTest, ResetWhileARingHangsPutsEverythingBack) {
  Key(Qt::Key_Space);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  ASSERT_EQ(Game.HeldRing, 3);
  ASSERT_EQ(Form1->Scene()->RingPos(3), QPoint(432, 142));
  Key(Qt::Key_F2);
  EXPECT_EQ(Form1->Scene()->RingPos(3), QPoint(32, 368));
  EXPECT_EQ(Form1->Scene()->MagnetPos(), QPoint(58, 42));
  EXPECT_EQ(Game.HeldRing, 0);
  EXPECT_TRUE(ScenePicturesAgree());
}

TEST_F(SceneTest, RefusedStepsMoveNothing) {
  const QPoint before = Form1->Scene()->MagnetPos();
  Key(Qt::Key_Left);
  EXPECT_EQ(Form1->Scene()->MagnetPos(), before);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(Form1->Scene()->MagnetPos(), QPoint(458, 42));
}

TEST_F(SceneTest, ClicksOnPiecesCallUpThePadButNotOnBracketsOrFrames) {
  struct Case {
    const char* what;
    QPoint at;
    BoardScene::Piece piece;
    bool pad;
  };
  const Case cases[] = {
      {"background", {300, 100}, BoardScene::Piece::Background, true},
      {"peg", {310, 300}, BoardScene::Piece::Peg, true},
      {"ring", {100, 420}, BoardScene::Piece::Ring, true},
      {"base strip", {300, 465}, BoardScene::Piece::BaseStrip, true},
      {"rail", {300, 50}, BoardScene::Piece::Rail, true},
      {"magnet margin", {160, 145}, BoardScene::Piece::Magnet, true},
      {"bracket", {180, 33}, BoardScene::Piece::Bracket, false},
      {"frame", {1, 200}, BoardScene::Piece::Frame, false},
      {"tool strip box", {615, 10}, BoardScene::Piece::ToolBox, false},
      {"hidden ring 10 spot, in front of peg 1", {70, 210}, BoardScene::Piece::Peg, true},
  };
  for (const Case& c : cases) {
    fmMag->hide();
    EXPECT_EQ(Form1->Scene()->PieceAt(c.at), c.piece) << c.what;
    ClickScene(c.at);
    EXPECT_EQ(fmMag->isVisible(), c.pad) << c.what;
  }
}

TEST_F(SceneTest, PicturesAreDrawnAtTheirPlaces) {
  // A grab of the scene shows the green ring 1 at the bottom of peg 1 and the
  // magnet's blue arch above it.
  NewBoard(1);
  const QImage shot = Form1->Scene()->grab().toImage();
  const QColor ring = shot.pixelColor(24 + 30, 416 + 13);
  EXPECT_GT(ring.green(), ring.red() + 40) << ring.name().toStdString();
  EXPECT_GT(ring.green(), ring.blue() + 40) << ring.name().toStdString();
  EXPECT_EQ(shot.size(), QSize(618, 496));
}
