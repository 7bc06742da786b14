#include "x600.h"

#include <QLabel>

#include "bevel.h"
#include "classic.h"
#include "glyph_button.h"
#include "picture_box.h"
#include "windows.h"

Texiter2::Texiter2()
    : widgets::Window(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowStaysOnTopHint) {
  setWindowTitle("Аварийный ыход из программы");
  setFont(classic::WindowFont());
  SetClientSize(309, 124);
  SetCentred(true);

  auto* bevel =
      new widgets::Bevel(this, widgets::Bevel::Shape::Frame, widgets::Bevel::Style::Lowered);
  bevel->setGeometry(0, 0, 309, 124);
  auto* label = new QLabel("Минимальное разрешение - 800x600", this);
  label->setGeometry(68, 30, 186, 13);
  auto* emblem = new widgets::PictureBox(this, art::Picture::Emblem);
  emblem->setGeometry(12, 11, 32, 32);
  emblem->setAccessibleName("Пагода");
  Button1 = new widgets::GlyphButton(this, "Выход");
  Button1->setGeometry(117, 72, 75, 25);
  connect(Button1, &QAbstractButton::clicked, this, &Texiter2::Button1Click);
}

void Texiter2::Button1Click() {
  EndProgram();
}
