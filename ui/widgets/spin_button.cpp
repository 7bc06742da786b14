// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/spin_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/art/art.h"
#include "ui/widgets/classic.h"

namespace widgets {

SpinArrow::SpinArrow(SpinButton* pair, bool up) : QWidget(pair), pair_(pair), up_(up) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void SpinArrow::Press() {
  if (up_) {
    emit pair_->upClick();
  } else {
    emit pair_->downClick();
  }
}

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), upArrow_(new SpinArrow(this, true)), downArrow_(new SpinArrow(this, false)) {
  setFocusPolicy(Qt::NoFocus);
  repeat_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_, &QTimer::timeout, this, &SpinButton::Repeat);
}

void SpinButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  upArrow_->setGeometry(UpRect());
  downArrow_->setGeometry(DownRect());
}

QRect SpinButton::UpRect() const {
  return RectOf(Arrow::Up);
}
QRect SpinButton::DownRect() const {
  return RectOf(Arrow::Down);
}

QRect SpinButton::RectOf(Arrow arrow) const {
  const int half = height() / 2;
  if (arrow == Arrow::Up) return {0, 0, width(), half};
  return {0, half, width(), height() - half};
}

void SpinButton::Fire() {
  if (pressed_ == Arrow::Up) emit upClick();
  if (pressed_ == Arrow::Down) emit downClick();
}

void SpinButton::Repeat() {
  repeat_.setInterval(kRepeatMs);
  if (inside_) Fire();
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  const QPoint at = event->position().toPoint();
  pressed_ = UpRect().contains(at) ? Arrow::Up : Arrow::Down;
  inside_ = true;
  repeat_.start(kFirstRepeatMs);
  update();
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == Arrow::None) return;
  const bool inside = RectOf(pressed_).contains(event->position().toPoint());
  if (inside != inside_) {
    inside_ = inside;
    update();
  }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pressed_ == Arrow::None) return;
  repeat_.stop();
  const bool inside = RectOf(pressed_).contains(event->position().toPoint());
  if (inside) Fire();
  pressed_ = Arrow::None;
  inside_ = false;
  update();
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
    const QRect r = RectOf(arrow);
    const bool sunken = pressed_ == arrow && inside_;
    p.fillRect(r, classic::kFace);
    classic::DrawButtonEdge(p, r, sunken);
    const art::Glyph glyph = arrow == Arrow::Up ? art::Glyph::ArrowUp : art::Glyph::ArrowDown;
    const QSize gs = art::GlyphSize(glyph);
    const int offset = sunken ? 1 : 0;
    p.drawPixmap(r.left() + (r.width() - gs.width()) / 2 + offset,
                 r.top() + (r.height() - gs.height()) / 2 + offset,
                 art::GlyphPixmap(glyph, isEnabled(), dpr));
  }
}

}  // namespace widgets
