// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A text in a box of fixed size is seen whole. Where the face the box was designed
// for is missing, its stand-in may be wider: the text then gets the same face at a
// smaller size, weight and colour unchanged.

#include <QFont>
#include <QString>

class QLabel;

namespace widgets {

// `nominal`, or the largest smaller size of it whose advance of `text` is at most `width`.
QFont FontFittingWidth(const QFont& nominal, const QString& text, int width);

// Shows `text` in `label`, in `nominal` or as much smaller as its box needs.
void SetFittedText(QLabel* label, const QFont& nominal, const QString& text);

}  // namespace widgets
