// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The classic desktop look the game was designed for: button-face grey, 3-D edges
// and the small dialog font. Shared by every widget of this folder.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

class QApplication;

namespace classic {

inline const QColor kFace{212, 208, 200};
inline const QColor kHighlight{255, 255, 255};
inline const QColor kLight{212, 208, 200};
inline const QColor kShadow{128, 128, 128};
inline const QColor kDarkShadow{64, 64, 64};
inline const QColor kText{0, 0, 0};
inline const QColor kGrayText{128, 128, 128};
inline const QColor kInfoBack{255, 255, 225};

// Style, palette, font and font substitutes for the whole program. The font files
// themselves are loaded by platform::LoadFonts, before any text is laid out.
void ApplyLook(QApplication& app);

// A font by face, pixel height and weight, as the windows are specified.
QFont PixelFont(const QString& family, int pixelHeight, bool bold = false);
// "MS Sans Serif", 8 pt: the common font of every window.
QFont WindowFont();

// Raised button edge (white, face, shadow, dark shadow); sunken when `down`.
void DrawButtonEdge(QPainter& p, const QRect& r, bool down);
// A one-pixel 3-D rectangle: `topLeft` on the top and left, `bottomRight` below and right.
void DrawFrame3D(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);
// Text with the engraved look of a disabled control.
void DrawDisabledText(QPainter& p, const QRect& r, int flags, const QString& text);

}  // namespace classic
