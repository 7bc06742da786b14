// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as the text of the ring-count field: the parse, the acceptance and the
// spin buttons are compared with a plain reading of the rule.

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_state.h"
#include "engine/progression.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/invariants.h"

namespace {

using engine::GameState;

// Bytes up to 32 are trimmed at both ends; what is left must be digits only and fit an int.
std::optional<int> Reading(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

bool Same(const GameState& a, const GameState& b) {
  return a.MagnetPeg == b.MagnetPeg && a.MagnetOn == b.MagnetOn && a.RingCount == b.RingCount &&
         a.HeldRing == b.HeldRing && a.Board == b.Board && a.SoundOn == b.SoundOn &&
         a.SplashPending == b.SplashPending;
}

std::string Shown(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "no value";
}

void CheckAccept(GameState s, std::string_view text, const std::optional<int>& wanted) {
  const GameState before = s;
  const bool accepted = engine::AcceptRingCount(s, text);
  const bool playable =
      wanted && *wanted >= engine::MinRingCount && *wanted <= engine::MaxRingCount;
  if (accepted != playable) {
    fuzz::Fail(std::string("AcceptRingCount ") + (accepted ? "took" : "refused") +
               " a text reading " + Shown(wanted));
  }
  GameState expected = before;
  if (accepted) expected.RingCount = static_cast<std::uint8_t>(*wanted);
  // Only the count changes; the caller starts the new board.
  fuzz::Expect(Same(s, expected), "AcceptRingCount changed more than the ring count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<int> wanted = Reading(text);

  const std::optional<int> parsed = engine::ParseRingCount(text);
  if (parsed != wanted) {
    fuzz::Fail("ParseRingCount gave " + Shown(parsed) + " where the text reads " + Shown(wanted));
  }

  // A new game with the default count, and a ten-ring game with a ring on the magnet.
  GameState fresh{};
  engine::InitGameState(fresh);
  fuzz::Expect(testing_support::BrokenInvariant(fresh).empty(), "InitGameState broke a rule");
  CheckAccept(fresh, text, wanted);

  GameState busy = fresh;
  busy.RingCount = engine::MaxRingCount;
  engine::ResetBoard(busy);
  engine::SwitchMagnetOn(busy);
  fuzz::Expect(busy.HeldRing == 10, "the magnet did not lift the top ring");
  CheckAccept(busy, text, wanted);

  const std::optional<int> up = engine::SpinUp(text);
  const std::optional<int> upWanted =
      wanted && *wanted < engine::MaxRingCount ? std::optional<int>(*wanted + 1) : std::nullopt;
  if (up != upWanted)
    fuzz::Fail("SpinUp gave " + Shown(up) + " for a text reading " + Shown(wanted));
  fuzz::Expect(!up || (*up >= engine::MinRingCount && *up <= engine::MaxRingCount),
               "SpinUp left 1..10");

  const std::optional<int> down = engine::SpinDown(text);
  const std::optional<int> downWanted =
      wanted && *wanted > engine::MinRingCount ? std::optional<int>(*wanted - 1) : std::nullopt;
  if (down != downWanted) {
    fuzz::Fail("SpinDown gave " + Shown(down) + " for a text reading " + Shown(wanted));
  }
  fuzz::Expect(!down || *down >= engine::MinRingCount, "SpinDown went below one ring");

  // The field then shows the spun value, which must read back as itself.
  for (const auto& spun : {up, down}) {
    if (spun && engine::ParseRingCount(std::to_string(*spun)) != spun) {
      fuzz::Fail("the spun value " + std::to_string(*spun) + " does not read back");
    }
  }
  return 0;
}
