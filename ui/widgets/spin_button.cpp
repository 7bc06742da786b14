#include "ui/widgets/spin_button.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include "ui/art/art.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/mask_edit.h"

namespace widgets {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  repeat_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_, &QTimer::timeout, this, &SpinButton::Repeat);
}

namespace {
constexpr const char* kSpinOfField = "koltsegradSpinButton";
}  // namespace

SpinButton* SpinButton::Of(const MaskEdit* field) {
  return qobject_cast<SpinButton*>(field->property(kSpinOfField).value<QObject*>());
}

void SpinButton::SetField(MaskEdit* field) {
  field_ = field;
  field->setProperty(kSpinOfField, QVariant::fromValue<QObject*>(this));
  // To assistive technology the field is the spin button; the arrows are its actions.
  // An interface made for the field before it had its arrows is made anew.
  LeaveOutOfTree(this);
  if (QAccessible::isActive()) {
    if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(field)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    }
  }
  connect(field, &QLineEdit::textChanged, this, [this] {
    if (!QAccessible::isActive() || !field_) return;
    QAccessibleValueChangeEvent event(field_, Value());
    QAccessible::updateAccessibility(&event);
  });
}

QVariant SpinButton::Value() const {
  if (!field_) return {};
  bool ok = false;
  const int value = field_->text().trimmed().toInt(&ok);
  return ok ? QVariant(value) : QVariant();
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
    const QSize gs = art::glyphSize(glyph);
    const int offset = sunken ? 1 : 0;
    p.drawPixmap(r.left() + (r.width() - gs.width()) / 2 + offset,
                 r.top() + (r.height() - gs.height()) / 2 + offset,
                 art::glyph(glyph, isEnabled(), dpr));
  }
}

}  // namespace widgets
