// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/status_bar.h"

#include <QPainter>

#include "ui/widgets/classic.h"

namespace widgets {

StatusBar::StatusBar(QWidget* parent, QVector<int> widths)
    : QWidget(parent), widths_(std::move(widths)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName("Состояние игры");
  for (int i = 0; i < widths_.size(); ++i) {
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    panels_ << label;
  }
}

QString StatusBar::PanelText(int panel) const {
  const QLabel* label = panels_.value(panel);
  return label ? label->text() : QString();
}

void StatusBar::SetPanelText(int panel, const QString& text) {
  QLabel* label = panels_.value(panel);
  if (!label || label->text() == text) return;
  label->setText(text);
}

QRect StatusBar::PanelRect(int panel) const {
  int left = 0;
  for (int i = 0; i < panel; ++i) left += widths_[i];
  const bool last = panel == widths_.size() - 1;
  const int width = last ? this->width() - left : widths_[panel];
  // Panels are separated by two pixels and leave two pixels above.
  return QRect(left, 2, width - (last ? 0 : 2), height() - 2);
}

void StatusBar::resizeEvent(QResizeEvent*) {
  for (int i = 0; i < panels_.size(); ++i) {
    panels_[i]->setGeometry(PanelRect(i).adjusted(1, 1, -1, -1));
  }
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), classic::kFace);
  for (int i = 0; i < panels_.size(); ++i) {
    classic::DrawFrame3D(p, PanelRect(i), classic::kShadow, classic::kHighlight);
  }
}

}  // namespace widgets
