// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// exu: the exit confirmation window (Texiter, reached as exiter).
#include "ui/dialogs/exu.h"

#include "ui/dialogs/notice_layout.h"
#include "ui/main/MainU.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/glyph_button.h"
#include "ui/window_refs.h"

// The close button stands in the title bar only because window managers refuse the
// close keystroke (Alt+F4) to a window that offers no close function, and that
// keystroke must close this one.
Texiter::Texiter()
    : widgets::Window(Form1, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  widgets::KeepWithOwner(this);  // it blocks its owner while it is open
  SetBlocksPlay(true);
  Label1 = LayOutNotice(this, "Выход из программы", "Вы действительно хотите выйти ?", 173);

  BitBtn1 = new widgets::GlyphButton(this, "Нет", art::Glyph::CrossedCircle);
  BitBtn1->setGeometry(69, 70, 75, 25);
  yes = new widgets::GlyphButton(this, "Да", art::Glyph::Tick);
  yes->setGeometry(165, 70, 75, 25);
  yes->SetDefault(true);
  SetDefaultButton(yes);
  SetCancelButton(BitBtn1);
  setTabOrder(BitBtn1, yes);

  connect(BitBtn1, &QAbstractButton::clicked, this, [this] { BitBtn1Click(); });
  connect(yes, &QAbstractButton::clicked, this, [this] { yesClick(); });
}

void Texiter::BitBtn1Click() {
  TryClose();
  Form1->FocusBoard();  // once more, now that the window has gone
}

void Texiter::yesClick() {
  EndProgram();
}
