// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/art/art.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QString>
#if defined(KOLTSEGRAD_PREDRAWN_PICTURES)
#include <QDir>
#else
#include <QSvgRenderer>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Most pictures are SVG drawn by Qt when first asked for, at the exact device size, so
// they stay sharp at any ratio. The big illustrations use SVG features Qt cannot draw;
// the build rasterises those at 1x and 2x (see assets/art_resources.cmake) and any other
// size is scaled from one of the two.

namespace art {
namespace {

enum class Source { Svg, Raster, Derived };

struct PictureInfo {
  const char* name;
  int width;
  int height;
  Source source;
};

PictureInfo Info(Picture picture) {
  switch (picture) {
    case Picture::Background:
      return {"background", 640, 480, Source::Raster};
    case Picture::Peg:
      return {"peg", 180, 280, Source::Svg};
    case Picture::BaseStrip:
      return {"base_strip", 594, 29, Source::Svg};
    case Picture::RailBracket:
      return {"rail_bracket", 16, 16, Source::Svg};
    case Picture::Rail:
      return {"rail", 426, 37, Source::Svg};
    case Picture::Magnet:
      return {"magnet", 100, 100, Source::Svg};
    case Picture::AppIcon:
      return {"app_icon", 16, 16, Source::Svg};
    case Picture::Emblem:
      return {"emblem_pagoda", 32, 32, Source::Svg};
    case Picture::Victory:
      return {"victory", 224, 168, Source::Raster};
    case Picture::Portrait:
      return {"portrait", 150, 199, Source::Raster};
    case Picture::Splash:
      return {"splash", 570, 402, Source::Raster};
    case Picture::SplashGrey:
      return {"splash", 570, 402, Source::Derived};
  }
  return {"", 1, 1, Source::Svg};
}

PictureInfo Info(Glyph glyph) {
  switch (glyph) {
    case Glyph::HandLeft:
      return {"glyph_hand_left", 16, 16, Source::Svg};
    case Glyph::HandRight:
      return {"glyph_hand_right", 16, 16, Source::Svg};
    case Glyph::LampGreen:
      return {"glyph_lamp_green", 16, 16, Source::Svg};
    case Glyph::LampRed:
      return {"glyph_lamp_red", 16, 16, Source::Svg};
    case Glyph::Tick:
      return {"glyph_tick", 18, 18, Source::Svg};
    case Glyph::CrossedCircle:
      return {"glyph_crossed_circle", 18, 18, Source::Svg};
    case Glyph::DiagonalCross:
      return {"glyph_diagonal_cross", 18, 18, Source::Svg};
    case Glyph::ArrowUp:
      return {"glyph_arrow_up", 9, 6, Source::Svg};
    case Glyph::ArrowDown:
      return {"glyph_arrow_down", 9, 6, Source::Svg};
    case Glyph::GoOn:
      return {"glyph_go_on", 16, 16, Source::Svg};
  }
  return {"", 1, 1, Source::Svg};
}

const char* const kRingNames[] = {
    "ring_01_green", "ring_02_silver",      "ring_03_plum",   "ring_04_magenta", "ring_05_blue",
    "ring_06_cyan",  "ring_07_light_green", "ring_08_yellow", "ring_09_orange",  "ring_10_red",
};

QSize DeviceSize(QSize logical, qreal dpr) {
  return {qMax(1, qRound(logical.width() * dpr)), qMax(1, qRound(logical.height() * dpr))};
}

QImage TransparentImage(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

#if defined(KOLTSEGRAD_PREDRAWN_PICTURES)
// Without Qt SVG: the drawing made at build time (ui/art/predrawn.cmake) nearest at
// or above `device`, scaled to it when it is not that size already.
QImage RenderSvg(const QString& name, QSize device) {
  const QDir drawn(QStringLiteral(":/art/drawn/%1").arg(name));
  QString best;
  int bestWidth = 0;
  for (const QString& file : drawn.entryList(QDir::Files)) {
    const int width = file.section(QLatin1Char('x'), 0, 0).toInt();
    const bool better = bestWidth == 0 ||
                        (bestWidth < device.width() ? width > bestWidth
                                                    : width >= device.width() && width < bestWidth);
    if (width > 0 && better) {
      best = file;
      bestWidth = width;
    }
  }
  QImage image;
  if (!best.isEmpty()) {
    QImageReader reader(drawn.filePath(best), "png");
    reader.setAutoDetectImageFormat(false);
    image = reader.read();
  }
  if (image.isNull()) {
    qWarning("art: cannot draw %s.svg", qPrintable(name));
    return TransparentImage(device);
  }
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.size() != device)
    image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}
#else
QImage RenderSvg(const QString& name, QSize device) {
  QImage image = TransparentImage(device);
  QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
  if (!renderer.isValid()) {
    qWarning("art: cannot draw %s.svg", qPrintable(name));
    return image;
  }
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
  return image;
}
#endif

// A picture kept undecoded (tools/raw_picture); null when there is none by that name.
// Stored uncompressed, it is used where it lies; packed, where it was unpacked. No
// copy either way.
QImage RawImage(const QString& path) {
  const QResource resource(path);
  if (!resource.isValid()) return {};
  const bool stored = resource.compressionAlgorithm() == QResource::NoCompression;
  const QByteArray bytes =
      stored
          ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
          : resource.uncompressedData();
  std::uint32_t header[4] = {};
  if (static_cast<std::size_t>(bytes.size()) < sizeof header) return {};
  std::memcpy(header, bytes.constData(), sizeof header);
  const auto [magic, width, height, format] = header;
  const bool fits =
      magic == 0x5741524bu && width > 0 && height > 0 && width <= 16384 && height <= 16384 &&
      (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) &&
      static_cast<std::size_t>(bytes.size()) - sizeof header == std::size_t{width} * height * 4;
  if (!fits) return {};
  // The bytes live as long as the image that shows them.
  auto* kept = new QByteArray(bytes);
  return QImage(
      reinterpret_cast<const uchar*>(kept->constData()) + sizeof header, static_cast<int>(width),
      static_cast<int>(height), static_cast<qsizetype>(width) * 4,
      static_cast<QImage::Format>(format),
      [](void* info) { delete static_cast<QByteArray*>(info); }, kept);
}

// The whole pages of a picture kept undecoded in the program leave its memory; the
// file stays mapped, so a later read brings them back from it. Only for pictures
// stored as they are: a packed one is unpacked into a copy of its own.
void DropRawPages(const QString& path) {
#if defined(__linux__)
  const QResource resource(path);
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(resource.data());
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + static_cast<std::uintptr_t>(resource.size())) / page * page;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#else
  Q_UNUSED(path);
#endif
}

QImage LoadRaster(const QString& name, QSize device, qreal dpr) {
  // Start from the 2x image whenever the screen is denser than 1x: scaling down keeps
  // more detail than scaling the 1x image up.
  const QString scale = dpr > 1.0 ? QStringLiteral("2x") : QStringLiteral("1x");
  QImage image = RawImage(QStringLiteral(":/art/%1@%2.raw").arg(name, scale));
  if (image.isNull()) {
    // PNG is built into Qt; without this it would load every image plugin to ask
    // whether one of them reads PNG better.
    QImageReader reader(QStringLiteral(":/art/%1@%2.png").arg(name, scale), "png");
    reader.setAutoDetectImageFormat(false);
    image = reader.read();
  }
  if (image.isNull()) {
    qWarning("art: cannot load %s@%s.png", qPrintable(name), qPrintable(scale));
    return TransparentImage(device);
  }
  // Opaque pictures stay opaque in format too: they are then drawn by plain copying.
  if (image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.size() != device)
    image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

// Shades of grey only, inside a flat mid-grey frame five logical pixels wide.
QImage Greyed(QImage colour, qreal dpr) {
  QImage grey = colour.convertToFormat(QImage::Format_RGB32);
  const int border = qRound(5 * dpr);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    const bool edgeRow = y < border || y >= grey.height() - border;
    for (int x = 0; x < grey.width(); ++x) {
      const bool edge = edgeRow || x < border || x >= grey.width() - border;
      const int level = edge ? 127 : qGray(line[x]);
      line[x] = qRgb(level, level, level);
    }
  }
  return grey;
}

// The look of a disabled toolbar button: the dark parts of the glyph in grey, with a
// white copy one pixel down and right under them, as if pressed into the button face.
// Light parts (the yellow of the hand, white highlights) sink into the face entirely.
QImage Embossed(const QImage& normal, qreal dpr) {
  const QImage source = normal.convertToFormat(QImage::Format_ARGB32);
  const int w = source.width();
  const int h = source.height();

  // Hard edges, as on the old buttons: soft rims would turn the white copy to mush.
  auto crisp = [](int alpha) { return static_cast<uchar>(qBound(0, (alpha - 64) * 2, 255)); };
  auto shapeOf = [&](int darkLimit) {
    QImage shape(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
      uchar* out = shape.scanLine(y);
      for (int x = 0; x < w; ++x) out[x] = qGray(in[x]) < darkLimit ? crisp(qAlpha(in[x])) : 0;
    }
    return shape;
  };
  QImage shape = shapeOf(160);
  // A glyph drawn only in light colours would vanish; then use all of it.
  bool empty = true;
  for (int y = 0; y < h && empty; ++y) {
    const uchar* line = shape.constScanLine(y);
    for (int x = 0; x < w && empty; ++x) empty = line[x] < 64;
  }
  if (empty) shape = shapeOf(256);

  auto tinted = [&](QColor colour) {
    QImage layer = TransparentImage(source.size());
    QPainter painter(&layer);
    painter.drawImage(0, 0, shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(layer.rect(), colour);
    return layer;
  };

  const int offset = qMax(1, qRound(dpr));
  QImage result = TransparentImage(source.size());
  QPainter painter(&result);
  painter.drawImage(offset, offset, tinted(Qt::white));
  painter.drawImage(0, 0, tinted(QColor(128, 128, 128)));
  return result;
}

QPixmap Finish(QImage image, qreal dpr) {
  QPixmap pixmap = QPixmap::fromImage(std::move(image));
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

// Everything drawn so far, by what was drawn and at what device size and ratio.
using CacheKey = std::tuple<int, int, int, int, qint64>;
std::map<CacheKey, QPixmap>& Cache() {
  static std::map<CacheKey, QPixmap> pixmaps;
  return pixmaps;
}

enum Kind { kPicture, kGlyph, kDisabledGlyph };

CacheKey KeyOf(Kind kind, int which, QSize device, qreal dpr) {
  // The ratio to a millionth: two ratios that close give the same device size anyway.
  return {kind, which, device.width(), device.height(), qRound64(dpr * 1e6)};
}

template <typename Make>
QPixmap Cached(const CacheKey& key, Make make) {
  auto& pixmaps = Cache();
  const auto found = pixmaps.find(key);
  if (found != pixmaps.end()) return found->second;
  QPixmap pixmap = make();
  pixmaps.emplace(key, pixmap);
  return pixmap;
}

qreal Sane(qreal dpr) {
  if (!(dpr > 0) || !std::isfinite(dpr)) return 1.0;
  return std::min(dpr, kMaxDevicePixelRatio);
}

}  // namespace

QSize LogicalSize(Picture picture) {
  const PictureInfo i = Info(picture);
  return {i.width, i.height};
}

QPixmap Pixmap(Picture picture, qreal dpr) {
  return Pixmap(picture, LogicalSize(picture), dpr);
}

QPixmap Pixmap(Picture picture, QSize logical, qreal dpr) {
  dpr = Sane(dpr);
  if (logical.isEmpty()) return {};
  const QSize device = DeviceSize(logical, dpr);
  return Cached(KeyOf(kPicture, static_cast<int>(picture), device, dpr), [&] {
    const PictureInfo i = Info(picture);
    switch (i.source) {
      case Source::Svg:
        return Finish(RenderSvg(i.name, device), dpr);
      case Source::Raster:
        return Finish(LoadRaster(i.name, device, dpr), dpr);
      case Source::Derived:
        return Finish(Greyed(LoadRaster(i.name, device, dpr), dpr), dpr);
    }
    return QPixmap();
  });
}

QSize RingSize(int ring) {
  if (ring < 1 || ring > 10) return {};
  return {172 - 8 * (ring - 1), 26};
}

QPixmap Ring(int ring, qreal dpr) {
  const QSize logical = RingSize(ring);
  if (logical.isEmpty()) return {};
  dpr = Sane(dpr);
  // Drawn afresh each time, not kept: the scene keeps its own copy, with the number
  // printed in.
  return Finish(RenderSvg(kRingNames[ring - 1], DeviceSize(logical, dpr)), dpr);
}

QSize GlyphSize(Glyph glyph) {
  const PictureInfo i = Info(glyph);
  return {i.width, i.height};
}

QPixmap GlyphPixmap(Glyph glyph, bool enabled, qreal dpr) {
  dpr = Sane(dpr);
  const QSize device = DeviceSize(GlyphSize(glyph), dpr);
  const QString name = QString::fromLatin1(Info(glyph).name);
  if (enabled) {
    return Cached(KeyOf(kGlyph, static_cast<int>(glyph), device, dpr),
                  [&] { return Finish(RenderSvg(name, device), dpr); });
  }
  return Cached(KeyOf(kDisabledGlyph, static_cast<int>(glyph), device, dpr),
                [&] { return Finish(Embossed(RenderSvg(name, device), dpr), dpr); });
}

void Release(Picture picture) {
  std::erase_if(Cache(), [picture](const auto& entry) {
    return std::get<0>(entry.first) == kPicture &&
           std::get<1>(entry.first) == static_cast<int>(picture);
  });
  const PictureInfo i = Info(picture);
  if (i.source == Source::Svg) return;
  for (const char* scale : {"1x", "2x"})
    DropRawPages(
        QStringLiteral(":/art/%1@%2.raw").arg(QLatin1String(i.name), QLatin1String(scale)));
}

QIcon AppIcon() {
  QIcon icon;
  // Every window hands all of these to the window manager, so each size costs its
  // pixels once per window. Qt draws its own scalable icons up to 128; desktops take
  // larger ones from the icon installed with the program.
  for (int side : {16, 24, 32, 48, 64, 128})
    icon.addPixmap(Finish(RenderSvg(QStringLiteral("app_icon"), QSize(side, side)), 1.0));
  return icon;
}

}  // namespace art
