// Build tool: turns a rasterised illustration (PNG) into the form the program shows
// without decoding it: a 16-byte header ("KRAW", then width, height and bytes per
// line as 32-bit numbers) and the pixels as premultiplied ARGB32, both in the byte
// order of the machine that builds, which is the one the program runs on.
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
  const QImage image =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    std::fprintf(stderr, "raw_picture: cannot read %s\n", argv[1]);
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "raw_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  const std::uint32_t header[4] = {
      0x5741524bu /* "KRAW" read as little-endian */, static_cast<std::uint32_t>(image.width()),
      static_cast<std::uint32_t>(image.height()), static_cast<std::uint32_t>(image.bytesPerLine())};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  return out.error() == QFileDevice::NoError ? 0 : 1;
}
