// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/fitted_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace widgets {

// Measured as the widgets lay text out, in whole pixels.
QFont FontFittingWidth(const QFont& nominal, const QString& text, int width) {
  constexpr int kSmallestPixels = 6;  // below this a text is no longer read
  QFont font = nominal;
  int pixels = nominal.pixelSize() > 0 ? nominal.pixelSize() : QFontInfo(nominal).pixelSize();
  while (pixels > kSmallestPixels && QFontMetrics(font).horizontalAdvance(text) > width) {
    font.setPixelSize(--pixels);
  }
  return font;
}

void SetFittedText(QLabel* label, const QFont& nominal, const QString& text) {
  label->setFont(FontFittingWidth(nominal, text, label->contentsRect().width()));
  label->setText(text);
}

}  // namespace widgets
