// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/glyph_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/widgets/classic.h"

namespace widgets {

GlyphButton::GlyphButton(QWidget* parent, const QString& caption) : QAbstractButton(parent) {
  setText(caption);
  setFocusPolicy(Qt::StrongFocus);
}

GlyphButton::GlyphButton(QWidget* parent, const QString& caption, art::Glyph glyph)
    : GlyphButton(parent, caption) {
  hasGlyph_ = true;
  glyph_ = glyph;
}

void GlyphButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  update();
}

void GlyphButton::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc belong to the window; Space is the button's own.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

int GlyphButton::ContentWidth() const {
  const int glyph = hasGlyph_ ? art::GlyphSize(glyph_).width() + kSpacing : 0;
  return glyph + QFontMetrics(font()).horizontalAdvance(text());
}

void GlyphButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  p.fillRect(r, classic::kFace);
  // The default button, and the one with the focus, wear a black outer line.
  const bool framed = default_ || hasFocus();
  if (framed) {
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  const bool sunken = isDown();
  if (sunken) {
    p.setPen(classic::kShadow);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  } else {
    classic::DrawButtonEdge(p, r, false);
  }

  const QFontMetrics fm(font());
  const int textWidth = fm.horizontalAdvance(text());
  const QSize gs = hasGlyph_ ? art::GlyphSize(glyph_) : QSize(0, 0);
  const int spacing = hasGlyph_ ? kSpacing : 0;
  const int total = ContentWidth();
  const int offset = sunken ? 1 : 0;
  const int left = (width() - total + 1) / 2 + offset;
  if (hasGlyph_) {
    p.drawPixmap(left, (height() - gs.height() + 1) / 2 + offset,
                 art::GlyphPixmap(glyph_, isEnabled(), devicePixelRatioF()));
  }
  const QRect textRect(left + gs.width() + spacing, offset, textWidth + 1, height());
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  if (isEnabled()) {
    p.setPen(classic::kText);
    p.drawText(textRect, flags, text());
  } else {
    classic::DrawDisabledText(p, textRect, flags, text());
  }
  if (hasFocus()) {
    // The dotted focus rectangle around the caption.
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    const QRect focus = fm.boundingRect(text()).translated(0, 0);
    QRect around(textRect.left() - 2, (height() - focus.height()) / 2 + offset - 1, textWidth + 4,
                 focus.height() + 2);
    p.drawRect(around.adjusted(0, 0, -1, -1));
  }
}

}  // namespace widgets
