// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// x600: the screen-too-small notice (Texiter2, reached as exiter2).
#include "ui/dialogs/x600.h"

#include "ui/dialogs/notice_layout.h"
#include "ui/dialogs/splash.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/glyph_button.h"
#include "ui/window_refs.h"

// Owned by the splash, so that the window manager keeps it in front of the grey
// picture, whatever is clicked.
Texiter2::Texiter2()
    : widgets::Window(splashscreen, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowStaysOnTopHint) {
  widgets::KeepWithOwner(this);  // it blocks its owner while it is open
  // "ыход" is the title as the game has always had it: kept as designed, not mended.
  LayOutNotice(this, "Аварийный ыход из программы", "Минимальное разрешение - 800x600", 186);
  Button1 = new widgets::GlyphButton(this, "Выход");
  Button1->setGeometry(117, 72, 75, 25);
  connect(Button1, &QAbstractButton::clicked, this, &Texiter2::Button1Click);
}

void Texiter2::Button1Click() {
  EndProgram();
}
