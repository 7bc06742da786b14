// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_system.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QString FromEnvironment(const char* name) {
  return qEnvironmentVariable(name);
}

QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

QByteArray& HeldBack() {
  static QByteArray lines;
  return lines;
}

QtMessageHandler previousHandler = nullptr;

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    std::fprintf(stderr, "koltsegrad: no display could be opened%s\n",
                 platform.isEmpty()
                     ? ""
                     : qPrintable(QStringLiteral(" (window system \"%1\")").arg(platform)));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  HeldBack() += qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
}

}  // namespace

QString PreferredPlatform(const QStringList& arguments, QString (*variable)(const char*)) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  const bool userChose = !variable("QT_QPA_PLATFORM").isEmpty() ||
                         arguments.contains(QLatin1String("-platform")) ||
                         arguments.contains(QLatin1String("--platform"));
  const bool onWayland = !variable("WAYLAND_DISPLAY").isEmpty() ||
                         variable("XDG_SESSION_TYPE") == QLatin1String("wayland");
  if (!userChose && onWayland && !variable("DISPLAY").isEmpty()) return QStringLiteral("xcb");
#else
  (void)arguments;
  (void)variable;
#endif
  return {};
}

void ChooseWindowSystem(int argc, char** argv) {
  const QString platform = PreferredPlatform(Arguments(argc, argv), FromEnvironment);
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
}

WindowSystemStart::WindowSystemStart() {
  previousHandler = qInstallMessageHandler(HoldBack);
}

WindowSystemStart::~WindowSystemStart() {
  qInstallMessageHandler(previousHandler);
  std::fputs(HeldBack().constData(), stderr);
  HeldBack().clear();
}
