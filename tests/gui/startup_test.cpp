// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: the splash first, the rest behind it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWindow>

#include "media/audio.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/exu.h"
#include "ui/dialogs/exu1.h"
#include "ui/dialogs/help.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/splash.h"
#include "ui/dialogs/win.h"
#include "ui/dialogs/x600.h"
#include "ui/main/MagUnit.h"
#include "ui/main/MainU.h"
#include "ui/main/sound.h"
#include "ui/window_refs.h"

namespace {

// Counts the paint events that reach one kind of window.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const char* windowClass) : class_(windowClass) {
    qApp->installEventFilter(this);
  }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->inherits(class_)) {
      ++count;
    }
    return false;
  }

 private:
  const char* class_;
};

class StartUp : public ::testing::Test {
 protected:
  void TearDown() override {
    DestroyWindows();
    media::CloseAudio();
  }
};

// The splash draws itself while it is being created. Meanwhile no timer may run: the
// main window's 1 ms tick would hand over to a splash that is not finished.
TEST_F(StartUp, TheSplashIsDrawnWhenCreatedWithNoTimerRunMeanwhile) {
  Form1 = new TForm1();
  QTest::qSleep(5);  // the main window's 1 ms tick is due
  PaintCounter paints("Tsplashscreen");
  splashscreen = new Tsplashscreen();
  EXPECT_GT(paints.count, 0) << "the splash was not drawn while it was created";
  ASSERT_NE(splashscreen->windowHandle(), nullptr);
  EXPECT_TRUE(splashscreen->windowHandle()->isExposed());
  EXPECT_TRUE(Game.SplashPending) << "the main window's tick ran inside the splash's creation";
  EXPECT_TRUE(Form1->Timer1.isActive());
  EXPECT_TRUE(splashscreen->Timer1.isActive());
}

// What the splash does without is ready once the windows exist: the program's icon
// and, when the sound's opening was deferred, the main window's players; the device
// answers on a thread of its own, which no window waits for.
TEST_F(StartUp, IconAndSoundAreReadyOnceTheWindowsExist) {
  sound::HoldDeviceUntilSplash();
  CreateWindows();
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_FALSE(Form1->windowIcon().isNull());
  EXPECT_TRUE(QTest::qWaitFor([] { return media::AudioAvailable(); }, 5000));
  EXPECT_TRUE(sound::Players().movplay.IsOpen());
  EXPECT_TRUE(sound::Players().dingplay.IsOpen());
  EXPECT_TRUE(sound::Players().putplayer.IsOpen());
}

#if defined(Q_OS_LINUX)
// Qt loads every image-format plugin it has (and their libraries) when asked to
// read a picture file without being told its format, or for a style's stock icons.
// The game's pictures are all PNG or its own, so none should load.
TEST_F(StartUp, DrawingEveryWindowLoadsNoImagePlugin) {
  CreateWindows();
  Form1->show();
  const QList<QWidget*> windows = {Form1,   splashscreen, levsel,   exiter,  helper,
                                   victory, exiter1,      aboutbox, exiter2, fmMag};
  for (QWidget* window : windows) {
    window->show();
    (void)window->grab();
  }
  QFile maps(QStringLiteral("/proc/self/maps"));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  EXPECT_FALSE(mapped.contains("/imageformats/")) << mapped.constData();
}
#endif

}  // namespace
