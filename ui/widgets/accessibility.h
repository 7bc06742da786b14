// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What assistive technology sees of our own controls: roles, names, states and
// the actions a screen reader can trigger.

#include <QAccessible>
#include <QString>

class QWidget;

namespace widgets {

// Registers the accessible interfaces of this folder's widgets (once); the
// application is named `applicationName` to assistive technology.
void InstallAccessibility(const QString& applicationName = {});

// Leaves a widget that only decorates or only carries code out of the tree a
// screen reader walks.
void LeaveOutOfTree(QWidget* widget);
// Controls of a blocked window are not sensitive to assistive technology, whatever
// they look like: `state` with that applied for `widget`.
QAccessible::State BlockedState(QAccessible::State state, QWidget* widget);
// Presents a top-level window as a dialog, whose texts a screen reader reads when
// it opens; whether or not its accessible interface was already made.
void PresentAsDialog(QWidget* window);

}  // namespace widgets
