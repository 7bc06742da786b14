// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a screen reader says after each move: a few Russian words about what has
// just changed. The whole board in words is the board's description (scene.h).

#include <QString>

#include "engine/game_state.h"

namespace announcements {

// After a completed step: the peg the magnet came to.
QString Step(const engine::StepReport& report);
// After a switch of the magnet or a lift by the pick-up tick. Empty for Unchanged and
// Refused (the refusal box says it).
QString Magnet(const engine::MagnetReport& report);
// After a reset.
QString NewGame(const engine::GameState& state);

}  // namespace announcements
