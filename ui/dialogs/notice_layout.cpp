// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/dialogs/notice_layout.h"

#include <QLabel>

#include "ui/widgets/bevel.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/fitted_text.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/window.h"

QLabel* LayOutNotice(widgets::Window* window, const QString& caption, const QString& text,
                     int textWidth) {
  window->setWindowTitle(caption);
  window->setFont(classic::WindowFont());
  window->SetClientSize(309, 124);
  window->SetCentred(true);

  auto* bevel =
      new widgets::Bevel(window, widgets::Bevel::Shape::Frame, widgets::Bevel::Style::Lowered);
  bevel->setGeometry(0, 0, 309, 124);
  auto* emblem = new widgets::PictureBox(window, art::Picture::Emblem);
  emblem->setGeometry(12, 11, 32, 32);
  emblem->setAccessibleName("Пагода");
  auto* label = new QLabel(window);
  label->setGeometry(68, 30, textWidth, 13);
  // Whole also in a stand-in face wider than the designed one (Wine's, on Windows).
  widgets::SetFittedText(label, window->font(), text);
  return label;
}
