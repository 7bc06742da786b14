// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/classic.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>

namespace classic {
namespace {

// The platform's style with one change: the overflow button of a menu bar gets a
// chevron drawn here instead of the style's picture file, whose loading makes Qt
// load every image-format plugin it has while the first window is being built.
class Style : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton) return Chevron(false);
    if (which == SP_ToolBarVerticalExtensionButton) return Chevron(true);
    return QProxyStyle::standardIcon(which, option, widget);
  }

 private:
  static QIcon Chevron(bool downwards) {
    QIcon icon;
    for (int scale : {1, 2}) {
      QPixmap pixmap(10 * scale, 10 * scale);
      pixmap.setDevicePixelRatio(scale);
      pixmap.fill(Qt::transparent);
      QPainter p(&pixmap);
      p.setPen(QPen(kText, 1.0));
      if (downwards) {
        p.translate(10, 0);
        p.rotate(90);
      }
      for (int x : {2, 6})
        p.drawPolyline(QPolygonF({{x + 0.5, 1.5}, {x + 3.5, 4.5}, {x + 0.5, 7.5}}));
      p.end();
      icon.addPixmap(pixmap);
    }
    return icon;
  }
};

}  // namespace

void ApplyLook(QApplication& app) {
  QApplication::setStyle(new Style);
  // The faces the windows name, mapped to what the machine has.
  QFont::insertSubstitutions("MS Sans Serif", {"Tahoma", "Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Tahoma", {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Comic Sans MS", {"Comfortaa", "DejaVu Sans"});
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});

  QPalette pal;
  pal.setColor(QPalette::Window, kFace);
  pal.setColor(QPalette::Button, kFace);
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::AlternateBase, kFace);
  pal.setColor(QPalette::WindowText, kText);
  pal.setColor(QPalette::ButtonText, kText);
  pal.setColor(QPalette::Text, kText);
  pal.setColor(QPalette::Light, kHighlight);
  pal.setColor(QPalette::Midlight, kLight);
  pal.setColor(QPalette::Mid, kShadow);
  pal.setColor(QPalette::Dark, kShadow);
  pal.setColor(QPalette::Shadow, kDarkShadow);
  pal.setColor(QPalette::Highlight, QColor(10, 36, 106));
  pal.setColor(QPalette::HighlightedText, Qt::white);
  pal.setColor(QPalette::ToolTipBase, kInfoBack);
  pal.setColor(QPalette::ToolTipText, kText);
  pal.setColor(QPalette::Disabled, QPalette::WindowText, kGrayText);
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, kGrayText);
  pal.setColor(QPalette::Disabled, QPalette::Text, kGrayText);
  app.setPalette(pal);
  app.setFont(WindowFont());
}

QFont PixelFont(const QString& family, int pixelHeight, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

QFont WindowFont() {
  return PixelFont("MS Sans Serif", 11);
}

void DrawFrame3D(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  p.setPen(topLeft);
  p.drawLine(r.left(), r.bottom(), r.left(), r.top());
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.setPen(bottomRight);
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
}

void DrawButtonEdge(QPainter& p, const QRect& r, bool down) {
  if (down) {
    DrawFrame3D(p, r, kDarkShadow, kHighlight);
    DrawFrame3D(p, r.adjusted(1, 1, -1, -1), kShadow, kLight);
  } else {
    DrawFrame3D(p, r, kHighlight, kDarkShadow);
    DrawFrame3D(p, r.adjusted(1, 1, -1, -1), kLight, kShadow);
  }
}

void DrawDisabledText(QPainter& p, const QRect& r, int flags, const QString& text) {
  p.setPen(kHighlight);
  p.drawText(r.translated(1, 1), flags, text);
  p.setPen(kShadow);
  p.drawText(r, flags, text);
}

}  // namespace classic
