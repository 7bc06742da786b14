// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A masked entry field of a fixed number of positions, each holding one decimal
// digit or a blank (shown as a space). Typing overwrites; a keystroke the field
// cannot take is refused with a beep and leaves the text unchanged. Esc after typing
// first restores the text the field had when it got the focus; only an untouched
// field lets Esc reach the window.

#include <QLineEdit>
#include <functional>

namespace widgets {

class MaskEdit : public QLineEdit {
  Q_OBJECT
 public:
  MaskEdit(QWidget* parent, int positions);

  // Fills the positions from the left; the rest stay blank.
  void SetValue(const QString& digits);

  // Called on a refused keystroke.
  std::function<void()> onRefuse;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  bool TypeDigits(const QString& digits);
  void Refuse();
  void Blank(int from, int count);

  int positions_;
  QString focusText_;
  bool modified_ = false;
};

}  // namespace widgets
