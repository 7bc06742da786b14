// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A decorative 3-D frame: a box (one 3-D line) or a frame (an etched double line),
// lowered or raised. It takes no input.

#include <QWidget>

namespace widgets {

class Bevel : public QWidget {
  Q_OBJECT
 public:
  enum class Shape { Box, Frame };
  enum class Style { Lowered, Raised };

  Bevel(QWidget* parent, Shape shape, Style style);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape shape_;
  Style style_;
};

}  // namespace widgets
