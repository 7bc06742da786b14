// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one record of the game and the operations that change it. Pegs are 1 (left)
// to 3 (right), levels 1 (bottom) to 10, rings 1 (largest) to 10 (smallest);
// 0 means no ring.

#include <array>
#include <cstdint>

namespace engine {

inline constexpr std::uint8_t kPegCount = 3;
inline constexpr std::uint8_t kLevelCount = 10;

// The ring counts a game may have, the count of the first game, and the marker that
// stands in RingCount while the victory window awaits its answer after the last level.
inline constexpr std::uint8_t MinRingCount = 1;
inline constexpr std::uint8_t MaxRingCount = 10;
inline constexpr std::uint8_t DefaultRingCount = 3;
inline constexpr std::uint8_t AllLevelsPassed = 100;

using Peg = std::array<std::uint8_t, kLevelCount>;  // [level - 1] = ring number

struct GameState {
  std::uint8_t MagnetPeg;  // 1..3
  bool MagnetOn;           // switched on; it holds a ring only when HeldRing is set
  std::uint8_t RingCount;  // 1..10; AllLevelsPassed while the victory window awaits an answer
  std::uint8_t HeldRing;   // 0 = none
  std::array<Peg, kPegCount> Board;  // [peg - 1][level - 1]
  bool SoundOn;
  bool SplashPending;
};

struct StepReport {
  bool moved;
  std::uint8_t peg;          // MagnetPeg after the call
  std::uint8_t carriedRing;  // HeldRing during the step
};

enum class MagnetEvent { Unchanged, SwitchedOn, Lifted, SwitchedOff, Placed, Refused };

struct MagnetReport {
  MagnetEvent event;
  std::uint8_t ring;   // 0 = none
  std::uint8_t level;  // 0 = none
  bool solved;         // only with Placed
};

// 1-based access, as the game speaks of pegs and levels.
inline std::uint8_t& Cell(GameState& s, int peg, int level) {
  return s.Board[peg - 1][level - 1];
}
inline std::uint8_t Cell(const GameState& s, int peg, int level) {
  return s.Board[peg - 1][level - 1];
}

// Top ring of a peg: the last occupied level over all ten; 0 when empty.
int TopLevel(const GameState& s, int peg);
// Drop level of a peg: the first empty level from the bottom.
int DropLevel(const GameState& s, int peg);

// Sound on, three rings, splash pending, generator seeded, new board.
void InitGameState(GameState& s);
// A new board for the current RingCount: magnet off and empty over peg 1.
void ResetBoard(GameState& s);
StepReport StepLeft(GameState& s);
StepReport StepRight(GameState& s);
MagnetReport SwitchMagnetOn(GameState& s);
MagnetReport SwitchMagnetOff(GameState& s);
// Run every 55 ms: a magnet that is on and empty lifts the top ring below it.
MagnetReport PickUpTick(GameState& s);
// Whether PickUpTick can lift anything now or after a step: the magnet is on and empty.
bool PickUpPossible(const GameState& s);
// Whether one move of the smallest ring solves the puzzle: every other ring stands
// on the right peg, the smallest does not (it is held, or on another peg).
bool OneMoveFromSolved(const GameState& s);

// The generator behind the choice of praise: 0 or 1 with equal chance.
void SeedGenerator(std::uint32_t seed);
int DrawBit();

}  // namespace engine
