// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Every picture the game shows: right size at 1x and 2x, see-through where something
// behind must show, solid where it must cover, and the pictures the program derives
// (the grey splash, the disabled glyphs) made the way the screens expect.
#include "ui/art/art.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using art::Glyph;
using art::Picture;

// QPixmap needs an application; made here rather than in main() so that listing the
// tests works without a display.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "art_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QGuiApplication(argc, argv);
  }
  void TearDown() override { delete app_; }

 private:
  QGuiApplication* app_ = nullptr;
};

const qreal kRatios[] = {1.0, 2.0};

struct Case {
  std::string name;
  std::function<QPixmap(qreal)> make;
  QSize logical;
  std::vector<QPoint> clear;  // logical pixels that must be fully transparent
  std::vector<QPoint> solid;  // logical pixels that must be fully opaque
  bool opaque = false;        // no transparency anywhere
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
}

Case PictureCase(std::string name, Picture p, QSize size, std::vector<QPoint> clear,
                 std::vector<QPoint> solid) {
  return {std::move(name), [p](qreal dpr) { return art::Pixmap(p, dpr); }, size, std::move(clear),
          std::move(solid)};
}

Case OpaquePictureCase(std::string name, Picture p, QSize size) {
  Case c = PictureCase(std::move(name), p, size, {}, {});
  c.opaque = true;
  return c;
}

Case GlyphCase(std::string name, Glyph g, QSize size, std::vector<QPoint> clear,
               std::vector<QPoint> solid) {
  return {std::move(name), [g](qreal dpr) { return art::GlyphPixmap(g, true, dpr); }, size,
          std::move(clear), std::move(solid)};
}

std::vector<Case> Cases() {
  std::vector<Case> list = {
      // The rod is columns 86-93 from row 2 down, the plank rows 266-277, columns 1-178.
      PictureCase(
          "Peg", Picture::Peg, {180, 280},
          {{0, 0},
           {50, 100},
           {85, 100},
           {94, 100},
           {89, 0},
           {0, 270},
           {179, 270},
           {90, 278},
           {40, 265}},
          {{86, 100}, {89, 100}, {93, 100}, {89, 5}, {89, 265}, {2, 270}, {90, 277}, {177, 272}}),
      PictureCase("Rail", Picture::Rail, {426, 37},
                  {{200, 5}, {200, 31}, {1, 18}, {422, 18}, {0, 0}, {425, 36}},
                  {{200, 6}, {200, 30}, {4, 18}, {420, 18}, {200, 18}}),
      PictureCase("RailBracket", Picture::RailBracket, {16, 16},
                  {{12, 0}, {0, 13}, {13, 6}, {15, 15}},
                  {{0, 0}, {11, 0}, {0, 12}, {11, 12}, {6, 6}}),
      // Coils span columns 0-97 over rows 40-90; the legs' gap and the arch's hollow show
      // what is behind.
      PictureCase("Magnet", Picture::Magnet, {100, 100},
                  {{49, 70}, {49, 95}, {49, 30}, {0, 0}, {99, 0}, {5, 95}, {99, 65}},
                  {{0, 65}, {20, 65}, {77, 65}, {97, 65}, {20, 95}, {78, 95}, {49, 5}, {15, 30}}),
      PictureCase("AppIcon", Picture::AppIcon, {16, 16}, {{0, 0}, {15, 0}}, {{8, 15}, {7, 8}}),
      OpaquePictureCase("BaseStrip", Picture::BaseStrip, {594, 29}),
      OpaquePictureCase("Emblem", Picture::Emblem, {32, 32}),
      OpaquePictureCase("Background", Picture::Background, {640, 480}),
      OpaquePictureCase("Victory", Picture::Victory, {224, 168}),
      OpaquePictureCase("Portrait", Picture::Portrait, {150, 199}),
      OpaquePictureCase("Splash", Picture::Splash, {570, 402}),
      OpaquePictureCase("SplashGrey", Picture::SplashGrey, {570, 402}),
      {"BaseStripStretched",
       [](qreal dpr) { return art::Pixmap(Picture::BaseStrip, QSize(609, 16), dpr); },
       {609, 16},
       {},
       {},
       true},

      GlyphCase("HandLeft", Glyph::HandLeft, {16, 16}, {{0, 0}, {0, 15}, {15, 0}},
                {{8, 10}, {15, 8}}),
      GlyphCase("HandRight", Glyph::HandRight, {16, 16}, {{0, 0}, {15, 15}, {15, 0}},
                {{7, 10}, {0, 8}}),
      GlyphCase("LampGreen", Glyph::LampGreen, {16, 16}, {{0, 0}, {15, 15}, {0, 15}}, {{8, 8}}),
      GlyphCase("LampRed", Glyph::LampRed, {16, 16}, {{0, 0}, {15, 15}, {15, 0}}, {{8, 8}}),
      GlyphCase("Tick", Glyph::Tick, {18, 18}, {{0, 0}, {17, 0}, {0, 17}, {17, 17}}, {{6, 13}}),
      GlyphCase("CrossedCircle", Glyph::CrossedCircle, {18, 18},
                {{0, 0}, {17, 0}, {0, 17}, {17, 17}}, {{8, 8}, {8, 2}, {2, 9}}),
      GlyphCase("DiagonalCross", Glyph::DiagonalCross, {18, 18},
                {{0, 0}, {8, 0}, {0, 17}, {17, 17}}, {{8, 8}, {4, 4}, {13, 4}}),
      // Rows 1, 3, 5, 7 and 9 pixels wide, the tip on the pointing side.
      GlyphCase("ArrowUp", Glyph::ArrowUp, {9, 6}, {{0, 0}, {8, 0}, {3, 0}, {4, 5}},
                {{4, 0}, {0, 4}, {8, 4}}),
      GlyphCase("ArrowDown", Glyph::ArrowDown, {9, 6}, {{0, 5}, {8, 5}, {4, 0}, {5, 5}},
                {{4, 5}, {0, 1}, {8, 1}}),
      GlyphCase("GoOn", Glyph::GoOn, {16, 16}, {{0, 0}, {15, 0}, {0, 15}, {15, 15}},
                {{0, 8}, {8, 0}, {5, 7}, {11, 8}}),
  };
  // Ring k is 172 - 8(k - 1) wide; its rounded ends leave the corners clear.
  const int widths[] = {172, 164, 156, 148, 140, 132, 124, 116, 108, 100};
  for (int k = 1; k <= 10; ++k) {
    const int w = widths[k - 1];
    list.push_back({"Ring" + std::to_string(k),
                    [k](qreal dpr) { return art::Ring(k, dpr); },
                    {w, 26},
                    {{0, 0}, {w - 1, 0}, {0, 25}, {w - 1, 25}},
                    {{w / 2, 13}, {13, 13}, {w - 14, 13}, {w / 2, 0}, {w / 2, 25}}});
  }
  return list;
}

// The device pixels behind one logical pixel.
std::vector<QPoint> DevicePixels(QPoint logical, qreal dpr) {
  std::vector<QPoint> points;
  const int n = qRound(dpr);
  for (int dy = 0; dy < n; ++dy)
    for (int dx = 0; dx < n; ++dx) points.emplace_back(logical.x() * n + dx, logical.y() * n + dy);
  return points;
}

QImage PixelsOf(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

class Pictures : public ::testing::TestWithParam<Case> {};

TEST_P(Pictures, SizeAndTransparency) {
  const Case& c = GetParam();
  // 1x again after 2x: a cached pixmap must never come back at the other ratio.
  for (qreal dpr : {1.0, 2.0, 1.0}) {
    SCOPED_TRACE(testing::Message() << "dpr " << dpr);
    const QPixmap pixmap = c.make(dpr);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.devicePixelRatio(), dpr);
    ASSERT_EQ(pixmap.size(), c.logical * dpr);

    const QImage image = PixelsOf(pixmap);
    for (QPoint p : c.clear)
      for (QPoint d : DevicePixels(p, dpr))
        EXPECT_EQ(qAlpha(image.pixel(d)), 0) << "logical pixel " << p.x() << "," << p.y();
    for (QPoint p : c.solid)
      for (QPoint d : DevicePixels(p, dpr))
        EXPECT_EQ(qAlpha(image.pixel(d)), 255) << "logical pixel " << p.x() << "," << p.y();

    if (c.opaque) {
      // A grid fine enough to meet any hole, plus the last row and column.
      const int stepX = qMax(1, image.width() / 64);
      const int stepY = qMax(1, image.height() / 64);
      for (int y = 0; y < image.height(); y += stepY)
        for (int x = 0; x < image.width(); x += stepX)
          ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << "device pixel " << x << "," << y;
      EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 255);
    } else {
      // Not a blank: something of the picture is there (the solid points say where).
      EXPECT_FALSE(c.solid.empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Art, Pictures, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(SplashGrey, GreyEverywhereWithMidGreyBorder) {
  for (qreal dpr : kRatios) {
    SCOPED_TRACE(testing::Message() << "dpr " << dpr);
    const QImage grey = PixelsOf(art::Pixmap(Picture::SplashGrey, dpr));
    const QImage colour = PixelsOf(art::Pixmap(Picture::Splash, dpr));
    ASSERT_EQ(grey.size(), colour.size());
    const int border = qRound(5 * dpr);
    QSet<int> levels;
    for (int y = 0; y < grey.height(); ++y) {
      for (int x = 0; x < grey.width(); ++x) {
        const QRgb p = grey.pixel(x, y);
        ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
        const bool edge =
            x < border || y < border || x >= grey.width() - border || y >= grey.height() - border;
        if (edge) {
          ASSERT_EQ(qRed(p), 127) << x << "," << y;
        } else {
          levels.insert(qRed(p));
          // The inside is the colour splash's own brightness.
          ASSERT_NEAR(qRed(p), qGray(colour.pixel(x, y)), 1) << x << "," << y;
        }
      }
    }
    EXPECT_GT(levels.size(), 16) << "the inside should be a picture, not a flat grey";
  }
}

TEST(Glyphs, DisabledImageIsGreyAndWhiteAndDiffers) {
  const Glyph all[] = {Glyph::HandLeft,  Glyph::HandRight,     Glyph::LampGreen,     Glyph::LampRed,
                       Glyph::Tick,      Glyph::CrossedCircle, Glyph::DiagonalCross, Glyph::ArrowUp,
                       Glyph::ArrowDown, Glyph::GoOn};
  for (Glyph g : all) {
    for (qreal dpr : kRatios) {
      SCOPED_TRACE(testing::Message() << "glyph " << static_cast<int>(g) << " dpr " << dpr);
      const QPixmap normal = art::GlyphPixmap(g, true, dpr);
      const QPixmap disabled = art::GlyphPixmap(g, false, dpr);
      ASSERT_EQ(disabled.size(), art::GlyphSize(g) * dpr);
      EXPECT_EQ(disabled.devicePixelRatio(), dpr);
      const QImage on = PixelsOf(normal);
      const QImage off = PixelsOf(disabled);
      EXPECT_NE(on, off);

      int drawn = 0;
      bool hasWhite = false;
      bool hasGrey = false;
      for (int y = 0; y < off.height(); ++y) {
        for (int x = 0; x < off.width(); ++x) {
          const QRgb p = off.pixel(x, y);
          if (qAlpha(p) == 0) continue;
          ++drawn;
          ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
          if (qAlpha(p) == 255 && qRed(p) == 255) hasWhite = true;
          if (qAlpha(p) == 255 && qRed(p) == 128) hasGrey = true;
        }
      }
      EXPECT_GT(drawn, 0);
      EXPECT_TRUE(hasWhite);
      EXPECT_TRUE(hasGrey);
      EXPECT_EQ(qAlpha(off.pixel(0, 0)), 0) << "the background stays see-through";
    }
  }
}

TEST(Rings, OutsideOneToTenThereIsNone) {
  for (int k : {0, 11, -1}) {
    EXPECT_TRUE(art::Ring(k, 1.0).isNull()) << k;
    EXPECT_FALSE(art::RingSize(k).isValid()) << k;
  }
}

// A released picture comes back pixel for pixel: one kept undecoded in the program
// (its pages dropped from memory and read again), one derived from it, and one drawn.
TEST(Release, APictureAskedForAgainIsTheSame) {
  for (art::Picture picture : {art::Picture::Splash, art::Picture::Background,
                               art::Picture::SplashGrey, art::Picture::Peg}) {
    for (qreal dpr : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(picture) << " at " << dpr);
      const QImage before = PixelsOf(art::Pixmap(picture, dpr));
      art::Release(picture);
      const QImage after = PixelsOf(art::Pixmap(picture, dpr));
      ASSERT_EQ(after.size(), before.size());
      EXPECT_TRUE(after == before);
    }
  }
}

TEST(AppIcon, OffersEveryDesktopSize) {
  const QIcon icon = art::AppIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int side : {16, 24, 32, 48, 64, 128}) {
    SCOPED_TRACE(side);
    EXPECT_TRUE(sizes.contains(QSize(side, side)));
    const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
    ASSERT_EQ(image.size(), QSize(side, side));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(side / 2, side - 1)), 255);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtEnvironment);
  return RUN_ALL_TESTS();
}

// Whatever ratio a screen or a scale setting asks for, a picture takes at most
// kMaxDevicePixelRatio device pixels a pixel (the window stretches it beyond), and a
// ratio that is no number at all gives the plain picture.
TEST(DevicePixelRatio, BoundedWhateverTheScreenAsks) {
  struct Case {
    qreal asked;
    qreal drawn;
  };
  const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
  const qreal inf = std::numeric_limits<qreal>::infinity();
  for (const Case c :
       {Case{3.0, 3.0}, Case{4.0, 4.0}, Case{50.0, art::kMaxDevicePixelRatio},
        Case{100.0, art::kMaxDevicePixelRatio}, Case{1e308, art::kMaxDevicePixelRatio},
        Case{inf, 1.0}, Case{nan, 1.0}, Case{0.0, 1.0}, Case{-1.0, 1.0}}) {
    SCOPED_TRACE(testing::Message() << "asked " << c.asked);
    const QPixmap splash = art::Pixmap(Picture::Splash, c.asked);
    EXPECT_EQ(splash.devicePixelRatio(), c.drawn);
    EXPECT_EQ(splash.size(), art::LogicalSize(Picture::Splash) * c.drawn);
    const QPixmap hand = art::GlyphPixmap(Glyph::HandLeft, false, c.asked);
    EXPECT_EQ(hand.size(), art::GlyphSize(Glyph::HandLeft) * c.drawn);
    EXPECT_EQ(art::Ring(1, c.asked).size(), art::RingSize(1) * c.drawn);
    art::Release(Picture::Splash);
  }
}
