// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Which window system the game asks for: its X display on a Wayland desktop that has
// one, unless the user named a platform; otherwise whatever Qt picks.
#include <gtest/gtest.h>

#include <QMap>

#include "app/window_system.h"

namespace {

QMap<QString, QString> environment;

QString Lookup(const char* name) {
  return environment.value(QString::fromLatin1(name));
}

struct Case {
  const char* what;
  QMap<QString, QString> variables;
  QStringList arguments;
  QString expected;
};

}  // namespace

TEST(WindowSystem, TheXDisplayUnlessTheUserChose) {
  const QString x = QStringLiteral("xcb");
  const std::vector<Case> cases = {
      {"Wayland desktop with XWayland",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
       {},
       x},
      {"Wayland session named only by its type",
       {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}},
       {},
       x},
      {"Wayland without an X display", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, {}},
      {"plain X desktop", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, {}, {}},
      {"the user's platform variable",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
       {},
       {}},
      {"the user's -platform argument",
       {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
       {"koltsegrad", "-platform", "wayland"},
       {}},
      {"no window system at all", {}, {}, {}},
  };
  for (const Case& c : cases) {
    environment = c.variables;
    EXPECT_EQ(PreferredPlatform(c.arguments, Lookup), c.expected) << c.what;
  }
}
