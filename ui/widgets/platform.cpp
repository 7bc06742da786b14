// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace platform {
namespace {

// $XDG_DATA_DIRS, or its documented default; relative entries are not folders of
// the system and are left out.
QStringList SystemDataDirs() {
  QString value = qEnvironmentVariable("XDG_DATA_DIRS");
  if (value.isEmpty()) value = QStringLiteral("/usr/local/share:/usr/share");
  QStringList dirs;
  for (const QString& dir : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    if (QDir::isAbsolutePath(dir)) dirs << QDir::cleanPath(dir);
  }
  return dirs;
}

}  // namespace

void LoadFonts() {
#if defined(Q_OS_LINUX)
  // A Tahoma that fontconfig knows is used as it is. Otherwise Debian's fonts-wine
  // ships a faithful one with Cyrillic, in its own folder, outside fontconfig's.
  // Its "MS Sans Serif" is left out: its Cyrillic spacing is off.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) return;
  for (const QString& dir : SystemDataDirs()) {
    const QString folder = dir + QStringLiteral("/wine/fonts/");
    if (!QFile::exists(folder + QStringLiteral("tahoma.ttf"))) continue;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
      QFontDatabase::addApplicationFont(folder + QLatin1String(file));
    }
    return;
  }
#endif
}

QStringList DataFolders() {
  const QString programDir = QCoreApplication::applicationDirPath();
  QStringList folders;
  if (!programDir.isEmpty()) {
#if defined(Q_OS_WIN)
    // Unpacked from the zip: Snd lies beside the program.
    folders << QDir::cleanPath(programDir);
#endif
    // <prefix>/games or <prefix>/bin beside <prefix>/share/koltsegrad.
    folders << QDir::cleanPath(programDir + QStringLiteral("/../share/koltsegrad"));
  }
  for (const QString& dir : SystemDataDirs()) folders << dir + QStringLiteral("/koltsegrad");
  folders.removeDuplicates();
  return folders;
}

}  // namespace platform
