// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/speed_button.h"

#include <QAccessible>
#include <QAction>
#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/classic.h"

namespace widgets {
namespace {

constexpr int kSpacing = 4;  // between glyph and caption

QBrush DownPattern() {
  // The checkered face of a button that stays down.
  QImage pattern(2, 2, QImage::Format_RGB32);
  pattern.setPixel(0, 0, classic::kHighlight.rgb());
  pattern.setPixel(1, 1, classic::kHighlight.rgb());
  pattern.setPixel(1, 0, classic::kFace.rgb());
  pattern.setPixel(0, 1, classic::kFace.rgb());
  return QBrush(pattern);
}

// Screen readers learn that a button went down or up.
void NotifyDown(SpeedButton* button) {
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(button, changed);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

SpeedButton::SpeedButton(QWidget* parent, const QString& caption, art::Glyph glyph, GlyphSide side)
    : QWidget(parent), caption_(caption), glyph_(glyph), side_(side) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SpeedButton::MakeRadioPair(SpeedButton* a, SpeedButton* b) {
  a->partner_ = b;
  b->partner_ = a;
}

void SpeedButton::SetDown(bool down) {
  if (down_ == down) return;
  if (partner_ && !down) return;  // a pair goes up only when its partner goes down
  down_ = down;
  if (partner_ && down) {
    partner_->down_ = false;
    partner_->update();
    NotifyDown(partner_);
  }
  update();
  NotifyDown(this);
}

void SpeedButton::Follow(const QAction* command) {
  setEnabled(command->isEnabled());
  connect(command, &QAction::enabledChanged, this, &QWidget::setEnabled);
  if (caption_.isEmpty()) setAccessibleName(command->text());
}

void SpeedButton::Click() {
  emit clicked();
}

void SpeedButton::Activate() {
  if (!isEnabled()) return;
  if (partner_ && !down_) SetDown(true);
  emit clicked();
}

void SpeedButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  pressing_ = true;
  pointerInside_ = true;
  update();
}

void SpeedButton::mouseMoveEvent(QMouseEvent* event) {
  if (!pressing_) return;
  const bool inside = rect().contains(event->position().toPoint());
  if (inside != pointerInside_) {
    pointerInside_ = inside;
    update();
  }
}

void SpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressing_) return;
  pressing_ = false;
  const bool inside = rect().contains(event->position().toPoint());
  update();
  if (inside) Activate();
}

void SpeedButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    pressing_ = false;
    update();
  }
  QWidget::changeEvent(event);
}

int SpeedButton::ContentWidth() const {
  if (caption_.isEmpty()) return art::GlyphSize(glyph_).width();
  return art::GlyphSize(glyph_).width() + kSpacing +
         QFontMetrics(font()).horizontalAdvance(caption_);
}

void SpeedButton::keyPressEvent(QKeyEvent* event) {
  // Enter clicks a button that has the focus; every other key goes on to the window.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && hasFocus()) {
    Activate();
    return;
  }
  event->ignore();
}

void SpeedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const bool sunken = down_ || (pressing_ && pointerInside_);
  p.fillRect(r, down_ && !pressing_ ? DownPattern() : QBrush(classic::kFace));
  classic::DrawButtonEdge(p, r, sunken);

  const qreal dpr = devicePixelRatioF();
  const QPixmap glyph = art::GlyphPixmap(glyph_, isEnabled(), dpr);
  const QSize gs = art::GlyphSize(glyph_);
  const QFontMetrics fm(font());
  const int textWidth = caption_.isEmpty() ? 0 : fm.horizontalAdvance(caption_);
  const int spacing = caption_.isEmpty() ? 0 : kSpacing;
  const int total = ContentWidth();
  // Glyph and caption are centred together; the pair moves by one pixel when sunken.
  const int offset = sunken ? 1 : 0;
  const int left = (r.width() - total + 1) / 2 + offset;
  const int glyphTop = (r.height() - gs.height() + 1) / 2 + offset;
  int glyphLeft = left;
  int textLeft = left + gs.width() + spacing;
  if (side_ == GlyphSide::Right) {
    textLeft = left;
    glyphLeft = left + textWidth + spacing;
  }
  p.drawPixmap(glyphLeft, glyphTop, glyph);
  if (!caption_.isEmpty()) {
    const QRect textRect(textLeft, offset, textWidth + 1, r.height());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (isEnabled()) {
      p.setPen(classic::kText);
      p.drawText(textRect, flags, caption_);
    } else {
      classic::DrawDisabledText(p, textRect, flags, caption_);
    }
  }
  if (hasFocus()) {
    // Reached with Tab: a dotted rectangle inside the edge shows where the keyboard is.
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(r.adjusted(3, 3, -4, -4));
  }
}

}  // namespace widgets
