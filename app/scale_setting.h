// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window scale the user may set through QT_SCALE_FACTOR. Qt takes any number it
// can read: 0, a negative one or an infinite one leaves no window to see, and a
// huge one makes every picture gigabytes large.

#include <QByteArray>
#include <QString>

// From half size (the 8-point texts still some 6 pixels high) to eight times (a
// window as wide as the widest screens). Pictures are drawn at most 4 device pixels
// a pixel (art.h) and stretched beyond that.
inline constexpr double kMinScale = 0.5;
inline constexpr double kMaxScale = 8.0;

// Why `value` of QT_SCALE_FACTOR cannot give a usable window, or empty when it can
// (or when Qt would ignore it as not a number).
QString ScaleRefusal(const QByteArray& value);

// Near the top of main, before the application object: with a scale Qt would apply
// but that cannot give a usable window, one line and exit code 1.
void RefuseUnusableScale();

// What the settings come to once Qt has applied them all (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI, the desktop's Xft.dpi): each screen's device
// pixel ratio is bounded as the scale is, and the dots per inch its texts are drawn at
// (device pixels) from half to eight times the usual 96.
inline constexpr double kNormalDpi = 96.0;

// Why a screen of `devicePixelRatio` whose texts are drawn at `textDpi` device dots
// per inch gives no usable window, or empty when it does; `settings` names what set
// them.
QString ScreenRefusal(double devicePixelRatio, double textDpi, const QString& settings);

// Right after the application object, before any window: with a screen the settings
// make unusable, one line and exit code 1.
void RefuseUnusableScreens();
