// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Two small arrow buttons stacked, up above down. An arrow clicks when the mouse is
// released over it; held down it also clicks after 400 ms and then every 100 ms
// while the pointer stays on it. It never takes the focus.

#include <QTimer>
#include <QWidget>

namespace widgets {

class SpinButton;

// One arrow of the pair as assistive technology sees it: a button that can be pressed.
// It draws nothing and lets the mouse through to the pair, which draws and handles both.
class SpinArrow : public QWidget {
  Q_OBJECT
 public:
  SpinArrow(SpinButton* pair, bool up);
  // Clicks the arrow, as a released mouse button over it does.
  void Press();

 private:
  SpinButton* pair_;
  bool up_;
};

class SpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButton(QWidget* parent);

  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  QRect UpRect() const;
  QRect DownRect() const;
  // The two arrows as buttons that screen readers find and press; each is named by
  // the window that uses the pair.
  SpinArrow* UpArrow() const { return upArrow_; }
  SpinArrow* DownArrow() const { return downArrow_; }

 signals:
  void upClick();
  void downClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Arrow { None, Up, Down };
  QRect RectOf(Arrow arrow) const;
  void Fire();
  void Repeat();

  Arrow pressed_ = Arrow::None;
  bool inside_ = false;
  QTimer repeat_;
  SpinArrow* upArrow_;
  SpinArrow* downArrow_;
};

}  // namespace widgets
