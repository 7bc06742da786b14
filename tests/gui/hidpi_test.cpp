// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// At a device pixel ratio of 2 the windows keep their layout in logical pixels and
// every picture is drawn at full resolution, never a 1x bitmap blown up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "ui/art/art.h"
#include "ui/dialogs/splash.h"
#include "ui/dialogs/win.h"
#include "ui/main/MagUnit.h"
#include "ui/main/MainU.h"
#include "ui/window_refs.h"

namespace {

// Share of 2x2 pixel blocks in `area` that are not one flat colour. A 1x picture
// scaled up by two is made only of flat blocks.
double DetailedBlocks(const QImage& image, const QRect& area) {
  int blocks = 0;
  int detailed = 0;
  for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
    for (int x = area.left(); x + 1 <= area.right(); x += 2) {
      const QRgb a = image.pixel(x, y);
      ++blocks;
      if (image.pixel(x + 1, y) != a || image.pixel(x, y + 1) != a ||
          image.pixel(x + 1, y + 1) != a) {
        ++detailed;
      }
    }
  }
  return blocks ? double(detailed) / blocks : 0;
}

class HighDensity : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    CreateWindows();
    Form1->Timer1Timer();
    splashscreen->FormClick();
  }
  void TearDown() override { DestroyWindows(); }
};

}  // namespace

TEST_F(HighDensity, WindowsKeepTheirLogicalLayoutAndGrabAtTwiceThePixels) {
  EXPECT_EQ(Form1->Scene()->size(), QSize(618, 496));
  const QPixmap scene = Form1->Scene()->grab();
  EXPECT_EQ(scene.devicePixelRatio(), 2.0);
  EXPECT_EQ(scene.size(), QSize(1236, 992));
  EXPECT_EQ(fmMag->size(), QSize(120, 101));
  EXPECT_EQ(fmMag->grab().size(), QSize(240, 202));
  EXPECT_EQ(victory->size(), QSize(435, 332));
  EXPECT_EQ(victory->grab().size(), QSize(870, 664));
}

TEST_F(HighDensity, PicturesComeAtFullResolution) {
  struct Case {
    const char* what;
    QPixmap pixmap;
    QSize logical;
  };
  const Case cases[] = {
      {"ring 1", art::Ring(1, 2), {172, 26}},
      {"magnet", art::Pixmap(art::Picture::Magnet, 2), {100, 100}},
      {"splash", art::Pixmap(art::Picture::Splash, 2), {570, 402}},
      {"tick glyph", art::GlyphPixmap(art::Glyph::Tick, true, 2), {18, 18}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pixmap.size(), c.logical * 2) << c.what;
    EXPECT_EQ(c.pixmap.devicePixelRatio(), 2.0) << c.what;
    const QImage image = c.pixmap.toImage();
    EXPECT_GT(DetailedBlocks(image, image.rect()), 0.05) << c.what << " looks blown up";
  }
}

TEST_F(HighDensity, TheBoardAndRingNumbersAreDrawnAtFullResolution) {
  const QImage scene = Form1->Scene()->grab().toImage();
  // Ring 1 with its number, at (24, 416) logical, 172 x 26.
  const QRect ring1(48, 832, 344, 52);
  EXPECT_GT(DetailedBlocks(scene, ring1), 0.1);
  // The number "1" on ring 1 at (82, 7) inside the ring: dark pixels, thin strokes.
  const QRect number(48 + 164, 832 + 14, 24, 26);
  int dark = 0;
  for (int y = number.top(); y <= number.bottom(); ++y) {
    for (int x = number.left(); x <= number.right(); ++x) {
      if (qGray(scene.pixel(x, y)) < 60) ++dark;
    }
  }
  EXPECT_GT(dark, 8);
  EXPECT_GT(DetailedBlocks(scene, number), 0.15);
}
