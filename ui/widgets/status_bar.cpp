#include "status_bar.h"

#include <QPainter>

#include "classic.h"

namespace widgets {

StatusBar::StatusBar(QWidget* parent, QVector<int> widths)
    : QWidget(parent), widths_(std::move(widths)) {
  for (int i = 0; i < widths_.size(); ++i) texts_ << QString();
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusBar::SetPanelText(int panel, const QString& text) {
  if (panel < 0 || panel >= texts_.size() || texts_[panel] == text) return;
  texts_[panel] = text;
  update(PanelRect(panel));
  emit panelTextChanged(panel, text);
}

QRect StatusBar::PanelRect(int panel) const {
  int left = 0;
  for (int i = 0; i < panel; ++i) left += widths_[i];
  const bool last = panel == widths_.size() - 1;
  const int width = last ? this->width() - left : widths_[panel];
  // Panels are separated by two pixels and leave one pixel above.
  return QRect(left, 2, width - (last ? 0 : 2), height() - 2);
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), classic::kFace);
  p.setPen(classic::kText);
  for (int i = 0; i < texts_.size(); ++i) {
    const QRect r = PanelRect(i);
    classic::DrawFrame3D(p, r, classic::kShadow, classic::kHighlight);
    p.setPen(classic::kText);
    p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextSingleLine, texts_[i]);
  }
}

}  // namespace widgets
