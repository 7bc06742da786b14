#pragma once
// The few things that differ from one desktop platform to another.

#include <QString>

namespace platform {

// Makes the fonts that stand in for the Windows faces known to Qt, where the
// system keeps them outside the usual font folders.
void LoadFonts();

}  // namespace platform
