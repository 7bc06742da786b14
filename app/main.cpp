// Program entry: the title, the ten windows, the event loop, exit code 0.
#include <QApplication>

#include "MainU.h"
#include "accessibility.h"
#include "audio.h"
#include "classic.h"
#include "command_line.h"
#include "desktop_hints.h"
#include "first_paint.h"
#include "termination.h"
#include "window_system.h"
#include "windows.h"

#include <optional>

int main(int argc, char* argv[]) {
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  SurviveClosedPipes();
  // The menu bar is part of the main window's fixed layout, also where the desktop
  // offers a global menu.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  ChooseWindowSystem(argc, argv);
  std::optional<WindowSystemStart> starting(std::in_place);
  QApplication app(argc, argv);
  starting.reset();
  ReportFirstPaints(app);  // only with KOLTSEGRAD_BENCH_FIRST_PAINT set
  QApplication::setApplicationName("koltsegrad");
  classic::ApplyLook(app);
  widgets::InstallInputGate();
  widgets::InstallTaskbarRule();
  widgets::InstallAccessibility(kApplicationTitle);
  QApplication::setQuitOnLastWindowClosed(false);

  EndProgramOnTermination(&app);
  // The main window opens its sound players before the splash is up; the device and
  // the files follow once it is (CreateWindows).
  media::DeferOpening();
  CreateWindows();
  // Entering the loop shows the main window; its first 1 ms tick puts the splash in front.
  Form1->show();
  app.exec();

  // The sound ends before the windows go, so that no player of theirs opens
  // anything on the way out.
  media::EndAudio();
  DestroyWindows();
  return 0;
}
