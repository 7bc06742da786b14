// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace widgets {
namespace {

void AssignIn(const QList<QAction*>& actions) {
  QSet<QChar> taken;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    QString text = action->text();
    text.remove('&');
    for (int i = 0; i < text.size(); ++i) {
      const QChar c = text[i].toLower();
      if (!c.isLetterOrNumber() || taken.contains(c)) continue;
      taken.insert(c);
      text.insert(i, '&');
      break;
    }
    action->setText(text);
    if (QMenu* menu = action->menu()) AssignIn(menu->actions());
  }
}

}  // namespace

void AssignAccessKeys(QMenuBar* bar) {
  AssignIn(bar->actions());
}

}  // namespace widgets
