// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// about: the about box (Taboutbox, reached as aboutbox).
#include "ui/dialogs/about.h"

#include <QLabel>

#include "ui/main/MainU.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/bevel.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/picture_box.h"
#include "ui/window_refs.h"

namespace {

QLabel* Text(QWidget* parent, const QString& text, int x, int y,
             const QFont& font = classic::WindowFont(), const QColor& colour = classic::kText) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->move(x, y);
  label->adjustSize();  // the labels size themselves to their text
  return label;
}

}  // namespace

Taboutbox::Taboutbox()
    : widgets::Window(Form1, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  widgets::KeepWithOwner(this);  // it blocks its owner while it is open
  SetBlocksPlay(true);
  setWindowTitle("О программе");
  widgets::PresentAsDialog(this);
  setFont(classic::WindowFont());
  SetClientSize(618, 360);
  SetCentred(true);
}

void Taboutbox::FormShow() {
  // Built when first shown: its faces and portrait would otherwise load at start-up.
  if (!Button1) BuildContents();
}

void Taboutbox::BuildContents() {
  using widgets::Bevel;
  (new Bevel(this, Bevel::Shape::Box, Bevel::Style::Lowered))->setGeometry(4, 8, 225, 257);
  (new Bevel(this, Bevel::Shape::Box, Bevel::Style::Lowered))->setGeometry(236, 8, 377, 257);
  auto* portrait = new widgets::PictureBox(this, art::Picture::Portrait);
  portrait->setGeometry(41, 24, 150, 199);
  portrait->setAccessibleName("Портрет");
  (new Bevel(this, Bevel::Shape::Box, Bevel::Style::Lowered))->setGeometry(5, 280, 609, 73);
  for (const int x : {29, 549}) {
    auto* emblem = new widgets::PictureBox(this, art::Picture::Emblem);
    emblem->setGeometry(x, 300, 32, 32);
    emblem->setAccessibleName("Пагода");
  }

  const QFont title = classic::PixelFont("Comic Sans MS", 21, true);
  const QFont greeting = classic::PixelFont("Comic Sans MS", 21);
  const QLabel* name = Text(this, "КОЛЬЦЕГРАД", 305, 32, title, QColor(0, 0, 128));
  Text(this, "Приветствует Вас !", 319, 72, greeting, QColor(0, 0, 255));
  Text(this, "С дальнего-дальнего Востока - из Вьетнама - пришла в Россию", 245, 120);
  Text(this, "эта логическая игра. И вот перед Вами ее электронный вариант !", 244, 144);
  Text(this, "Более подробная информация - в файле справки.", 244, 168);
  Text(this, "Играйте на здоровье !", 244, 192);
  const QLabel* credit = Text(this, "Telvorin, 2004", 396, 216);
  const QLabel* contact = Text(this, "Пишите: info@example.org", 6, 232,
                               classic::PixelFont("Times New Roman", 15), QColor(128, 0, 0));
  const QLabel* revised = Text(this, "доработано 16.02.2004", 478, 232);
  // Screen readers leave out loose labels of fewer than three words when they read a
  // window: the short lines are read with the window, as its description.
  QStringList shortLines;
  for (const QLabel* line : {name, credit, contact, revised}) shortLines << line->text();
  setAccessibleDescription(shortLines.join('\n'));

  Button1 = new widgets::GlyphButton(this, "Играть");
  Button1->setGeometry(277, 304, 59, 25);
  connect(Button1, &QAbstractButton::clicked, this, &Taboutbox::Button1Click);
  SetCancelButton(Button1);  // Escape plays on, as the button does
  Button1->setFocus(Qt::OtherFocusReason);
}

void Taboutbox::Button1Click() {
  TryClose();
}

void Taboutbox::FormCloseQuery(bool& canClose) {
  (void)canClose;
  Form1->raise();
  Form1->activateWindow();
}
