// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The magnet mechanics, case by case.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/game_state.h"
#include "tests/support/invariants.h"

using namespace engine;

namespace {

// A state with the given rings on each peg (bottom first).
GameState Make(int count, std::vector<int> peg1, std::vector<int> peg2, std::vector<int> peg3,
               int magnetPeg = 1, bool on = false, int held = 0) {
  // Starts from all zeros, so SoundOn and SplashPending are false and unlisted cells are empty.
  // Nothing checks that the rings fit the count or the size order, which lets tests build boards
  // that play could not reach.
  GameState s{};
  s.RingCount = static_cast<std::uint8_t>(count);
  s.MagnetPeg = static_cast<std::uint8_t>(magnetPeg);
  s.MagnetOn = on;
  s.HeldRing = static_cast<std::uint8_t>(held);
  const std::vector<int>* pegs[] = {&peg1, &peg2, &peg3};
  for (int p = 0; p < 3; ++p) {
    for (size_t l = 0; l < pegs[p]->size(); ++l) {
      // Board is indexed from 0, while pegs and levels are counted from 1 elsewhere: the first
      // ring of `peg2` goes to Board[1][0], which is Cell(s, 2, 1).
      s.Board[p][l] = static_cast<std::uint8_t>((*pegs[p])[l]);
    }
  }
  return s;
}

// Lists the rings from the bottom up and skips empty cells, so a gap below a ring does not show.
// Tests that care about the exact level check Cell as well.
std::vector<int> PegRings(const GameState& s, int peg) {
  std::vector<int> rings;
  for (int level = 1; level <= 10; ++level) {
    if (Cell(s, peg, level) != 0) rings.push_back(Cell(s, peg, level));
  }
  return rings;
}

}  // namespace

TEST(GameStateLayout, SevenFieldsOfOneByteInOrder) {
  // These are checked when the test is compiled. The 30 board bytes follow four single bytes, so
  // they take offsets 4 to 33 and SoundOn comes at 34; the whole state is 36 bytes.
  static_assert(sizeof(GameState) == 1 + 1 + 1 + 1 + 30 + 1 + 1);
  static_assert(offsetof(GameState, MagnetPeg) == 0);
  static_assert(offsetof(GameState, MagnetOn) == 1);
  static_assert(offsetof(GameState, RingCount) == 2);
  static_assert(offsetof(GameState, HeldRing) == 3);
  static_assert(offsetof(GameState, Board) == 4);
  static_assert(offsetof(GameState, SoundOn) == 34);
  static_assert(offsetof(GameState, SplashPending) == 35);
  GameState s{};
  // The index is (2 - 1) * 10 + (1 - 1) = 10. Were levels the outer dimension, the same cell would
  // be at index 1.
  Cell(s, 2, 1) = 7;  // pegs outermost: peg 2 level 1 is the eleventh cell
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&s.Board)[10], 7);
}

TEST(InitGameState, StartsWithThreeRingsSoundOnAndSplashPending) {
  GameState s{};
  // Values other than the expected ones, so the checks below fail if InitGameState leaves one of
  // these fields as it was.
  s.MagnetPeg = 3;
  s.MagnetOn = true;
  s.HeldRing = 2;
  InitGameState(s);
  EXPECT_EQ(s.MagnetPeg, 1);
  EXPECT_FALSE(s.MagnetOn);
  EXPECT_EQ(s.RingCount, 3);
  EXPECT_EQ(s.HeldRing, 0);
  EXPECT_EQ(PegRings(s, 1), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(PegRings(s, 2).empty());
  EXPECT_TRUE(PegRings(s, 3).empty());
  EXPECT_TRUE(s.SoundOn);
  EXPECT_TRUE(s.SplashPending);
}

class ResetBoardCount : public ::testing::TestWithParam<int> {};

TEST_P(ResetBoardCount, PutsRingKOnLevelKOfPegOne) {
  const int count = GetParam();
  // Everything a reset must undo is set: rings on pegs 2 and 3, peg 1 empty, the magnet on over
  // peg 3 and ring 2 held.
  GameState s = Make(count, {}, {4, 5}, {1}, 3, true, 2);
  ResetBoard(s);
  std::vector<int> expected;
  for (int k = 1; k <= count; ++k) expected.push_back(k);
  EXPECT_EQ(PegRings(s, 1), expected);
  // PegRings would give the same list if the rings sat too high with a gap below, so each level is
  // checked by itself.
  for (int k = 1; k <= count; ++k) EXPECT_EQ(Cell(s, 1, k), k);
  EXPECT_TRUE(PegRings(s, 2).empty());
  EXPECT_TRUE(PegRings(s, 3).empty());
  EXPECT_EQ(s.MagnetPeg, 1);
  EXPECT_FALSE(s.MagnetOn);
  EXPECT_EQ(s.HeldRing, 0);
  EXPECT_EQ(s.RingCount, count);
  EXPECT_EQ(testing_support::BrokenInvariant(s), "");
}

INSTANTIATE_TEST_SUITE_P(EveryCount, ResetBoardCount, ::testing::Range(1, 11));

// A count outside 1..10 must never write past a peg; the board is laid out for
// the nearest playable count instead.
TEST(ResetBoardGuard, CountsOutsideTheRangeStayInsideTheBoard) {
  struct Case {
    int count;
    int laidOut;
  };
  // 0 is raised to 1 and the others are lowered to 10; 255 is the largest count that the one-byte
  // field can hold.
  for (const Case c : {Case{0, 1}, Case{11, 10}, Case{100, 10}, Case{255, 10}}) {
    // Every member consists of single bytes, so no padding lies between them and a write just
    // outside the state changes one of the known bytes.
    struct Guarded {
      std::uint8_t before[8];
      GameState s;
      std::uint8_t after[8];
    } g{};
    std::fill(std::begin(g.before), std::end(g.before), 0xAB);
    std::fill(std::begin(g.after), std::end(g.after), 0xCD);
    g.s.RingCount = static_cast<std::uint8_t>(c.count);
    // SoundOn lies directly behind the board, so zeros written past the last cell would turn it
    // off.
    g.s.SoundOn = true;
    ResetBoard(g.s);
    // The corrected count is written back to the state, so RingCount and the board agree after the
    // reset.
    EXPECT_EQ(g.s.RingCount, c.laidOut) << c.count;
    EXPECT_EQ(static_cast<int>(PegRings(g.s, 1).size()), c.laidOut) << c.count;
    EXPECT_TRUE(g.s.SoundOn) << "a field after the board was overwritten, count " << c.count;
    for (auto b : g.before) EXPECT_EQ(b, 0xAB);
    for (auto a : g.after) EXPECT_EQ(a, 0xCD);
  }
}

TEST(SolvedTestGuard, MarkerCountNeverSolves) {
  // Ring 3 is held over rings 1 and 2 on peg 3, a drop that solves a three-ring game. Only the
  // marker put in RingCount afterwards makes the difference: the ring is still placed, but nothing
  // is solved.
  GameState s = Make(3, {}, {}, {1, 2}, 3, true, 3);
  s.RingCount = AllLevelsPassed;
  const auto r = SwitchMagnetOff(s);
  EXPECT_EQ(r.event, MagnetEvent::Placed);
  EXPECT_FALSE(r.solved);
}

// `held` is the ring on the magnet before the step, and `carried` is what the result reports. They
// differ when the step is blocked: at peg 3 with ring 3 held, carried is 0 although the ring stays
// on the magnet.
struct StepCase {
  const char* name;
  int from;
  bool right;
  int held;
  bool moved;
  int peg;
  int carried;
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, MoveOnePegOrStayAtTheEnds) {
  const auto& c = GetParam();
  // The magnet is on exactly when the case holds a ring.
  GameState s = Make(3, {1, 2}, {}, {}, c.from, c.held != 0, c.held);
  const GameState before = s;
  const auto r = c.right ? StepRight(s) : StepLeft(s);
  EXPECT_EQ(r.moved, c.moved);
  // The result names the peg the magnet is over after the call, which at either end is the one it
  // started from.
  EXPECT_EQ(r.peg, c.peg);
  EXPECT_EQ(r.carriedRing, c.carried);
  EXPECT_EQ(s.MagnetPeg, c.peg);
  EXPECT_EQ(s.HeldRing, before.HeldRing);
  EXPECT_EQ(s.MagnetOn, before.MagnetOn);
  EXPECT_EQ(s.Board, before.Board);
}

INSTANTIATE_TEST_SUITE_P(Table, Steps,
                         ::testing::Values(StepCase{"RightFrom1", 1, true, 0, true, 2, 0},
                                           StepCase{"RightFrom2Carrying", 2, true, 3, true, 3, 3},
                                           StepCase{"RightAt3", 3, true, 0, false, 3, 0},
                                           StepCase{"RightAt3Carrying", 3, true, 3, false, 3, 0},
                                           StepCase{"LeftFrom3Carrying", 3, false, 3, true, 2, 3},
                                           StepCase{"LeftFrom2", 2, false, 0, true, 1, 0},
                                           StepCase{"LeftAt1", 1, false, 0, false, 1, 0},
                                           StepCase{"LeftAt1Carrying", 1, false, 3, false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwitchMagnetOn, LiftsTheTopRingNotTheBottomOne) {
  GameState s{};
  InitGameState(s);
  const auto r = SwitchMagnetOn(s);
  EXPECT_EQ(r.event, MagnetEvent::Lifted);
  // Rings are numbered from the largest, so on a new board ring 3 is both the smallest and the top
  // one, at level 3.
  EXPECT_EQ(r.ring, 3);
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(s.HeldRing, 3);
  EXPECT_TRUE(s.MagnetOn);
  EXPECT_EQ(PegRings(s, 1), (std::vector<int>{1, 2}));

  // With a ring already held, switching on again must not lift ring 2 as well.
  const auto again = SwitchMagnetOn(s);
  EXPECT_EQ(again.event, MagnetEvent::Unchanged);
  EXPECT_EQ(s.HeldRing, 3);
  EXPECT_EQ(PegRings(s, 1), (std::vector<int>{1, 2}));
}

TEST(SwitchMagnetOn, OverAnEmptyPegThenPickUpTickAfterAStep) {
  // The full peg is 1 and the magnet starts over the empty peg 2, so switching on finds nothing to
  // lift.
  GameState s = Make(3, {1, 2, 3}, {}, {}, 2);
  EXPECT_EQ(SwitchMagnetOn(s).event, MagnetEvent::SwitchedOn);
  EXPECT_TRUE(s.MagnetOn);
  EXPECT_EQ(s.HeldRing, 0);
  EXPECT_EQ(PickUpTick(s).event, MagnetEvent::Unchanged);  // still over the empty peg
  ASSERT_TRUE(StepLeft(s).moved);
  EXPECT_EQ(s.HeldRing, 0);  // a step never lifts by itself
  const auto r = PickUpTick(s);
  EXPECT_EQ(r.event, MagnetEvent::Lifted);
  EXPECT_EQ(r.ring, 3);
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(s.HeldRing, 3);
}

TEST(PickUpTick, IdleWhenOffOrAlreadyHolding) {
  // Each state has one reason to stay idle, with rings below the magnet in both: the magnet is
  // off, or it already holds ring 3.
  for (const GameState start :
       {Make(3, {1, 2, 3}, {}, {}, 1, false, 0), Make(3, {1, 2}, {}, {}, 1, true, 3)}) {
    GameState s = start;
    const auto r = PickUpTick(s);
    EXPECT_EQ(r.event, MagnetEvent::Unchanged);
    EXPECT_EQ(s.Board, start.Board);
    EXPECT_EQ(s.HeldRing, start.HeldRing);
    EXPECT_EQ(s.MagnetOn, start.MagnetOn);
  }
}

// PickUpPossible says exactly when PickUpTick may lift, now or after steps.
TEST(PickUpPossible, OnlyWhileTheMagnetIsOnAndEmpty) {
  struct Case {
    const char* name;
    GameState state;
    bool possible;
  } cases[] = {
      {"off and empty", Make(3, {1, 2, 3}, {}, {}, 1, false, 0), false},
      {"on and holding", Make(3, {1, 2}, {}, {}, 1, true, 3), false},
      {"on and empty over a ring", Make(3, {1, 2, 3}, {}, {}, 1, true, 0), true},
      {"on and empty over an empty peg", Make(3, {1, 2, 3}, {}, {}, 2, true, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PickUpPossible(c.state), c.possible);
    GameState s = c.state;
    // Only the negative answer is checked against PickUpTick. A positive one does not promise a
    // lift now: over an empty peg the tick does nothing until a step brings the magnet over a
    // ring.
    if (!c.possible) {
      EXPECT_EQ(PickUpTick(s).event, MagnetEvent::Unchanged);
    }
  }
  GameState s = Make(3, {1, 2, 3}, {}, {}, 1, false, 0);
  SwitchMagnetOn(s);  // lifts at once
  EXPECT_FALSE(PickUpPossible(s));
  // This puts ring 3 back on peg 1, so the magnet is now empty but off, which also rules out a
  // pick-up.
  SwitchMagnetOff(s);
  EXPECT_FALSE(PickUpPossible(s));
  StepRight(s);
  SwitchMagnetOn(s);  // over the empty middle peg
  EXPECT_TRUE(PickUpPossible(s));
  // Back over peg 1 with the magnet still on, the tick lifts ring 3, and a held ring ends the
  // possibility.
  StepLeft(s);
  PickUpTick(s);
  EXPECT_FALSE(PickUpPossible(s));
}

// What decides is that the right peg holds rings 1 to RingCount - 1 in order and the smallest ring
// is not there yet. Where the smallest ring is, and where the magnet stands, makes no difference.
// With one ring no others are needed, so even a new board qualifies.
TEST(OneMoveFromSolved, OnlyWithEveryRingButTheSmallestOnTheRightPeg) {
  struct Case {
    const char* name;
    GameState state;
    bool near;
  } cases[] = {
      {"smallest held over the left peg", Make(3, {}, {}, {1, 2}, 1, true, 3), true},
      {"smallest held over the right peg", Make(3, {}, {}, {1, 2}, 3, true, 3), true},
      {"smallest on the left peg", Make(3, {3}, {}, {1, 2}, 1, false, 0), true},
      {"smallest on the middle peg", Make(3, {}, {3}, {1, 2}, 3, false, 0), true},
      {"one ring, new board", Make(1, {1}, {}, {}, 1, false, 0), true},
      {"ten rings", Make(10, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, true, 10), true},
      {"solved", Make(3, {}, {}, {1, 2, 3}, 3, false, 0), false},
      {"a larger ring held", Make(3, {}, {3}, {1}, 2, true, 2), false},
      {"a larger ring elsewhere", Make(3, {2}, {}, {1}, 1, true, 3), false},
      {"the right peg out of order", Make(3, {}, {}, {2, 1}, 1, true, 3), false},
      {"a new board", Make(3, {1, 2, 3}, {}, {}, 1, false, 0), false},
      {"all passed", Make(100, {}, {}, {}, 1, true, 1), false},  // AllLevelsPassed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OneMoveFromSolved(c.state), c.near);
  }
  // Where it holds, the smallest ring's move to the right peg does solve.
  GameState s = Make(3, {3}, {}, {1, 2}, 1, false, 0);
  // The magnet lifts ring 3 from peg 1, takes two steps to peg 3 and drops it on ring 2 at level
  // 3. Once solved, the board is no longer one move away.
  ASSERT_TRUE(OneMoveFromSolved(s));
  SwitchMagnetOn(s);
  StepRight(s);
  StepRight(s);
  EXPECT_TRUE(SwitchMagnetOff(s).solved);
  EXPECT_FALSE(OneMoveFromSolved(s));
}

// `ring` and `level` are what the result reports. For a refused drop, the level is the one the
// ring would have taken: ring 1 over a peg holding only ring 3 gives level 2.
struct DropCase {
  const char* name;
  GameState start;
  MagnetEvent event;
  int ring;
  int level;
  bool solved;
};

class Drops : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drops, FollowTheSizeRule) {
  const auto& c = GetParam();
  GameState s = c.start;
  const auto r = SwitchMagnetOff(s);
  EXPECT_EQ(r.event, c.event);
  EXPECT_EQ(r.ring, c.ring);
  EXPECT_EQ(r.level, c.level);
  EXPECT_EQ(r.solved, c.solved);
  EXPECT_EQ(s.MagnetPeg, c.start.MagnetPeg);
  // A refusal leaves the magnet on and the ring held, so the player can carry it elsewhere. The
  // default branch covers SwitchedOff and Unchanged, where no ring was held and the board must
  // stay as it was.
  switch (c.event) {
    case MagnetEvent::Refused:
      EXPECT_TRUE(s.MagnetOn);
      EXPECT_EQ(s.HeldRing, c.start.HeldRing);
      EXPECT_EQ(s.Board, c.start.Board);
      break;
    case MagnetEvent::Placed:
      EXPECT_FALSE(s.MagnetOn);
      EXPECT_EQ(s.HeldRing, 0);
      EXPECT_EQ(Cell(s, s.MagnetPeg, c.level), c.ring);
      break;
    default:
      EXPECT_FALSE(s.MagnetOn);
      EXPECT_EQ(s.Board, c.start.Board);
  }
  EXPECT_EQ(testing_support::BrokenInvariant(s), "");
}

// A higher number means a smaller ring, so ring 3 may go on ring 2, but ring 1 may not go on ring
// 3. The last two cases show that solving needs all the rings on peg 3: three on the middle peg do
// not count, nor does ring 3 on ring 2 while ring 1 is still on peg 1.
INSTANTIATE_TEST_SUITE_P(
    Table, Drops,
    ::testing::Values(DropCase{"LargerOnSmallerRefused", Make(3, {2}, {3}, {}, 2, true, 1),
                               MagnetEvent::Refused, 1, 2, false},
                      DropCase{"SmallerOnLargerPlaced", Make(3, {1}, {2}, {}, 2, true, 3),
                               MagnetEvent::Placed, 3, 2, false},
                      DropCase{"EmptyPegLevelOne", Make(3, {2, 3}, {}, {}, 2, true, 1),
                               MagnetEvent::Placed, 1, 1, false},
                      DropCase{"NothingHeld", Make(3, {1, 2, 3}, {}, {}, 2, true, 0),
                               MagnetEvent::SwitchedOff, 0, 0, false},
                      DropCase{"AlreadyOff", Make(3, {1, 2, 3}, {}, {}, 2, false, 0),
                               MagnetEvent::Unchanged, 0, 0, false},
                      DropCase{"OneRingSolved", Make(1, {}, {}, {}, 3, true, 1),
                               MagnetEvent::Placed, 1, 1, true},
                      DropCase{"LastRingSolves", Make(3, {}, {}, {1, 2}, 3, true, 3),
                               MagnetEvent::Placed, 3, 3, true},
                      DropCase{"AllOnMiddlePegNotSolved", Make(3, {}, {1, 2}, {}, 2, true, 3),
                               MagnetEvent::Placed, 3, 3, false},
                      DropCase{"PegThreeNotYetFull", Make(3, {1}, {}, {2}, 3, true, 3),
                               MagnetEvent::Placed, 3, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The refused ring 1 stays on the magnet through the step to peg 3, where the second drop puts it
// on level 1 without another lift.
TEST(RefusedDrop, CanBeRetriedOnAnEmptyPeg) {
  GameState s = Make(3, {2}, {3}, {}, 2, true, 1);
  ASSERT_EQ(SwitchMagnetOff(s).event, MagnetEvent::Refused);
  ASSERT_TRUE(StepRight(s).moved);
  const auto r = SwitchMagnetOff(s);
  EXPECT_EQ(r.event, MagnetEvent::Placed);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(Cell(s, 3, 1), 1);
}

TEST(SolvingDrop, LeavesTheMagnetOffOverPegThree) {
  GameState s{};
  InitGameState(s);
  // InitGameState has laid out three rings, so the board must be reset for the new count to take
  // effect.
  s.RingCount = 1;
  ResetBoard(s);
  EXPECT_EQ(SwitchMagnetOn(s).event, MagnetEvent::Lifted);
  StepRight(s);
  StepRight(s);
  const auto r = SwitchMagnetOff(s);
  EXPECT_EQ(r.event, MagnetEvent::Placed);
  EXPECT_EQ(r.level, 1);
  EXPECT_TRUE(r.solved);
  // Solving does not send the magnet back to peg 1 or start a new board; it stays over peg 3 as
  // after any other placement there.
  EXPECT_FALSE(s.MagnetOn);
  EXPECT_EQ(s.MagnetPeg, 3);
  EXPECT_EQ(s.HeldRing, 0);
}
