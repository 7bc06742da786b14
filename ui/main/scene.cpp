// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/scene.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/art/art.h"
#include "ui/main/announcements.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/classic.h"

namespace scene {
namespace {

const QRect kFrame(0, 32, 617, 441);
const QRect kBackground(3, 35, 606, 433);
const QRect kToolBox(0, 0, 617, 25);
const std::array<QRect, 3> kPegs = {QRect(420, 178, 180, 280), QRect(220, 178, 180, 280),
                                    QRect(20, 178, 180, 280)};  // painting order: peg 3 first
const QRect kBase(2, 457, 609, 16);
const std::array<QRect, 2> kBrackets = {QRect(173, 32, 16, 16), QRect(429, 32, 16, 16)};
const QRect kRail(89, 36, 426, 37);
const QSize kMagnetControl(105, 105);

// The board's description is worded when a screen reader asks, not on every move.
class SceneAccessible : public QAccessibleWidget {
 public:
  explicit SceneAccessible(BoardScene* board) : QAccessibleWidget(board, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return static_cast<BoardScene*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    return widgets::BlockedState(QAccessibleWidget::state(), widget());
  }
};

QAccessibleInterface* SceneFactory(const QString&, QObject* object) {
  if (auto* board = qobject_cast<BoardScene*>(object)) return new SceneAccessible(board);
  return nullptr;
}

}  // namespace

int MagnetLeft(int peg) {
  return MagnetLeftAtPeg1 + PegPitch * (peg - 1);
}

QPoint RingRestingPos(int ring, int peg, int level) {
  return {RingLeftAtPeg1 + 4 * (ring - 1) + PegPitch * (peg - 1),
          BottomRingTop - LevelPitch * (level - 1)};
}

QPoint RingLiftedPos(int ring, int peg) {
  return {RingLeftAtPeg1 + 4 * (ring - 1) + PegPitch * (peg - 1), LiftedRingTop};
}

BoardScene::BoardScene(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The board holds the keyboard focus of the main window, so that a screen reader
  // follows it; the keys themselves go on to the window.
  setFocusPolicy(Qt::StrongFocus);
  // Registered before anything asks for the board's interface, which is then kept.
  static const bool registered = (QAccessible::installFactory(SceneFactory), true);
  (void)registered;
  setAccessibleName("Игровое поле");
  for (int k = 1; k <= 10; ++k) rings_[k - 1] = RingRestingPos(k, 1, k);
}

QString BoardScene::Description() const {
  return state_ ? announcements::Board(*state_) : QString();
}

void BoardScene::UpdateDescription() {
  if (!state_ || !QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void BoardScene::Announce(const QString& text, bool moreComing) {
  if (announcer_) announcer_->Say(text, moreComing);
}

QRect BoardScene::RingRect(int ring) const {
  return {rings_[ring - 1], art::RingSize(ring)};
}

QRect BoardScene::MagnetRect() const {
  return {magnet_, kMagnetControl};
}

void BoardScene::PreparePictures() {
  const qreal dpr = devicePixelRatioF();
  if (dpr == preparedDpr_) return;
  preparedDpr_ = dpr;
  background_ = art::Pixmap(art::Picture::Background, dpr);
  peg_ = art::Pixmap(art::Picture::Peg, dpr);
  base_ = art::Pixmap(art::Picture::BaseStrip, kBase.size(), dpr);
  bracket_ = art::Pixmap(art::Picture::RailBracket, dpr);
  rail_ = art::Pixmap(art::Picture::Rail, dpr);
  magnetPicture_ = art::Pixmap(art::Picture::Magnet, dpr);
  for (int k = 1; k <= 10; ++k) ringPictures_[k - 1] = NumberedRing(k, dpr);
}

QPixmap BoardScene::NumberedRing(int ring, qreal dpr) const {
  // The number is printed into the ring's own picture, so it moves with the ring.
  QPixmap picture = art::Ring(ring, dpr);
  QPainter p(&picture);
  p.setFont(classic::WindowFont());
  p.setPen(classic::kText);
  const QString number = QString::number(ring);
  p.drawText(QRect(RingNumberX[ring - 1], 7, 40, 13), Qt::AlignLeft | Qt::AlignTop, number);
  return picture;
}

void BoardScene::LayOutScene(const engine::GameState& state) {
  state_ = &state;
  magnet_ = {MagnetLeftAtPeg1, MagnetTop};
  for (int k = 1; k <= 10; ++k) {
    rings_[k - 1] = RingRestingPos(k, 1, k);
    visible_[k - 1] = k <= state.RingCount;
  }
  update();
  UpdateDescription();
}

void BoardScene::MoveRing(int ring, QPoint to) {
  const QRect before = RingRect(ring);
  rings_[ring - 1] = to;
  if (visible_[ring - 1]) {
    update(before);
    update(RingRect(ring));
  }
}

void BoardScene::ShowStep(const engine::StepReport& report) {
  if (!report.moved) return;
  const int dx = MagnetLeft(report.peg) - magnet_.x();
  update(MagnetRect());
  magnet_.rx() += dx;
  update(MagnetRect());
  if (report.carriedRing != 0) {
    MoveRing(report.carriedRing, rings_[report.carriedRing - 1] + QPoint(dx, 0));
  }
  UpdateDescription();
}

void BoardScene::ShowMagnetReport(const engine::MagnetReport& report) {
  using engine::MagnetEvent;
  if (report.event == MagnetEvent::Lifted) {
    MoveRing(report.ring, {rings_[report.ring - 1].x(), LiftedRingTop});
  } else if (report.event == MagnetEvent::Placed) {
    MoveRing(report.ring,
             {rings_[report.ring - 1].x(), BottomRingTop - LevelPitch * (report.level - 1)});
  }
  if (report.event != engine::MagnetEvent::Unchanged) UpdateDescription();
}

BoardScene::Piece BoardScene::PieceAt(QPoint point) const {
  // Front-most first, the reverse of the painting order; rectangles decide, as
  // for any picture control, whatever is see-through in them.
  if (MagnetRect().contains(point)) return Piece::Magnet;
  if (kRail.contains(point)) return Piece::Rail;
  for (const QRect& r : kBrackets) {
    if (r.contains(point)) return Piece::Bracket;
  }
  if (kBase.contains(point)) return Piece::BaseStrip;
  for (int k = 10; k >= 1; --k) {
    if (visible_[k - 1] && RingRect(k).contains(point)) return Piece::Ring;
  }
  for (const QRect& r : kPegs) {
    if (r.contains(point)) return Piece::Peg;
  }
  if (kToolBox.contains(point)) return Piece::ToolBox;
  if (kBackground.contains(point)) return Piece::Background;
  if (kFrame.contains(point)) return Piece::Frame;
  return Piece::None;
}

void BoardScene::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void BoardScene::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  switch (PieceAt(event->position().toPoint())) {
    case Piece::Background:
    case Piece::Peg:
    case Piece::Ring:
    case Piece::BaseStrip:
    case Piece::Rail:
    case Piece::Magnet:
      emit padRequested();
      break;
    default:
      break;
  }
}

void BoardScene::paintEvent(QPaintEvent* event) {
  PreparePictures();
  QPainter p(this);
  const QRect dirty = event->rect();
  p.fillRect(dirty, classic::kFace);

  // Frame, then the background of which only the top-left 606 x 433 shows.
  classic::DrawFrame3D(p, kFrame.adjusted(0, 0, -1, -1), classic::kHighlight, classic::kShadow);
  classic::DrawFrame3D(p, kFrame.adjusted(1, 1, 0, 0), classic::kHighlight, classic::kShadow);
  if (dirty.intersects(kBackground)) {
    const QRect shown = dirty.intersected(kBackground);
    const qreal dpr = background_.devicePixelRatio();
    const QRectF source((shown.topLeft() - kBackground.topLeft()) * dpr, shown.size() * dpr);
    p.drawPixmap(QRectF(shown), background_, source);
  }
  classic::DrawFrame3D(p, kToolBox, classic::kShadow, classic::kHighlight);

  for (const QRect& r : kPegs) {
    if (dirty.intersects(r)) p.drawPixmap(r.topLeft(), peg_);
  }
  for (int k = 1; k <= 10; ++k) {
    if (visible_[k - 1] && dirty.intersects(RingRect(k))) {
      p.drawPixmap(rings_[k - 1], ringPictures_[k - 1]);
    }
  }
  if (dirty.intersects(kBase)) p.drawPixmap(kBase.topLeft(), base_);
  for (const QRect& r : kBrackets) {
    if (dirty.intersects(r)) p.drawPixmap(r.topLeft(), bracket_);
  }
  if (dirty.intersects(kRail)) p.drawPixmap(kRail.topLeft(), rail_);
  if (dirty.intersects(MagnetRect())) p.drawPixmap(magnet_, magnetPicture_);
}

}  // namespace scene
