// Program entry: the title, the ten windows, the event loop, exit code 0.
#include <QApplication>

#include "MainU.h"
#include "accessibility.h"
#include "art.h"
#include "audio.h"
#include "classic.h"
#include "first_paint.h"
#include "termination.h"
#include "windows.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ReportFirstPaints(app);  // only with KOLTSEGRAD_BENCH_FIRST_PAINT set
  QApplication::setApplicationName("koltsegrad");
  classic::ApplyLook(app);
  QApplication::setWindowIcon(art::appIcon());
  widgets::InstallInputGate();
  widgets::InstallAccessibility();
  QApplication::setQuitOnLastWindowClosed(false);

  EndProgramOnTermination(&app);
  CreateWindows();
  // Entering the loop shows the main window; its first 1 ms tick puts the splash in front.
  Form1->show();
  app.exec();

  DestroyWindows();
  media::CloseAudio();
  return 0;
}
