// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Program entry: the title, the ten windows, the event loop, exit code 0.
#include <QApplication>

#include "app/command_line.h"
#include "app/first_paint.h"
#include "app/scale_setting.h"
#include "app/standard_streams.h"
#include "app/termination.h"
#include "app/window_system.h"
#include "ui/main/MainU.h"
#include "ui/main/sound.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/window_refs.h"

#include <cstdlib>
#include <optional>

int main(int argc, char* argv[]) {
  OpenStandardStreams();
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  SurviveClosedPipes();
  RefuseUnusableScale();
  // The menu bar is part of the main window's fixed layout, also where the desktop
  // offers a global menu.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  // A window asked for its native id before it is shown (to learn its frame) is made
  // native; its owner's own parts are not to be made native with it, as Qt would.
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  ChooseWindowSystem(argc, argv);
  std::optional<WindowSystemStart> starting(std::in_place);
  QApplication app(argc, argv);
  starting.reset();
  RefuseUnusableScreens();
  ReportFirstPaints(app);  // only with KOLTSEGRAD_BENCH_FIRST_PAINT set
  QApplication::setApplicationName("koltsegrad");
  classic::ApplyLook(app);
  widgets::InstallInputGate();
  widgets::InstallTaskbarRule();
  widgets::InstallFrameWatch();
  widgets::InstallAccessibility(kApplicationTitle);
  QApplication::setQuitOnLastWindowClosed(false);

  EndProgramOnTermination(&app);
  // The main window opens its sound players before the splash is up; the device and
  // the files follow once it is (CreateWindows).
  sound::HoldDeviceUntilSplash();
  CreateWindows();
  // The main window stays unmapped until the splash goes (Tsplashscreen::FormClick): on a
  // desktop that maps windows asynchronously, showing it here and hiding it a
  // millisecond later races the window manager, which may map it after the hide (a
  // second, reachable window that never paints) and take the keyboard from the splash.
  // The main window's first 1 ms tick puts the splash in front.
  app.exec();

  // The sound ends before the windows go, so that no player of theirs opens
  // anything on the way out.
  sound::EndSound();
  DestroyWindows();
  // A device still being opened may hold a lock of the D-Bus library that Qt's own
  // connection waits for at its end, and a synthesiser still being made is inside
  // FluidSynth: the process ends here instead.
  if (sound::AbandonedAtEnd()) std::_Exit(0);
  return 0;
}
