// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/game_state.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{0};
  return generator;
}

std::uint32_t MillisecondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto today = floor<days>(now);
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(now - today).count());
}

bool PlayableCount(int count) {
  return count >= MinRingCount && count <= MaxRingCount;
}

MagnetReport Lift(GameState& s, int level) {
  const std::uint8_t ring = Cell(s, s.MagnetPeg, level);
  s.HeldRing = ring;
  Cell(s, s.MagnetPeg, level) = 0;
  return {MagnetEvent::Lifted, ring, static_cast<std::uint8_t>(level), false};
}

}  // namespace

int TopLevel(const GameState& s, int peg) {
  // All ten levels on purpose: the last occupied one is the top.
  int top = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    if (Cell(s, peg, level) != 0) top = level;
  }
  return top;
}

int DropLevel(const GameState& s, int peg) {
  int level = 1;
  while (level <= kLevelCount && Cell(s, peg, level) != 0) ++level;
  return level;
}

void SeedGenerator(std::uint32_t seed) {
  Generator().seed(seed);
}

int DrawBit() {
  return static_cast<int>(Generator()() & 1U);
}

void InitGameState(GameState& s) {
  s.SplashPending = true;
  s.SoundOn = true;
  SeedGenerator(MillisecondsSinceMidnight());
  s.RingCount = DefaultRingCount;
  ResetBoard(s);
}

void ResetBoard(GameState& s) {
  // A count outside 1..10 would write past the peg; a stray marker never gets that far.
  if (!PlayableCount(s.RingCount)) {
    s.RingCount =
        static_cast<std::uint8_t>(std::clamp<int>(s.RingCount, MinRingCount, MaxRingCount));
  }
  s.HeldRing = 0;
  s.MagnetOn = false;
  s.MagnetPeg = 1;
  for (auto& peg : s.Board) peg.fill(0);
  for (int k = 1; k <= s.RingCount; ++k) Cell(s, 1, k) = static_cast<std::uint8_t>(k);
}

StepReport StepRight(GameState& s) {
  if (s.MagnetPeg >= kPegCount) return {false, s.MagnetPeg, 0};
  ++s.MagnetPeg;
  return {true, s.MagnetPeg, s.HeldRing};
}

StepReport StepLeft(GameState& s) {
  if (s.MagnetPeg <= 1) return {false, s.MagnetPeg, 0};
  --s.MagnetPeg;
  return {true, s.MagnetPeg, s.HeldRing};
}

MagnetReport SwitchMagnetOn(GameState& s) {
  if (s.MagnetOn) return {MagnetEvent::Unchanged, 0, 0, false};
  s.MagnetOn = true;
  const int top = TopLevel(s, s.MagnetPeg);
  if (top == 0) return {MagnetEvent::SwitchedOn, 0, 0, false};
  return Lift(s, top);
}

MagnetReport PickUpTick(GameState& s) {
  if (!s.MagnetOn || s.HeldRing != 0) return {MagnetEvent::Unchanged, 0, 0, false};
  const int top = TopLevel(s, s.MagnetPeg);
  if (top == 0) return {MagnetEvent::Unchanged, 0, 0, false};
  return Lift(s, top);
}

bool PickUpPossible(const GameState& s) {
  return s.MagnetOn && s.HeldRing == 0;
}

bool OneMoveFromSolved(const GameState& s) {
  if (!PlayableCount(s.RingCount)) return false;
  // The others, largest first from the bottom, as a finished peg holds them.
  for (int level = 1; level <= kLevelCount; ++level) {
    const int expected = level < s.RingCount ? level : 0;
    if (Cell(s, kPegCount, level) != expected) return false;
  }
  return true;
}

MagnetReport SwitchMagnetOff(GameState& s) {
  if (!s.MagnetOn) return {MagnetEvent::Unchanged, 0, 0, false};
  s.MagnetOn = false;
  if (s.HeldRing == 0) return {MagnetEvent::SwitchedOff, 0, 0, false};

  const int level = DropLevel(s, s.MagnetPeg);
  const auto at = static_cast<std::uint8_t>(level);
  if (level > 1 && Cell(s, s.MagnetPeg, level - 1) > s.HeldRing) {
    s.MagnetOn = true;
    return {MagnetEvent::Refused, s.HeldRing, at, false};
  }

  const std::uint8_t ring = s.HeldRing;
  Cell(s, s.MagnetPeg, level) = ring;
  s.HeldRing = 0;

  bool solved = false;
  if (s.MagnetPeg == kPegCount && PlayableCount(s.RingCount)) {
    const auto& right = s.Board[kPegCount - 1];
    const auto filled = std::count_if(right.begin(), right.end(), [](auto c) { return c != 0; });
    solved = filled == s.RingCount;
  }
  return {MagnetEvent::Placed, ring, at, solved};
}

}  // namespace engine
