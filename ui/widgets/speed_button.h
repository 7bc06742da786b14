// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A raised speed button: never takes the focus, shows a glyph with a normal and a
// disabled image beside its caption, and may form a radio pair with another one.
// A mouse click on the up button of a pair puts it down and its partner up before
// the click handler runs; a click on the down button changes nothing and still runs
// it. SetDown(true) from code puts the partner up. Click() runs the handler only.
// Buttons of two windows that offer the same action follow one command (Follow).

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/art/art.h"

class QAction;

namespace widgets {

class SpeedButton : public QWidget {
  Q_OBJECT
 public:
  enum class GlyphSide { Left, Right, Centre };

  SpeedButton(QWidget* parent, const QString& caption, art::Glyph glyph, GlyphSide side);

  static void MakeRadioPair(SpeedButton* a, SpeedButton* b);

  bool Down() const { return down_; }
  void SetDown(bool down);
  // The handler alone, as code that invokes the button's click.
  void Click();
  // What a click of the player does: a pair's up button goes down first.
  void Activate();
  bool InRadioPair() const { return !partner_.isNull(); }
  // Enabled with `command`, now and whenever it changes; a button that shows no
  // caption is named by the command's text for screen readers. The down state is the
  // button's own: each window's pair moves by itself.
  void Follow(const QAction* command);

  const QString& Caption() const { return caption_; }
  // Width of the glyph and the caption side by side, as painted.
  int ContentWidth() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString caption_;
  art::Glyph glyph_;
  GlyphSide side_;
  QPointer<SpeedButton> partner_;
  bool down_ = false;
  bool pressing_ = false;  // mouse held on the button
  bool pointerInside_ = false;
};

}  // namespace widgets
