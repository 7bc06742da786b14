#pragma once
// Level selection: the number of rings, 1 to 10, for the next game. It blocks play
// while it is open; the progression rules decide what is accepted.

#include "window.h"

namespace widgets {
class GlyphButton;
class MaskEdit;
class SpinButton;
}  // namespace widgets

class Tlevsel : public widgets::Window {
  Q_OBJECT
 public:
  Tlevsel();

  void BitBtn1Click();
  void BitBtn2Click();
  void SpinButton1UpClick();
  void SpinButton1DownClick();

  widgets::GlyphButton* BitBtn1 = nullptr;
  widgets::GlyphButton* BitBtn2 = nullptr;
  widgets::MaskEdit* MaskEdit1 = nullptr;
  widgets::SpinButton* SpinButton1 = nullptr;

 protected:
  void FormShow() override;
  void FormCloseQuery(bool& canClose) override;

 private:
  void ShowSteps(int value);
};
