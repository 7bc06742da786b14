#pragma once
// The control pad: a small always-on-top window with the four actions of the tool
// strip as glyph buttons. It has no logic of its own and forwards everything to the
// main window.

#include "window.h"

namespace widgets {
class SpeedButton;
}

class TfmMag : public widgets::Window {
  Q_OBJECT
 public:
  TfmMag();

  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void FormKeyDown(int key);

  widgets::SpeedButton* SpeedButton1 = nullptr;
  widgets::SpeedButton* SpeedButton2 = nullptr;
  widgets::SpeedButton* SpeedButton3 = nullptr;
  widgets::SpeedButton* SpeedButton4 = nullptr;

 protected:
  void FormShow() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PlaceAtMainWindowCorner();
};
