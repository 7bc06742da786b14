// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every word a screen reader hears about the game: the whole board, read when it
// asks, and the few Russian words said after each move about what has just changed.

#include <QString>

#include "engine/game_state.h"

namespace announcements {

// The board in words: which rings stand on which peg, bottom up, and the magnet.
QString Board(const engine::GameState& state);
// After a completed step: the peg the magnet came to.
QString Step(const engine::StepReport& report);
// After a switch of the magnet or a lift by the pick-up tick. Empty for Unchanged and
// Refused (the refusal box says it).
QString Magnet(const engine::MagnetReport& report);
// After a reset.
QString NewGame(const engine::GameState& state);

}  // namespace announcements
