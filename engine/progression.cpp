// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/progression.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

constexpr const char* kPraise1 = "Браво ! Вы успешно разрешили задачу !";
constexpr const char* kPraise2 = "Великолепно ! Вы с блеском справились с работой !";
constexpr const char* kPraise3 = "Ого ! Да Вам позавидует любой кольцеградский монах !";
constexpr const char* kQuestionStart = "Хотите поперекладывать ";
constexpr const char* kSeparator = " ";
constexpr const char* kEndingFew = "колечка ?";
constexpr const char* kEndingMany = "колечек ?";
constexpr const char* kQuestionPassed = "Вы прошли игру. Будете играть еще ?";

// Seven to ten rings always earn the highest praise; no draw is made for them.
bool EarnsHighestPraise(int count) {
  return count >= 7 && count <= MaxRingCount;
}

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::optional<int> ParseRingCount(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool AcceptRingCount(GameState& s, std::string_view text) {
  const auto n = ParseRingCount(text);
  if (!n || *n < MinRingCount || *n > MaxRingCount) return false;
  s.RingCount = static_cast<std::uint8_t>(*n);
  return true;
}

std::optional<int> SpinUp(std::string_view text) {
  const auto n = ParseRingCount(text);
  if (n && *n < MaxRingCount) return *n + 1;
  return std::nullopt;
}

std::optional<int> SpinDown(std::string_view text) {
  const auto n = ParseRingCount(text);
  if (n && *n > MinRingCount) return *n - 1;
  return std::nullopt;
}

std::string PraiseText(int count, int draw) {
  if (EarnsHighestPraise(count)) return kPraise3;
  return draw == 0 ? kPraise1 : kPraise2;
}

std::string FollowUpQuestion(int count) {
  const int next = count + 1;
  const bool few = next >= 2 && next <= 4;
  return std::string(kQuestionStart) + std::to_string(next) + kSeparator +
         (few ? kEndingFew : kEndingMany);
}

VictoryTexts PrepareVictory(GameState& s) {
  return PrepareVictory(s, DrawBit);
}

VictoryTexts PrepareVictory(GameState& s, const std::function<int()>& draw) {
  const int count = s.RingCount;
  VictoryTexts texts;
  texts.praise = PraiseText(count, EarnsHighestPraise(count) ? 0 : draw());
  if (count >= MaxRingCount) {
    texts.question = kQuestionPassed;
    s.RingCount = AllLevelsPassed;
  } else {
    texts.question = FollowUpQuestion(count);
  }
  return texts;
}

FollowUp AnswerVictoryYes(GameState& s) {
  if (s.RingCount >= MaxRingCount) {
    s.RingCount = DefaultRingCount;
    return FollowUp::ShowLevelSelection;
  }
  s.RingCount = static_cast<std::uint8_t>(s.RingCount + 1);
  return FollowUp::PlayOn;
}

FollowUp AnswerVictoryNo(GameState& s) {
  if (s.RingCount == AllLevelsPassed) {
    s.RingCount = MaxRingCount;
    return FollowUp::ShowCompletionExit;
  }
  return FollowUp::ShowLevelSelection;
}

FollowUp AnswerCompletionNo(GameState& s) {
  s.RingCount = DefaultRingCount;
  return FollowUp::ShowLevelSelection;
}

void CloseVictoryUnanswered(GameState& s) {
  if (s.RingCount == AllLevelsPassed) s.RingCount = MaxRingCount;
}

}  // namespace engine
