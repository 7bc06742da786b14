// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// contact_sheet OUT.png: every picture, ring and glyph at 1x and 2x on a checkerboard,
// so transparency and edges show.
#include "ui/art/art.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Entry {
  QString label;
  // Takes the device pixel ratio, so main can draw the same entry at 1.0 and again at 2.0.
  std::function<QPixmap(qreal)> make;
};

std::vector<Entry> Entries() {
  using art::Glyph;
  using art::Picture;
  std::vector<Entry> list;
  const std::pair<Picture, const char*> pictures[] = {
      {Picture::Peg, "Peg"},
      {Picture::Rail, "Rail"},
      {Picture::RailBracket, "RailBracket"},
      {Picture::Magnet, "Magnet"},
      {Picture::BaseStrip, "BaseStrip"},
      {Picture::AppIcon, "AppIcon"},
      {Picture::Emblem, "Emblem"},
      {Picture::Background, "Background"},
      {Picture::Splash, "Splash"},
      {Picture::SplashGrey, "SplashGrey"},
      {Picture::Victory, "Victory"},
      {Picture::Portrait, "Portrait"},
  };
  // The lambda copies the enum value, because the table it comes from is gone once this function
  // returns and the lambdas run later.
  for (const auto& [picture, name] : pictures)
    list.push_back({name, [picture](qreal dpr) { return art::Pixmap(picture, dpr); }});
  // The strip's own size is 594x29; this asks for another shape, to show how it looks when
  // stretched.
  list.push_back({"BaseStrip 609x16",
                  [](qreal dpr) { return art::Pixmap(Picture::BaseStrip, QSize(609, 16), dpr); }});
  for (int k = 1; k <= 10; ++k)
    list.push_back(
        {QStringLiteral("Ring %1").arg(k), [k](qreal dpr) { return art::Ring(k, dpr); }});
  const std::pair<Glyph, const char*> glyphs[] = {
      {Glyph::HandLeft, "HandLeft"},
      {Glyph::HandRight, "HandRight"},
      {Glyph::LampGreen, "LampGreen"},
      {Glyph::LampRed, "LampRed"},
      {Glyph::Tick, "Tick"},
      {Glyph::CrossedCircle, "CrossedCircle"},
      {Glyph::DiagonalCross, "DiagonalCross"},
      {Glyph::ArrowUp, "ArrowUp"},
      {Glyph::ArrowDown, "ArrowDown"},
      {Glyph::GoOn, "GoOn"},
  };
  // Two entries for each glyph: enabled, and the embossed look of a disabled button.
  for (const auto& [g, name] : glyphs) {
    list.push_back({name, [g](qreal dpr) { return art::GlyphPixmap(g, true, dpr); }});
    list.push_back({QStringLiteral("%1 off").arg(name),
                    [g](qreal dpr) { return art::GlyphPixmap(g, false, dpr); }});
  }
  // The ratio is ignored here, so both halves of this cell show the same image.
  list.push_back({"appIcon 256", [](qreal) { return art::AppIcon().pixmap(256, 256); }});
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the first QPixmap is made. It also takes Qt's own options out of argc, so
  // the count below sees only what is left.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png\n");
    return 2;
  }

  // Lay the entries out in rows no wider than the sheet, each cell 1x beside 2x.
  const int sheetWidth = 2400;
  const int gap = 12;
  const int labelHeight = 16;
  struct Cell {
    QString label;
    QImage one, two;
    QRect rect;
  };
  std::vector<Cell> cells;
  int x = gap, y = gap, rowHeight = 0;
  for (const Entry& entry : Entries()) {
    Cell cell{entry.label, entry.make(1.0).toImage(), entry.make(2.0).toImage(), {}};
    // Show device pixels one to one.
    cell.one.setDevicePixelRatio(1);
    cell.two.setDevicePixelRatio(1);
    const int w = cell.one.width() + gap + cell.two.width();
    const int h = labelHeight + qMax(cell.one.height(), cell.two.height());
    // The second condition keeps a cell wider than the sheet from wrapping out of a row that is
    // still empty. Splash is 570 + 12 + 1140 = 1722 wide: placed at 12 it moves x to 1758, and
    // SplashGrey, just as wide, would pass 2388 and starts a new row.
    if (x + w > sheetWidth - gap && x > gap) {
      x = gap;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    cell.rect = QRect(x, y, w, h);
    // Twice the gap used inside a cell, so the two sizes of one entry read as a pair.
    x += w + 2 * gap;
    rowHeight = qMax(rowHeight, h);
    cells.push_back(std::move(cell));
  }

  // Created only after the layout, since the height depends on where the last row ended.
  QImage sheet(sheetWidth, y + rowHeight + gap, QImage::Format_RGB32);
  QPainter painter(&sheet);
  // Covers the whole sheet, whose pixels start out uninitialised. The square at (8, 0) is odd and
  // darker, the one at (8, 8) even and lighter.
  for (int cy = 0; cy < sheet.height(); cy += 8)
    for (int cx = 0; cx < sheet.width(); cx += 8)
      painter.fillRect(cx, cy, 8, 8,
                       ((cx + cy) / 8) % 2 ? QColor(196, 196, 196) : QColor(222, 222, 222));
  for (const Cell& cell : cells) {
    painter.setPen(Qt::black);
    // drawText takes the baseline, not the top, so 12 down keeps the label within its 16-pixel
    // strip.
    painter.drawText(cell.rect.topLeft() + QPoint(0, 12), cell.label);
    const QPoint top = cell.rect.topLeft() + QPoint(0, labelHeight);
    painter.drawImage(top, cell.one);
    painter.drawImage(top + QPoint(cell.one.width() + gap, 0), cell.two);
  }
  painter.end();
  // QImage picks the file format from the name's extension.
  if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
