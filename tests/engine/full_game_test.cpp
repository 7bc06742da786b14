// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The shortest solution of every ring count, played through the operations.
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "tests/support/invariants.h"

using namespace engine;

namespace {

struct Player {
  GameState& s;
  int placements = 0;
  // Stays -1 until a drop reports solved, then holds that placement's number, counted from 1
  // because `placements` is raised before the check.
  int solvedAt = -1;

  void GoTo(int peg) {
    while (s.MagnetPeg < peg) ASSERT_TRUE(StepRight(s).moved);
    while (s.MagnetPeg > peg) ASSERT_TRUE(StepLeft(s).moved);
  }

  void Move(int from, int to) {
    GoTo(from);
    const auto lift = SwitchMagnetOn(s);
    ASSERT_EQ(lift.event, MagnetEvent::Lifted);
    GoTo(to);
    const auto drop = SwitchMagnetOff(s);
    ASSERT_EQ(drop.event, MagnetEvent::Placed) << "refused from " << from << " to " << to;
    ++placements;
    if (drop.solved) {
      ASSERT_EQ(solvedAt, -1) << "solved twice";
      solvedAt = placements;
    }
    ASSERT_EQ(testing_support::BrokenInvariant(s), "");
  }

  // Moves the n smallest rings: the n - 1 smaller ones go aside to `via`, the largest of the n
  // goes to `to`, then the others go on top of it. Three rings take 3 + 1 + 3 = 7 placements.
  void Solve(int n, int from, int to, int via) {
    if (n == 0) return;
    Solve(n - 1, from, via, to);
    Move(from, to);
    Solve(n - 1, via, to, from);
  }
};

}  // namespace

class FullGame : public ::testing::TestWithParam<int> {};

TEST_P(FullGame, ShortestSolutionSolvesOnItsLastPlacement) {
  const int count = GetParam();
  GameState s{};
  InitGameState(s);
  // The count must be set before ResetBoard, which lays out peg 1 from it.
  s.RingCount = static_cast<std::uint8_t>(count);
  ResetBoard(s);
  Player player{s};
  player.Solve(count, 1, 3, 2);
  // 2^count - 1 is the fewest moves possible, from 1 for one ring to 1023 for ten.
  const int moves = (1 << count) - 1;
  EXPECT_EQ(player.placements, moves);
  EXPECT_EQ(player.solvedAt, moves);
  for (int level = 1; level <= count; ++level) EXPECT_EQ(Cell(s, 3, level), level);
}

// Range leaves out its end, so the counts are 1 to 10.
INSTANTIATE_TEST_SUITE_P(EveryCount, FullGame, ::testing::Range(1, 11));

// The same full transfer of three rings, but to peg 2: only a complete peg 3 counts as solved.
TEST(FullGame, AllRingsOnTheMiddlePegNeverSolve) {
  GameState s{};
  InitGameState(s);
  Player player{s};
  player.Solve(3, 1, 2, 3);
  EXPECT_EQ(player.solvedAt, -1);
}
