#include <QApplication>
#include "first_paint.h"
#include "splash.h"
#include "classic.h"
#include "art.h"
#include "windows.h"
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ReportFirstPaints(app);
#ifdef LOOK
  classic::ApplyLook(app);
#endif
#ifdef ICON
  QApplication::setWindowIcon(art::appIcon());
#endif
  splashscreen = new Tsplashscreen();
  return app.exec();
}
