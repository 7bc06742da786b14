// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The options answered before any window exists: --help and --version.

#include <optional>

// When the first argument is --help or --version, writes the answer to standard
// output and returns the exit code (1, with a line on stderr, when it cannot be
// written); otherwise returns nothing and the game starts.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);
