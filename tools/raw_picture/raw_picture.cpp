// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: turns a rasterised illustration (PNG) into the form the program shows
// without decoding it: a 16-byte header ("KRAW", then width, height and the QImage
// format as 32-bit numbers) and the pixels, four bytes each: RGB32 when the picture
// is opaque (drawn by plain copying), premultiplied ARGB32 otherwise. Both in the
// byte order of the machine that builds, which is the one the program runs on.
#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: raw_picture input.png output.raw\n");
    return 2;
  }
  const QImage source(QString::fromLocal8Bit(argv[1]));
  if (source.isNull()) {
    std::fprintf(stderr, "raw_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  const QImage image = source.convertToFormat(
      source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  const std::uint32_t header[4] = {
      0x5741524bu /* "KRAW" read as little-endian */, static_cast<std::uint32_t>(image.width()),
      static_cast<std::uint32_t>(image.height()), static_cast<std::uint32_t>(image.format())};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  return out.error() == QFileDevice::NoError ? 0 : 1;
}
