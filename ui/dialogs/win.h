#pragma once
// The victory window: praise, a picture, and the question of what comes next.
// It blocks play until one of its two answers.

#include <QLabel>

#include "media_player.h"
#include "window.h"

namespace widgets {
class GlyphButton;
}

class Tvictory : public widgets::Window {
  Q_OBJECT
 public:
  Tvictory();

  void BitBtn1Click();
  void BitBtn2Click();

  QLabel* Panel1 = nullptr;
  QLabel* label2 = nullptr;
  widgets::GlyphButton* BitBtn1 = nullptr;
  widgets::GlyphButton* BitBtn2 = nullptr;
  media::MediaPlayer MediaPlayer1{"Snd\\music.mid"};

 protected:
  void FormShow() override;
  void FormCloseQuery(bool& canClose) override;
  void closeEvent(QCloseEvent* event) override;
};
