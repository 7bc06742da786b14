// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame a real window manager draws, as the game learns it before and after
// mapping (run on a private X server with the manager, tests/e2e/under_wm.sh).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <optional>

#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/window.h"

namespace {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "run on an X server with a window manager";
    widgets::InstallFrameWatch();
  }
};

// Processes events until the manager has framed the shown window, at most two seconds.
bool FramedWithin2s(const QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  while (!widgets::OuterFrameOf(&window).known && waited.elapsed() < 2000) QTest::qWait(10);
  return widgets::OuterFrameOf(&window).known;
}

TEST_F(FrameTest, TheFrameAskedBeforeMappingIsTheOneTheManagerDraws) {
  widgets::Window window(nullptr, Qt::Dialog);
  window.SetClientSize(300, 120);
  const std::optional<QMargins> before = widgets::FrameBeforeMapping(&window);
  ASSERT_TRUE(before.has_value()) << "the manager's answer was not heard";
  // A title bar at least: a frame the manager draws is never nothing.
  EXPECT_GT(before->top(), 0);

  window.ShowInFront();
  ASSERT_TRUE(FramedWithin2s(window));
  EXPECT_EQ(widgets::OuterFrameOf(&window).rect.size(), window.size().grownBy(*before));
}

TEST_F(FrameTest, ACentredWindowIsMappedWithItsWholeFrameCentred) {
  widgets::Window window(nullptr, Qt::Dialog);
  window.SetClientSize(300, 120);
  window.SetCentred(true);
  window.ShowInFront();
  ASSERT_TRUE(FramedWithin2s(window));
  QTest::qWait(300);  // past any second look
  const QRect outer = widgets::OuterFrameOf(&window).rect;
  const QRect area = window.screen()->availableGeometry();
  EXPECT_LE(std::abs(outer.center().x() - area.center().x()), 1) << outer.x();
  EXPECT_LE(std::abs(outer.center().y() - area.center().y()), 1) << outer.y();
}

}  // namespace
