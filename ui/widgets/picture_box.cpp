// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/picture_box.h"

#include <QPainter>

namespace widgets {

PictureBox::PictureBox(QWidget* parent, art::Picture picture, bool centred)
    : QWidget(parent), picture_(picture), centred_(centred) {}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPixmap pixmap = art::Pixmap(picture_, devicePixelRatioF());
  QPoint at(0, 0);
  if (centred_) {
    const QSize size = art::LogicalSize(picture_);
    at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
  }
  p.drawPixmap(at, pixmap);
}

}  // namespace widgets
