// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Every picture of the game, rendered from the sources compiled into the program.
// Pixmaps come at their logical size times the device pixel ratio asked for,
// with that ratio set on them, so they stay crisp on high-density screens.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace art {

enum class Picture {
  Background,   // 640 x 480, opaque
  Peg,          // 180 x 280
  BaseStrip,    // 594 x 29 (the scene stretches it to 609 x 16)
  RailBracket,  // 16 x 16
  Rail,         // 426 x 37
  Magnet,       // 100 x 100
  AppIcon,      // 16 x 16 window icon
  Emblem,       // 32 x 32 pagoda tower
  Victory,      // 224 x 168, opaque
  Portrait,     // 150 x 199, opaque
  Splash,       // 570 x 402, opaque, colour
  SplashGrey,   // 570 x 402, opaque, the colour splash in shades of grey
};

enum class Glyph {
  HandLeft,       // 16 x 16
  HandRight,      // 16 x 16
  LampGreen,      // 16 x 16
  LampRed,        // 16 x 16
  Tick,           // 18 x 18
  CrossedCircle,  // 18 x 18
  DiagonalCross,  // 18 x 18
  ArrowUp,        // 9 x 6
  ArrowDown,      // 9 x 6
  GoOn,           // 16 x 16
};

// Pictures are drawn at most this many device pixels a pixel, whatever the screen
// asks: the splash alone is then 15 MB, and a denser screen stretches them.
inline constexpr qreal kMaxDevicePixelRatio = 4.0;

QSize LogicalSize(Picture picture);
// The picture at its own logical size.
QPixmap Pixmap(Picture picture, qreal dpr);
// The picture stretched to `logical` without keeping its proportions.
QPixmap Pixmap(Picture picture, QSize logical, qreal dpr);

QSize RingSize(int ring);           // ring 1..10: (172 - 8(ring - 1)) x 26
QPixmap Ring(int ring, qreal dpr);  // drawn on each call, not kept

QSize GlyphSize(Glyph glyph);
// The normal image, or the greyed image shown while its button is disabled.
QPixmap GlyphPixmap(Glyph glyph, bool enabled, qreal dpr);

// The window icon at every size a desktop asks for.
QIcon AppIcon();

// Gives back the memory of a picture that is not to be shown again soon: its drawn
// copies, and the program's pages holding it undecoded. Asked for again, it is made
// again as the first time.
void Release(Picture picture);

}  // namespace art
