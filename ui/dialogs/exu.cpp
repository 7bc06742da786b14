#include "exu.h"

#include "MagUnit.h"
#include "MainU.h"
#include "bevel.h"
#include "classic.h"
#include "glyph_button.h"
#include "picture_box.h"
#include "windows.h"

Texiter::Texiter()
    : widgets::Window(Form1, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowStaysOnTopHint) {
  setWindowTitle("Выход из программы");
  setFont(classic::WindowFont());
  SetClientSize(309, 124);
  SetCentred(true);

  auto* bevel =
      new widgets::Bevel(this, widgets::Bevel::Shape::Frame, widgets::Bevel::Style::Lowered);
  bevel->setGeometry(0, 0, 309, 124);
  auto* image = new widgets::PictureBox(this, art::Picture::Emblem);
  image->setGeometry(12, 11, 32, 32);
  image->setAccessibleName("Пагода");
  Label1 = new QLabel("Вы действительно хотите выйти ?", this);
  Label1->setGeometry(68, 30, 173, 13);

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
  Close();
  fmMag->SetEnabled(true);
  Form1->SetEnabled(true);
}

void Texiter::yesClick() {
  EndProgram();
}

void Texiter::FormClose() {
  fmMag->SetEnabled(true);
  Form1->SetEnabled(true);
}
