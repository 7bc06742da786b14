// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The few things that differ from one desktop platform to another.

#include <QString>
#include <QStringList>

namespace platform {

// Makes the fonts that stand in for the Windows faces known to Qt, where the
// system keeps them outside the usual font folders.
void LoadFonts();

// The folders that may hold the game's data (its Snd folder), in the order they are
// looked in after the working directory: the one installed with the program, found
// from the program's own place, then those of $XDG_DATA_DIRS. Absolute paths only.
QStringList DataFolders();

}  // namespace platform
