// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The rules of the ring count: what the level selection window accepts, what the
// victory window says and what each answer does to the game.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_state.h"

namespace engine {

struct VictoryTexts {
  std::string praise;
  std::string question;
};

enum class FollowUp { PlayOn, ShowLevelSelection, ShowCompletionExit, EndProgram };

// Blanks and control characters trimmed at both ends, then digits only.
// A number too large for an int gives no value.
std::optional<int> ParseRingCount(std::string_view text);
// Sets RingCount when the text holds 1..10; the caller then starts a new board.
bool AcceptRingCount(GameState& s, std::string_view text);
std::optional<int> SpinUp(std::string_view text);
std::optional<int> SpinDown(std::string_view text);

std::string PraiseText(int count, int draw);
std::string FollowUpQuestion(int count);

// Texts for the victory window; after a 10-ring win RingCount becomes AllLevelsPassed.
VictoryTexts PrepareVictory(GameState& s);
// The same rule with the draws taken from `draw` (0 or 1).
VictoryTexts PrepareVictory(GameState& s, const std::function<int()>& draw);

FollowUp AnswerVictoryYes(GameState& s);
FollowUp AnswerVictoryNo(GameState& s);
FollowUp AnswerCompletionNo(GameState& s);
// The victory window closed by the system, without an answer: no rule runs, but
// after the last level the marker goes back to the ten rings just played, so that
// no new board and no level window ever meets it.
void CloseVictoryUnanswered(GameState& s);

}  // namespace engine
