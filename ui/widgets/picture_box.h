// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A picture control: draws one picture of the game at its own size, either at the
// top-left or centred in the control, crisp at any device pixel ratio.

#include <QWidget>

#include "ui/art/art.h"

namespace widgets {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  PictureBox(QWidget* parent, art::Picture picture, bool centred = false);

  art::Picture Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  art::Picture picture_;
  bool centred_;
};

}  // namespace widgets
