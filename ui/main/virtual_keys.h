// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The Windows virtual-key codes the keyboard tables of the game speak in.

#include <Qt>

namespace keys {

inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kRight = 39;

// The virtual-key code of a Qt key the game handles, or 0.
inline int VirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Space:
      return kSpace;
    case Qt::Key_Left:
      return kLeft;
    case Qt::Key_Right:
      return kRight;
    default:
      return 0;
  }
}

}  // namespace keys
