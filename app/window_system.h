// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The window system the game runs on. The pad's placement, the centred dialogs and
// the windows kept on top need a window system that lets a window place itself: on
// a Wayland desktop the game therefore runs on its X display (XWayland) where one is
// at hand, unless the user named a platform. Where no window system can be opened at
// all the program says so in one line and ends with a failure code.

#include <QString>
#include <QStringList>

// The platform to ask for, or an empty string to leave the choice to Qt.
// `arguments` are the command line, `variable` reads the environment.
QString PreferredPlatform(const QStringList& arguments, QString (*variable)(const char* name));

// Applies PreferredPlatform to this process; call before the application object exists.
void ChooseWindowSystem(int argc, char** argv);

// Held while the application object is built: Qt's complaints about a window system
// that cannot start are held back, and its fatal one becomes one line and exit code 1
// instead of an abort. Anything else held back is printed once construction is over.
class WindowSystemStart {
 public:
  WindowSystemStart();
  ~WindowSystemStart();
  WindowSystemStart(const WindowSystemStart&) = delete;
  WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};
