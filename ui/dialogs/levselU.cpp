// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// levselU: the level selection window (Tlevsel, reached as levsel).
#include "ui/dialogs/levselU.h"

#include <QLabel>

#include "engine/progression.h"
#include "ui/main/MainU.h"
#include "ui/main/sound.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/bevel.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/fitted_text.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/mask_edit.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/spin_button.h"
#include "ui/window_refs.h"

namespace {

std::string FieldText(const widgets::MaskEdit* field) {
  return field->text().toStdString();
}

}  // namespace

// The close button stands in the title bar only because window managers refuse the
// close keystroke (Alt+F4) to a window that offers no close function, and that
// keystroke must close this one.
Tlevsel::Tlevsel()
    : widgets::Window(Form1, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint) {
  widgets::KeepWithOwner(this);  // it blocks its owner while it is open
  SetBlocksPlay(true);
  setWindowTitle("Выбор уровня сложности");
  widgets::PresentAsDialog(this);
  setFont(classic::WindowFont());
  SetClientSize(244, 126);
  SetCentred(true);

  auto* bevel =
      new widgets::Bevel(this, widgets::Bevel::Shape::Frame, widgets::Bevel::Style::Lowered);
  bevel->setGeometry(0, 0, 244, 126);
  auto* icon = new widgets::PictureBox(this, art::Picture::AppIcon, true);
  icon->setGeometry(8, 16, 32, 32);
  icon->setAccessibleName("Значок игры");
  auto* prompt = new QLabel(this);
  prompt->setGeometry(34, 19, 175, 17);
  // Whole also in a stand-in face wider than the designed one (Wine's, on Windows).
  widgets::SetFittedText(prompt, font(), "Введите число колечек от 1 до 10");

  BitBtn1 = new widgets::GlyphButton(this, "OK", art::Glyph::Tick);
  BitBtn1->setGeometry(132, 83, 75, 25);
  BitBtn1->SetDefault(true);
  BitBtn2 = new widgets::GlyphButton(this, "Отмена", art::Glyph::DiagonalCross);
  BitBtn2->setGeometry(36, 83, 75, 25);
  MaskEdit1 = new widgets::MaskEdit(this, 2);
  MaskEdit1->setGeometry(101, 45, 25, 21);
  MaskEdit1->setAccessibleName("Число колечек");
  MaskEdit1->onRefuse = [this] {
    sound::RefusedKeyBeep();
    Explain(kOnlyDigitsText);
  };
  SpinButton1 = new widgets::SpinButton(this);
  SpinButton1->setGeometry(127, 45, 17, 23);
  SpinButton1->setAccessibleName("Больше или меньше колечек");
  SpinButton1->UpArrow()->setAccessibleName("Больше колечек");
  SpinButton1->DownArrow()->setAccessibleName("Меньше колечек");

  SetDefaultButton(BitBtn1);
  SetCancelButton(BitBtn2);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, MaskEdit1);

  connect(BitBtn1, &QAbstractButton::clicked, this, &Tlevsel::BitBtn1Click);
  connect(BitBtn2, &QAbstractButton::clicked, this, &Tlevsel::BitBtn2Click);
  connect(SpinButton1, &widgets::SpinButton::upClick, this, &Tlevsel::SpinButton1UpClick);
  connect(SpinButton1, &widgets::SpinButton::downClick, this, &Tlevsel::SpinButton1DownClick);
}

void Tlevsel::ShowSteps(int value) {
  MaskEdit1->SetValue(QString::number(value));
  MaskEdit1->selectAll();
  MaskEdit1->setFocus(Qt::OtherFocusReason);
}

void Tlevsel::FormShow() {
  MaskEdit1->setAccessibleDescription({});  // the last opening's explanation is old news
  ShowSteps(Game.RingCount);
}

void Tlevsel::Explain(const QString& text) {
  // The field keeps the focus, and a screen reader speaks a change of the focused
  // control's description at once, without reading the window again. The same text
  // twice in a row is a change too.
  if (MaskEdit1->accessibleDescription() == text) MaskEdit1->setAccessibleDescription({});
  MaskEdit1->setAccessibleDescription(text);
}

void Tlevsel::BitBtn1Click() {
  if (!engine::AcceptRingCount(Game, FieldText(MaskEdit1))) {
    ShowSteps(Game.RingCount);
    // On the screen the old number simply comes back; a screen reader is told why.
    Explain(QString(kRefusedCountText).arg(Game.RingCount));
    return;
  }
  Form1->renewClick();
  TryClose();
}

void Tlevsel::BitBtn2Click() {
  TryClose();
}

void Tlevsel::SpinButton1UpClick() {
  if (const auto value = engine::SpinUp(FieldText(MaskEdit1))) ShowSteps(*value);
}

void Tlevsel::SpinButton1DownClick() {
  if (const auto value = engine::SpinDown(FieldText(MaskEdit1))) ShowSteps(*value);
}
