// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// levselU: the level selection window (Tlevsel, reached as levsel).
// Level selection: the number of rings, 1 to 10, for the next game. It blocks play
// while it is open; the progression rules decide what is accepted.

#include "ui/widgets/window.h"

namespace widgets {
class GlyphButton;
class MaskEdit;
class SpinButton;
}  // namespace widgets

class Tlevsel : public widgets::Window {
  Q_OBJECT
 public:
  Tlevsel();

  // "OK" (default): a count of 1 to 10 becomes the ring count, a new board is laid
  // out and the window closes; any other entry only shows the current count again.
  void BitBtn1Click();
  void BitBtn2Click();          // "Отмена" (cancel, Esc): close; the game goes on unchanged
  void SpinButton1UpClick();    // up arrow: one ring more
  void SpinButton1DownClick();  // down arrow: one ring fewer

  widgets::GlyphButton* BitBtn1 = nullptr;
  widgets::GlyphButton* BitBtn2 = nullptr;
  widgets::MaskEdit* MaskEdit1 = nullptr;
  widgets::SpinButton* SpinButton1 = nullptr;

  // What a screen reader is told of a refused entry (nothing changes on the screen
  // but the number): the entry field's description, spoken as it changes.
  static constexpr const char* kOnlyDigitsText = "Только цифры";
  static constexpr const char* kRefusedCountText = "От 1 до 10, оставлено %1";

 protected:
  void FormShow() override;  // show the current count

 private:
  void ShowSteps(int value);
  void Explain(const QString& text);
};
