// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The ring-count rules, the victory texts and the outcome of every answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/game_state.h"
#include "engine/progression.h"

using namespace engine;

namespace {

// The expected texts are written out in full here, so a changed letter, space or mark in the
// engine's wording fails the tests below.
const std::string kPraise1 = "Браво ! Вы успешно разрешили задачу !";
const std::string kPraise2 = "Великолепно ! Вы с блеском справились с работой !";
const std::string kPraise3 = "Ого ! Да Вам позавидует любой кольцеградский монах !";
const std::string kPassed = "Вы прошли игру. Будете играть еще ?";

// The order matters: InitGameState would overwrite a count set before it, and ResetBoard has to
// run after the count is in place so that the board matches it. The count is narrowed without a
// range check, so callers pass 1 to 10.
GameState Started(int count) {
  GameState s{};
  InitGameState(s);
  s.RingCount = static_cast<std::uint8_t>(count);
  ResetBoard(s);
  return s;
}

}  // namespace

// An empty optional means that the call yields no number. Whether a text is accepted is a separate
// matter: "0 " parses to 0 and can be spun up to 1, yet it is refused as a count.
struct TextCase {
  std::string text;
  std::optional<int> parsed;
  std::optional<int> up;
  std::optional<int> down;
  bool accepted;
};

class RingCountText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RingCountText, ParsesSpinsAndAccepts) {
  const auto& c = GetParam();
  EXPECT_EQ(ParseRingCount(c.text), c.parsed);
  EXPECT_EQ(SpinUp(c.text), c.up);
  EXPECT_EQ(SpinDown(c.text), c.down);

  GameState s = Started(3);
  // The board is compared with this copy, because accepting a new count must not touch the rings
  // already laid out.
  const GameState before = s;
  EXPECT_EQ(AcceptRingCount(s, c.text), c.accepted);
  // The parsed value is read only for accepted rows, so a row marked accepted must also carry one.
  // A refused text has to leave the 3 from Started.
  EXPECT_EQ(s.RingCount, c.accepted ? *c.parsed : 3);
  EXPECT_EQ(s.Board, before.Board);  // the caller starts the new board
}

const auto kNone = std::nullopt;
// Blanks around the digits are dropped, but not between them: "\t\n3\r" is 3 and "1 0" is nothing.
// Each spin checks the limit it moves towards: "10" cannot go up and "1 " cannot go down, while
// "12" still goes down to 11, itself outside the accepted range.
INSTANTIATE_TEST_SUITE_P(
    Table, RingCountText,
    ::testing::Values(
        TextCase{"  ", kNone, kNone, kNone, false}, TextCase{"", kNone, kNone, kNone, false},
        TextCase{"7 ", 7, 8, 6, true}, TextCase{" 7", 7, 8, 6, true},
        TextCase{"10", 10, kNone, 9, true}, TextCase{"1 ", 1, 2, kNone, true},
        TextCase{"0 ", 0, 1, kNone, false}, TextCase{"9 ", 9, 10, 8, true},
        TextCase{"11", 11, kNone, 10, false}, TextCase{"12", 12, kNone, 11, false},
        TextCase{"50", 50, kNone, 49, false}, TextCase{"99", 99, kNone, 98, false},
        TextCase{"2 ", 2, 3, 1, true}, TextCase{"\t\n3\r", 3, 4, 2, true},
        TextCase{"1 0", kNone, kNone, kNone, false}, TextCase{"-1", kNone, kNone, kNone, false},
        TextCase{"+5", kNone, kNone, kNone, false}, TextCase{"5a", kNone, kNone, kNone, false},
        TextCase{"007", 7, 8, 6, true}, TextCase{"٣", kNone, kNone, kNone, false},
        // far beyond any int: no value, and no overflow on the way
        TextCase{std::string(400, '9'), kNone, kNone, kNone, false},
        TextCase{"2147483648", kNone, kNone, kNone, false},
        TextCase{"2147483647", 2147483647, kNone, 2147483646, false}));

TEST(AcceptRingCount, TheCurrentCountIsAcceptedToo) {
  GameState s = Started(5);
  EXPECT_TRUE(AcceptRingCount(s, "5 "));
  EXPECT_EQ(s.RingCount, 5);
}

TEST(PraiseText, DependsOnCountAndDraw) {
  for (int count = 1; count <= 6; ++count) {
    EXPECT_EQ(PraiseText(count, 0), kPraise1) << count;
    EXPECT_EQ(PraiseText(count, 1), kPraise2) << count;
  }
  // From seven rings on the draw no longer matters, so both values must give the same text.
  for (int count = 7; count <= 10; ++count) {
    EXPECT_EQ(PraiseText(count, 0), kPraise3) << count;
    EXPECT_EQ(PraiseText(count, 1), kPraise3) << count;
  }
}

TEST(FollowUpQuestion, AsksForOneRingMoreWithTheRightEnding) {
  // The argument is the count just solved and the text names the next one, so the ending changes
  // between 3 (4 колечка) and 4 (5 колечек). Ten is absent because PrepareVictory uses another
  // text there.
  const std::pair<int, std::string> cases[] = {
      {1, "Хотите поперекладывать 2 колечка ?"}, {2, "Хотите поперекладывать 3 колечка ?"},
      {3, "Хотите поперекладывать 4 колечка ?"}, {4, "Хотите поперекладывать 5 колечек ?"},
      {8, "Хотите поперекладывать 9 колечек ?"}, {9, "Хотите поперекладывать 10 колечек ?"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(FollowUpQuestion(count), text) << count;
}

TEST(PrepareVictory, DrawsOnlyBelowSevenRingsAndMarksTheLastLevel) {
  for (int count = 1; count <= 10; ++count) {
    for (int drawn : {0, 1}) {
      GameState s = Started(count);
      int draws = 0;
      // This callable stands in for the random draw: it fixes the result and counts how often
      // PrepareVictory asks for one.
      const auto texts = PrepareVictory(s, [&] {
        ++draws;
        return drawn;
      });
      if (count >= 7) {
        EXPECT_EQ(draws, 0) << count;
        EXPECT_EQ(texts.praise, kPraise3);
      } else {
        EXPECT_EQ(draws, 1) << count;
        EXPECT_EQ(texts.praise, drawn == 0 ? kPraise1 : kPraise2);
      }
      // After ten rings RingCount holds a marker instead of a count until an answer or a close
      // replaces it. Below ten the solved count stays as it was.
      if (count == 10) {
        EXPECT_EQ(texts.question, kPassed);
        EXPECT_EQ(s.RingCount, AllLevelsPassed);
      } else {
        EXPECT_EQ(texts.question, FollowUpQuestion(count));
        EXPECT_EQ(s.RingCount, count);
      }
    }
  }
}

TEST(PrepareVictory, TheSeededGeneratorReachesBothPraises) {
  SeedGenerator(12345);
  bool seen1 = false;
  bool seen2 = false;
  for (int i = 0; i < 64 && !(seen1 && seen2); ++i) {
    GameState s{};  // not InitGameState: that would seed again
    // Any count from 1 to 6 would do; from seven on nothing is drawn, and neither flag could ever
    // be set.
    s.RingCount = 3;
    ResetBoard(s);
    const auto texts = PrepareVictory(s);
    seen1 |= texts.praise == kPraise1;
    seen2 |= texts.praise == kPraise2;
  }
  EXPECT_TRUE(seen1);
  EXPECT_TRUE(seen2);
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// The field yes is not read when victory is false.
struct AnswerCase {
  const char* name;
  int count;     // the count just solved
  bool victory;  // victory window, else completion exit
  bool yes;
  int newCount;
  FollowUp followUp;
};

class Answers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, FollowTheOutcomeTable) {
  const auto& c = GetParam();
  GameState s = Started(c.count);
  // The answers depend on what PrepareVictory leaves in RingCount, so it has to run first. The
  // completion row skips it and starts from 10, the count that NoAfterTen ends with.
  if (c.victory) {
    PrepareVictory(s, [] { return 0; });
  }
  const FollowUp f =
      c.victory ? (c.yes ? AnswerVictoryYes(s) : AnswerVictoryNo(s)) : AnswerCompletionNo(s);
  EXPECT_EQ(f, c.followUp);
  EXPECT_EQ(s.RingCount, c.newCount);
}

// Closed without an answer, the window leaves the count just played, never the marker.
TEST(CloseVictoryUnanswered, LeavesTheCountJustPlayed) {
  // Ten is the telling case: PrepareVictory has put the marker in RingCount, and closing must turn
  // it back into 10.
  for (int count = MinRingCount; count <= MaxRingCount; ++count) {
    GameState s = Started(count);
    PrepareVictory(s, [] { return 0; });
    CloseVictoryUnanswered(s);
    EXPECT_EQ(s.RingCount, count);
  }
}

// Yes adds a ring until ten, then goes back to 3; No keeps the count, and after ten leads to the
// completion exit, whose own No also returns to 3.
INSTANTIATE_TEST_SUITE_P(
    Table, Answers,
    ::testing::Values(AnswerCase{"YesBelowTen", 3, true, true, 4, FollowUp::PlayOn},
                      AnswerCase{"YesAfterNine", 9, true, true, 10, FollowUp::PlayOn},
                      AnswerCase{"YesAfterTen", 10, true, true, 3, FollowUp::ShowLevelSelection},
                      AnswerCase{"NoBelowTen", 5, true, false, 5, FollowUp::ShowLevelSelection},
                      AnswerCase{"NoAfterTen", 10, true, false, 10, FollowUp::ShowCompletionExit},
                      AnswerCase{"CompletionNo", 10, false, false, 3,
                                 FollowUp::ShowLevelSelection}),
    [](const auto& info) { return std::string(info.param.name); });
