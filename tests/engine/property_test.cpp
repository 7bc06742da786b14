// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Random play: after every operation the invariants hold and the report
// describes exactly the change that happened.
#include <gtest/gtest.h>

#include <random>

#include "engine/game_state.h"
#include "tests/support/invariants.h"

using namespace engine;

namespace {

// The expected result is worked out from the old state alone. On peg 1 with dir -1 the wanted peg
// is 0, so nothing moves, and carriedRing must be 0 even if the magnet holds a ring. A failed
// ASSERT leaves only this helper, so the caller has to check for it.
void CheckStep(const GameState& before, const GameState& after, const StepReport& r, int dir) {
  const int wanted = before.MagnetPeg + dir;
  const bool canMove = wanted >= 1 && wanted <= 3;
  ASSERT_EQ(r.moved, canMove);
  ASSERT_EQ(r.peg, after.MagnetPeg);
  ASSERT_EQ(after.MagnetPeg, canMove ? wanted : before.MagnetPeg);
  ASSERT_EQ(r.carriedRing, canMove ? before.HeldRing : 0);
  ASSERT_EQ(after.Board, before.Board);
  ASSERT_EQ(after.HeldRing, before.HeldRing);
  ASSERT_EQ(after.MagnetOn, before.MagnetOn);
}

void CheckMagnet(const GameState& before, const GameState& after, const MagnetReport& r) {
  const int peg = after.MagnetPeg;
  ASSERT_EQ(peg, before.MagnetPeg);
  ASSERT_TRUE(!r.solved || r.event == MagnetEvent::Placed);
  switch (r.event) {
    case MagnetEvent::Unchanged:
    case MagnetEvent::Refused:
      ASSERT_EQ(after.Board, before.Board);
      ASSERT_EQ(after.HeldRing, before.HeldRing);
      ASSERT_EQ(after.MagnetOn, before.MagnetOn);
      // A higher number may not lie under a lower one: ring 2 over ring 3 on level 1 is refused
      // with level 2, the free cell it would have taken.
      if (r.event == MagnetEvent::Refused) {
        ASSERT_TRUE(after.MagnetOn);
        ASSERT_EQ(r.ring, after.HeldRing);
        ASSERT_GT(Cell(after, peg, r.level - 1), r.ring);
        ASSERT_EQ(Cell(after, peg, r.level), 0);
      }
      break;
    case MagnetEvent::SwitchedOn:
      ASSERT_TRUE(after.MagnetOn && !before.MagnetOn);
      // Plain switching on is reported only over an empty peg; with a ring below, the event is
      // Lifted.
      ASSERT_EQ(TopLevel(after, peg), 0);
      ASSERT_EQ(after.Board, before.Board);
      break;
    case MagnetEvent::SwitchedOff:
      ASSERT_TRUE(!after.MagnetOn && before.MagnetOn);
      ASSERT_EQ(after.Board, before.Board);
      break;
    case MagnetEvent::Lifted:
      // The old magnet state is not checked, since a lift can come from switching on or from a
      // later tick with the magnet already on.
      ASSERT_TRUE(after.MagnetOn);
      ASSERT_EQ(before.HeldRing, 0);
      ASSERT_EQ(after.HeldRing, r.ring);
      ASSERT_EQ(Cell(before, peg, r.level), r.ring);
      ASSERT_EQ(Cell(after, peg, r.level), 0);
      ASSERT_EQ(TopLevel(before, peg), r.level);
      break;
    case MagnetEvent::Placed: {
      ASSERT_FALSE(after.MagnetOn);
      ASSERT_EQ(after.HeldRing, 0);
      ASSERT_EQ(before.HeldRing, r.ring);
      ASSERT_EQ(Cell(after, peg, r.level), r.ring);
      // The level is asked of the old state, because in the new one the ring already fills that
      // cell.
      ASSERT_EQ(DropLevel(before, peg), r.level);
      int onRight = 0;
      for (int level = 1; level <= 10; ++level) onRight += Cell(after, 3, level) != 0;
      ASSERT_EQ(r.solved, peg == 3 && onRight == after.RingCount);
      break;
    }
  }
}

}  // namespace

TEST(RandomPlay, InvariantsAndReportsHoldOverEveryRingCount) {
  int operations = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    for (int count = 1; count <= 10; ++count) {
      // Counts stay below 100, so each pair of seed and count gets its own sequence, from 101 to
      // 410.
      std::mt19937 random(seed * 100 + count);
      GameState s{};
      InitGameState(s);
      s.RingCount = static_cast<std::uint8_t>(count);
      ResetBoard(s);
      for (int i = 0; i < 2600; ++i, ++operations) {
        const GameState before = s;
        const int op = static_cast<int>(random() % 100);
        if (op < 25) {
          const auto r = StepLeft(s);
          CheckStep(before, s, r, -1);
        } else if (op < 50) {
          const auto r = StepRight(s);
          CheckStep(before, s, r, +1);
        } else if (op < 68) {
          // The state is passed by reference, so the check sees it after the switch, whatever
          // order the arguments are evaluated in.
          CheckMagnet(before, s, SwitchMagnetOn(s));
        } else if (op < 88) {
          CheckMagnet(before, s, SwitchMagnetOff(s));
        } else if (op < 99) {
          CheckMagnet(before, s, PickUpTick(s));
        } else {
          ResetBoard(s);
        }
        // Without this stop the loop would play on after a failed helper, and the seed, count and
        // operation would not be printed.
        if (HasFatalFailure()) {
          FAIL() << "seed " << seed << " count " << count << " operation " << i;
        }
        const auto broken = testing_support::BrokenInvariant(s);
        ASSERT_EQ(broken, "") << "seed " << seed << " count " << count << " operation " << i;
      }
    }
  }
  // 4 seeds, 10 counts and 2600 steps make 104000 operations, so shortening a loop can fail here.
  EXPECT_GE(operations, 100000);
}
