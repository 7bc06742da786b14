// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The invariants every engine operation keeps, as a test helper that returns the
// first broken one (empty when all hold).

#include <string>

#include "engine/game_state.h"
#include "engine/progression.h"

namespace testing_support {

// Checks run in an order that lets later ones rely on earlier ones: a ring number is range-checked
// before it indexes the tally, and the tally is complete, held ring included, before it is judged.
inline std::string BrokenInvariant(const engine::GameState& s) {
  using namespace engine;
  if (s.MagnetPeg < 1 || s.MagnetPeg > 3) return "MagnetPeg out of 1..3";
  if (s.RingCount < MinRingCount || s.RingCount > MaxRingCount) return "RingCount out of 1..10";
  int seen[11] = {};
  if (s.HeldRing > 10) return "HeldRing out of 0..10";
  if (s.HeldRing != 0) ++seen[s.HeldRing];
  for (int peg = 1; peg <= 3; ++peg) {
    bool gap = false;
    int below = 0;
    // Level 1 is the bottom, so a ring met after an empty level is floating.
    for (int level = 1; level <= 10; ++level) {
      const int ring = Cell(s, peg, level);
      if (ring == 0) {
        gap = true;
        continue;
      }
      if (gap) return "gap below a ring on peg " + std::to_string(peg);
      if (ring > 10) return "ring number out of range";
      // Numbers must rise going up: 3 then 5 passes, 5 then 3 or 5 twice fails.
      if (ring <= below) return "larger ring on a smaller one on peg " + std::to_string(peg);
      below = ring;
      ++seen[ring];
    }
  }
  for (int ring = 1; ring <= 10; ++ring) {
    // With RingCount 4, rings 1 to 4 must each turn up once and 5 to 10 not at all.
    const int want = ring <= s.RingCount ? 1 : 0;
    if (seen[ring] != want)
      return "ring " + std::to_string(ring) + " found " + std::to_string(seen[ring]) + " times";
  }
  if (s.HeldRing != 0 && !s.MagnetOn) return "ring held while the magnet is off";
  return {};
}

}  // namespace testing_support
