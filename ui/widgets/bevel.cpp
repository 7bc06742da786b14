// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/bevel.h"

#include <QPainter>

#include "ui/widgets/accessibility.h"
#include "ui/widgets/classic.h"

namespace widgets {

Bevel::Bevel(QWidget* parent, Shape shape, Style style)
    : QWidget(parent), shape_(shape), style_(style) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  LeaveOutOfTree(this);
}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool raised = style_ == Style::Raised;
  const QColor first = raised ? classic::kHighlight : classic::kShadow;
  const QColor second = raised ? classic::kShadow : classic::kHighlight;
  const QRect r = rect();
  if (shape_ == Shape::Box) {
    classic::DrawFrame3D(p, r, first, second);
    return;
  }
  // An etched line: two offset rectangles of opposite shades.
  if (raised) {
    classic::DrawFrame3D(p, r.adjusted(0, 0, -1, -1), classic::kHighlight, classic::kShadow);
    classic::DrawFrame3D(p, r.adjusted(1, 1, 0, 0), classic::kHighlight, classic::kShadow);
  } else {
    p.setPen(classic::kShadow);
    p.drawRect(r.adjusted(0, 0, -2, -2));
    p.setPen(classic::kHighlight);
    p.drawRect(r.adjusted(1, 1, -1, -1));
  }
}

}  // namespace widgets
