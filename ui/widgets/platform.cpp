#include "ui/widgets/platform.h"

#include <QFile>
#include <QFontDatabase>

namespace platform {

void LoadFonts() {
#if defined(Q_OS_LINUX)
  // Debian's fonts-wine ships a faithful "Tahoma" with Cyrillic, outside
  // fontconfig's folders. Its "MS Sans Serif" is left out: its Cyrillic spacing is off.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
    const QString path = QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file);
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
  }
#endif
}

}  // namespace platform
