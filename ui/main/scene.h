// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The board as the player sees it: background, pegs, rings, base, rail and magnet,
// each a picture at a pixel position derived from the game state. Pieces jump to
// their new places; nothing is animated.

#include <QPixmap>
#include <QWidget>
#include <array>

#include "engine/game_state.h"

namespace widgets {
class Announcer;
}

namespace scene {

inline constexpr int PegPitch = 200;
inline constexpr int LevelPitch = 24;
inline constexpr int BottomRingTop = 416;
inline constexpr int LiftedRingTop = 142;
inline constexpr int MagnetTop = 42;
inline constexpr int MagnetLeftAtPeg1 = 58;
inline constexpr int RingLeftAtPeg1 = 24;
inline constexpr std::array<int, 10> RingNumberX = {82, 79, 74, 71, 66, 63, 58, 55, 50, 45};

// Where a piece of the game stands on the board, as the game state says: the
// magnet over its peg, a ring resting on a level or lifted; in client pixels of
// the main window.
int MagnetLeft(int peg);
QPoint RingRestingPos(int ring, int peg, int level);
QPoint RingLiftedPos(int ring, int peg);

class BoardScene : public QWidget {
  Q_OBJECT
 public:
  // What lies under a point, front-most first; pieces that ignore clicks are named too.
  enum class Piece {
    None,
    Frame,
    Background,
    ToolBox,
    Peg,
    Ring,
    BaseStrip,
    Bracket,
    Rail,
    Magnet
  };

  explicit BoardScene(QWidget* parent);

  void LayOutScene(const engine::GameState& state);
  void ShowStep(const engine::StepReport& report);
  void ShowMagnetReport(const engine::MagnetReport& report);
  // Draws the pictures of the pieces for the screen the board is on. Painting does it
  // when needed; calling it earlier, at a quiet moment, spares the first paint.
  void PreparePictures();

  QPoint MagnetPos() const { return magnet_; }
  QPoint RingPos(int ring) const { return rings_[ring - 1]; }
  bool RingVisible(int ring) const { return visible_[ring - 1]; }
  Piece PieceAt(QPoint point) const;
  // The board in words, for screen readers, as announcements::Board words it.
  QString Description() const;
  // Has a listening screen reader speak `text`, a few words on what just changed.
  // `moreComing`: a lift follows at the next pick-up tick, to be said with it.
  void Announce(const QString& text, bool moreComing = false);
  widgets::Announcer* Announcer() const { return announcer_; }
  void SetAnnouncer(widgets::Announcer* announcer) { announcer_ = announcer; }

 signals:
  // A click on a piece that calls up the control pad.
  void padRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRect RingRect(int ring) const;
  QRect MagnetRect() const;
  void MoveRing(int ring, QPoint to);
  QPixmap NumberedRing(int ring, qreal dpr) const;
  void UpdateDescription();

  const engine::GameState* state_ = nullptr;
  widgets::Announcer* announcer_ = nullptr;

  QPoint magnet_{MagnetLeftAtPeg1, MagnetTop};
  std::array<QPoint, 10> rings_{};
  std::array<bool, 10> visible_{};
  std::array<QPixmap, 10> ringPictures_;
  QPixmap background_, peg_, base_, bracket_, rail_, magnetPicture_;
  qreal preparedDpr_ = 0;
  bool pressed_ = false;
};

}  // namespace scene
