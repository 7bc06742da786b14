// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where the magnet hangs, in the words the board's description speaks.

namespace peg_words {

// "над ... стержнем" for pegs 1 (left) to 3 (right), at [peg - 1].
inline constexpr const char* kOverPeg[] = {"над левым стержнем", "над средним стержнем",
                                           "над правым стержнем"};

}  // namespace peg_words
