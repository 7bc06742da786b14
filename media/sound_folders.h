// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a sound named relative to the working directory is found when the working
// directory does not hold it: the game's data folders, wherever it is installed.

#include <string>
#include <vector>

namespace media {

// The folders looked in, in order, after the working directory. Relative entries
// are ignored: they would name whatever folder the game happens to run in.
void SetSoundFolders(std::vector<std::string> folders);

namespace internal {

// `relative` itself when it names something in the working directory, else the
// first of the sound folders that holds it, else `relative` (whose opening then
// says what is missing). An absolute path is returned as it is.
std::string FindSoundFile(const std::string& relative);

}  // namespace internal
}  // namespace media
