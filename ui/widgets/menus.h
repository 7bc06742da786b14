// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Menu helpers in the manner of the classic desktop: access keys chosen by the menu
// itself.

class QMenuBar;
class QMenu;

namespace widgets {

// Gives every caption of the bar and of its submenus an access key: the first of
// its letters not yet taken by an earlier item of the same menu.
void AssignAccessKeys(QMenuBar* bar);

}  // namespace widgets
