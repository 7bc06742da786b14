// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a game played through the windows: every operation's report is
// compared with the change a plain model of the rules predicts, and the invariants are
// checked after every operation.
//
// Byte 0 is the ring count: '1'..'9' give 1..9 and '0' gives 10 (any other byte wraps
// the same way). Then one operation per byte, read for the window in front:
//   board            l r  step left / right      o f  magnet on / off
//                    t    pick-up tick           n    new board
//                    s    level selection        a<k> k moves toward the solution
//                                                     ('*' or byte 0: until solved)
//   victory          y n  the answers            x    closed by the system
//   completion       y    end of the program     n    play again
//   level selection  e<text>;  the field's new text (up to ';', at most 16 bytes)
//                    u d  spin up / down         k c  OK / cancel
// Any other byte picks an operation by its value modulo the number of choices.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_state.h"
#include "engine/progression.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/invariants.h"

namespace {

using engine::GameState;
using engine::MagnetEvent;
using engine::MagnetReport;

enum class Window { Board, Victory, Completion, LevelSelection, Closed };

constexpr std::string_view kBoardOps = "lrotfnsa";
constexpr std::string_view kVictoryOps = "ynx";
constexpr std::string_view kCompletionOps = "yn";
constexpr std::string_view kLevelSelectionOps = "eudkc";
constexpr std::size_t kFieldLength = 16;
constexpr int kUntilSolved = 1 << 11;  // more than the 1023 moves ten rings need

bool Same(const GameState& a, const GameState& b) {
  return a.MagnetPeg == b.MagnetPeg && a.MagnetOn == b.MagnetOn && a.RingCount == b.RingCount &&
         a.HeldRing == b.HeldRing && a.Board == b.Board && a.SoundOn == b.SoundOn &&
         a.SplashPending == b.SplashPending;
}

// Rings on a peg; the invariants keep them together from level 1 up.
int Height(const GameState& s, int peg) {
  int height = 0;
  while (height < engine::kLevelCount && s.Board[peg - 1][height] != 0) ++height;
  return height;
}

int TopRing(const GameState& s, int peg) {
  const int height = Height(s, peg);
  return height == 0 ? 0 : s.Board[peg - 1][height - 1];
}

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict on chains of operator+.
std::string Describe(const GameState& s) {
  std::string out = "count ";
  out += std::to_string(s.RingCount);
  out += ", magnet over peg ";
  out += std::to_string(s.MagnetPeg);
  out += s.MagnetOn ? " on" : " off";
  out += ", holding ";
  out += std::to_string(s.HeldRing);
  out += ", pegs";
  for (const auto& peg : s.Board) {
    out += " [";
    for (const auto ring : peg) {
      if (ring == 0) continue;
      out += ' ';
      out += std::to_string(ring);
    }
    out += " ]";
  }
  return out;
}

std::string Describe(const MagnetReport& r) {
  static constexpr std::array<const char*, 6> kEvents = {"Unchanged",   "SwitchedOn", "Lifted",
                                                         "SwitchedOff", "Placed",     "Refused"};
  std::string out = kEvents.at(static_cast<std::size_t>(r.event));
  out += " ring ";
  out += std::to_string(r.ring);
  out += " level ";
  out += std::to_string(r.level);
  if (r.solved) out += " solved";
  return out;
}

bool SameReport(const MagnetReport& a, const MagnetReport& b) {
  return a.event == b.event && a.ring == b.ring && a.level == b.level && a.solved == b.solved;
}

// The model of lifting: the top ring under the magnet goes onto it.
MagnetReport Lift(GameState& s) {
  const int height = Height(s, s.MagnetPeg);
  if (height == 0) return {MagnetEvent::Unchanged, 0, 0, false};
  auto& cell = s.Board[s.MagnetPeg - 1][height - 1];
  s.HeldRing = cell;
  cell = 0;
  return {MagnetEvent::Lifted, s.HeldRing, static_cast<std::uint8_t>(height), false};
}

class Game {
 public:
  Game(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  void Play() {
    Start();
    while (More() && window_ != Window::Closed) {
      const std::uint8_t op = Next();
      switch (window_) {
        case Window::Board:
          OnBoard(Pick(op, kBoardOps));
          break;
        case Window::Victory:
          OnVictory(Pick(op, kVictoryOps));
          break;
        case Window::Completion:
          OnCompletion(Pick(op, kCompletionOps));
          break;
        case Window::LevelSelection:
          OnLevelSelection(Pick(op, kLevelSelectionOps));
          break;
        case Window::Closed:
          break;
      }
    }
  }

 private:
  bool More() const { return at_ < size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

  // The operation a byte stands for, recorded by its letter for the failure report.
  char Pick(std::uint8_t byte, std::string_view letters) {
    auto index = letters.find(static_cast<char>(byte));
    if (index == std::string_view::npos) index = byte % letters.size();
    trace_.push_back(letters[index]);
    return letters[index];
  }

  [[noreturn]] void Broken(const std::string& why) const {
    fuzz::Fail(why + "\n  operations: " + trace_ + "\n  state: " + Describe(s_));
  }
  void Check(bool holds, const char* why) const {
    if (!holds) Broken(why);
  }

  // Only the victory window after a ten-ring win may see the marker instead of a count.
  void CheckRules() const {
    std::string broken;
    if (window_ == Window::Victory && passed_) {
      if (s_.RingCount != engine::AllLevelsPassed) {
        broken = "the marker is gone before the answer";
      } else {
        GameState played = s_;
        played.RingCount = engine::MaxRingCount;
        broken = testing_support::BrokenInvariant(played);
      }
    } else {
      broken = testing_support::BrokenInvariant(s_);
    }
    if (!broken.empty()) Broken("invariant broken: " + broken);
  }

  void CheckMagnet(const char* op, const MagnetReport& got, const MagnetReport& wanted,
                   const GameState& after) const {
    if (!SameReport(got, wanted)) {
      Broken(std::string(op) + " reported " + Describe(got) + ", expected " + Describe(wanted));
    }
    if (!Same(s_, after))
      Broken(std::string(op) + " left " + Describe(s_) + ", expected " + Describe(after));
    CheckRules();
  }

  void Start() {
    const int count = 1 + ((Next() - '1') % 10 + 10) % 10;
    trace_ = std::to_string(count) + " rings: ";
    engine::InitGameState(s_);
    GameState fresh = s_;
    fresh.MagnetPeg = 1;
    fresh.MagnetOn = false;
    fresh.RingCount = engine::DefaultRingCount;
    fresh.HeldRing = 0;
    fresh.Board = {};
    for (int ring = 1; ring <= engine::DefaultRingCount; ++ring) fresh.Board[0][ring - 1] = ring;
    fresh.SoundOn = true;
    fresh.SplashPending = true;
    Check(Same(s_, fresh), "InitGameState did not give the first game");
    CheckRules();
    // The count comes in through the level selection window, as in the game.
    window_ = Window::LevelSelection;
    field_ = std::to_string(count);
    Accept();
    Check(window_ == Window::Board && s_.RingCount == count, "the starting count was refused");
  }

  void OnBoard(char op) {
    switch (op) {
      case 'l':
        Step(false);
        break;
      case 'r':
        Step(true);
        break;
      case 'o':
        MagnetOn();
        break;
      case 't':
        Tick();
        break;
      case 'f':
        MagnetOff();
        break;
      case 'n':
        NewBoard();
        break;
      case 's':
        OpenLevelSelection();
        break;
      default: {
        const std::uint8_t k = Next();
        int moves = (k == 0 || k == '*') ? kUntilSolved : k;
        while (moves-- > 0 && window_ == Window::Board && AutoMove()) {
        }
      }
    }
  }

  void OnVictory(char op) {
    if (op == 'y') {
      AnswerYes();
    } else if (op == 'n') {
      AnswerNo();
    } else {
      // What the victory window does when closed without an answer: the ten rings stay
      // solved and the count goes back from the marker.
      if (s_.RingCount == engine::AllLevelsPassed) s_.RingCount = engine::MaxRingCount;
      passed_ = false;
      window_ = Window::Board;
      CheckRules();
    }
  }

  void OnCompletion(char op) {
    if (op == 'y') {
      window_ = Window::Closed;
      return;
    }
    const GameState before = s_;
    const auto next = engine::AnswerCompletionNo(s_);
    GameState wanted = before;
    wanted.RingCount = engine::DefaultRingCount;
    Check(next == engine::FollowUp::ShowLevelSelection, "AnswerCompletionNo: wrong follow-up");
    Check(Same(s_, wanted), "AnswerCompletionNo changed more than the count");
    window_ = Window::Board;
    NewBoard();
    OpenLevelSelection();
  }

  void OnLevelSelection(char op) {
    switch (op) {
      case 'e':
        field_.clear();
        while (More() && field_.size() < kFieldLength) {
          const std::uint8_t byte = Next();
          if (byte == ';') break;
          field_.push_back(static_cast<char>(byte));
        }
        break;
      case 'u':
      case 'd': {
        const bool up = op == 'u';
        const auto value = up ? engine::SpinUp(field_) : engine::SpinDown(field_);
        const auto read = engine::ParseRingCount(field_);
        std::optional<int> wanted;
        if (read && up && *read < engine::MaxRingCount) wanted = *read + 1;
        if (read && !up && *read > engine::MinRingCount) wanted = *read - 1;
        Check(value == wanted, up ? "SpinUp: wrong value" : "SpinDown: wrong value");
        if (value) field_ = std::to_string(*value);
        break;
      }
      case 'k':
        Accept();
        break;
      default:
        window_ = Window::Board;
        CheckRules();
    }
  }

  void Step(bool right) {
    const GameState before = s_;
    const auto report = right ? engine::StepRight(s_) : engine::StepLeft(s_);
    const bool moves = right ? before.MagnetPeg < engine::kPegCount : before.MagnetPeg > 1;
    GameState after = before;
    if (moves) after.MagnetPeg = static_cast<std::uint8_t>(before.MagnetPeg + (right ? 1 : -1));
    const char* op = right ? "StepRight" : "StepLeft";
    if (report.moved != moves || report.peg != after.MagnetPeg ||
        report.carriedRing != (moves ? before.HeldRing : 0)) {
      Broken(std::string(op) + " reported moved " + std::to_string(report.moved) + " peg " +
             std::to_string(report.peg) + " carrying " + std::to_string(report.carriedRing));
    }
    if (!Same(s_, after)) Broken(std::string(op) + " changed more than the magnet's peg");
    CheckRules();
  }

  void MagnetOn() {
    const GameState before = s_;
    const MagnetReport got = engine::SwitchMagnetOn(s_);
    GameState after = before;
    MagnetReport wanted{MagnetEvent::Unchanged, 0, 0, false};
    if (!before.MagnetOn) {
      after.MagnetOn = true;
      wanted = Lift(after);
      if (wanted.event == MagnetEvent::Unchanged) wanted.event = MagnetEvent::SwitchedOn;
    }
    CheckMagnet("SwitchMagnetOn", got, wanted, after);
  }

  void Tick() {
    const GameState before = s_;
    const MagnetReport got = engine::PickUpTick(s_);
    GameState after = before;
    MagnetReport wanted{MagnetEvent::Unchanged, 0, 0, false};
    if (before.MagnetOn && before.HeldRing == 0) wanted = Lift(after);
    CheckMagnet("PickUpTick", got, wanted, after);
  }

  void MagnetOff() {
    const GameState before = s_;
    const MagnetReport got = engine::SwitchMagnetOff(s_);
    GameState after = before;
    MagnetReport wanted{MagnetEvent::Unchanged, 0, 0, false};
    if (before.MagnetOn && before.HeldRing == 0) {
      after.MagnetOn = false;
      wanted.event = MagnetEvent::SwitchedOff;
    } else if (before.MagnetOn) {
      const int height = Height(before, before.MagnetPeg);
      const auto level = static_cast<std::uint8_t>(height + 1);
      if (height > 0 && TopRing(before, before.MagnetPeg) > before.HeldRing) {
        wanted = {MagnetEvent::Refused, before.HeldRing, level, false};
      } else {
        after.Board[before.MagnetPeg - 1][height] = before.HeldRing;
        after.HeldRing = 0;
        after.MagnetOn = false;
        const bool solved = before.MagnetPeg == engine::kPegCount &&
                            Height(after, engine::kPegCount) == before.RingCount;
        wanted = {MagnetEvent::Placed, before.HeldRing, level, solved};
      }
    }
    CheckMagnet("SwitchMagnetOff", got, wanted, after);
    if (got.solved) Victory();
  }

  void NewBoard() {
    const GameState before = s_;
    engine::ResetBoard(s_);
    GameState after = before;
    after.MagnetPeg = 1;
    after.MagnetOn = false;
    after.HeldRing = 0;
    after.Board = {};
    for (int ring = 1; ring <= before.RingCount; ++ring) after.Board[0][ring - 1] = ring;
    if (!Same(s_, after))
      Broken("ResetBoard gave " + Describe(s_) + ", expected " + Describe(after));
    CheckRules();
  }

  void WalkTo(int peg) {
    while (s_.MagnetPeg != peg) Step(peg > s_.MagnetPeg);
  }

  // One move of the shortest way from here to every ring on the right peg, made with the
  // magnet like any other; false when there is nothing left to move.
  bool AutoMove() {
    if (s_.HeldRing != 0) {
      // Put the held ring back: the peg it came from still takes it.
      for (int peg = 1; peg <= engine::kPegCount; ++peg) {
        const int top = TopRing(s_, peg);
        if (top == 0 || top < s_.HeldRing) {
          WalkTo(peg);
          MagnetOff();
          return true;
        }
      }
      Broken("no peg takes the held ring");
    }
    if (s_.MagnetOn) MagnetOff();
    std::array<int, engine::kLevelCount + 1> where{};
    for (int peg = 1; peg <= engine::kPegCount; ++peg) {
      for (int level = 1; level <= Height(s_, peg); ++level)
        where[s_.Board[peg - 1][level - 1]] = peg;
    }
    // From the largest ring down: a ring off its target sends every smaller one to the
    // third peg; the smallest ring so displaced is the one to move now.
    int target = engine::kPegCount;
    int from = 0;
    int to = 0;
    for (int ring = 1; ring <= s_.RingCount; ++ring) {
      if (where[ring] == target) continue;
      from = where[ring];
      to = target;
      target = 6 - from - to;
    }
    if (from == 0) return false;
    WalkTo(from);
    MagnetOn();
    WalkTo(to);
    MagnetOff();
    return true;
  }

  void Victory() {
    const GameState before = s_;
    const int count = before.RingCount;
    const int bit = static_cast<int>(at_ & 1U);
    int draws = 0;
    const auto texts = engine::PrepareVictory(s_, [&] {
      ++draws;
      return bit;
    });
    GameState after = before;
    Check(draws == (count >= 7 ? 0 : 1), "PrepareVictory: wrong number of draws");
    Check(texts.praise == engine::PraiseText(count, bit), "PrepareVictory: wrong praise");
    if (count == engine::MaxRingCount) {
      after.RingCount = engine::AllLevelsPassed;
      passed_ = true;
      Check(!texts.question.empty() && texts.question != engine::FollowUpQuestion(count),
            "PrepareVictory: the last level asks for more rings");
    } else {
      Check(texts.question == engine::FollowUpQuestion(count) &&
                texts.question.find(std::to_string(count + 1)) != std::string::npos,
            "PrepareVictory: wrong question");
    }
    Check(Same(s_, after), "PrepareVictory: wrong change");
    window_ = Window::Victory;
    CheckRules();
  }

  void AnswerYes() {
    const GameState before = s_;
    const auto next = engine::AnswerVictoryYes(s_);
    GameState after = before;
    if (passed_) {
      after.RingCount = engine::DefaultRingCount;
      Check(next == engine::FollowUp::ShowLevelSelection, "AnswerVictoryYes: wrong follow-up");
    } else {
      after.RingCount = static_cast<std::uint8_t>(before.RingCount + 1);
      Check(next == engine::FollowUp::PlayOn, "AnswerVictoryYes: wrong follow-up");
    }
    Check(Same(s_, after), "AnswerVictoryYes: wrong change");
    passed_ = false;
    window_ = Window::Board;
    NewBoard();
    if (next == engine::FollowUp::ShowLevelSelection) OpenLevelSelection();
  }

  void AnswerNo() {
    const GameState before = s_;
    const auto next = engine::AnswerVictoryNo(s_);
    GameState after = before;
    if (passed_) {
      after.RingCount = engine::MaxRingCount;
      Check(next == engine::FollowUp::ShowCompletionExit, "AnswerVictoryNo: wrong follow-up");
      Check(Same(s_, after), "AnswerVictoryNo: wrong change");
      passed_ = false;
      window_ = Window::Completion;
      CheckRules();
      return;
    }
    Check(next == engine::FollowUp::ShowLevelSelection, "AnswerVictoryNo: wrong follow-up");
    Check(Same(s_, after), "AnswerVictoryNo: wrong change");
    window_ = Window::Board;
    NewBoard();
    OpenLevelSelection();
  }

  void OpenLevelSelection() {
    field_ = std::to_string(s_.RingCount);
    window_ = Window::LevelSelection;
  }

  void Accept() {
    const GameState before = s_;
    const bool accepted = engine::AcceptRingCount(s_, field_);
    const auto read = engine::ParseRingCount(field_);
    const bool playable = read && *read >= engine::MinRingCount && *read <= engine::MaxRingCount;
    Check(accepted == playable, "AcceptRingCount: wrong answer");
    GameState after = before;
    if (accepted) after.RingCount = static_cast<std::uint8_t>(*read);
    Check(Same(s_, after), "AcceptRingCount: wrong change");
    if (!accepted) {
      field_ = std::to_string(s_.RingCount);
      CheckRules();
      return;
    }
    window_ = Window::Board;
    NewBoard();
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  GameState s_{};
  Window window_ = Window::Board;
  bool passed_ = false;  // the victory window after a ten-ring win is up
  std::string field_;    // the level selection window's text
  std::string trace_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game(data, size).Play();
  return 0;
}
