// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The small notice layout that the exit windows and the screen-size notice share:
// a 309 x 124 dialog with a lowered frame, the pagoda emblem and one line of text.

#include <QString>

class QLabel;

namespace widgets {
class Window;
}

QLabel* LayOutNotice(widgets::Window* window, const QString& caption, const QString& text,
                     int textWidth);
