#include "platform.h"

#include <QFile>
#include <QFontDatabase>

namespace platform {

void LoadFonts() {
#if defined(Q_OS_LINUX)
  // Debian's fonts-wine ships faithful "MS Sans Serif" and "Tahoma" faces with
  // Cyrillic, but outside fontconfig's folders.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (const char* file : {"ms_sans_serif.ttf", "tahoma.ttf", "tahomabd.ttf"}) {
    const QString path = QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file);
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
  }
#endif
}

}  // namespace platform
