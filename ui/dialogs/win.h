// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// win: the victory window (Tvictory, reached as victory).
// The victory window: praise, a picture, and the question of what comes next.
// It blocks play until one of its two answers.

#include <QLabel>

#include "engine/progression.h"
#include "ui/widgets/window.h"

namespace widgets {
class GlyphButton;
}

class Tvictory : public widgets::Window {
  Q_OBJECT
 public:
  Tvictory();

  // "Да" (default): close, one ring more and a new board; after the last level,
  // three rings, a new board and the level window.
  void BitBtn1Click();
  // "Нет" (cancel, Esc): close; a new board with the same count and the level window;
  // after the last level, the exit question of exiter1 over the solved board.
  void BitBtn2Click();

  // The praise and the question, each whole in its fixed box.
  void ShowTexts(const engine::VictoryTexts& texts);
  // The praise's face: bold, red in the window, 15 pixels where it fits.
  static QFont PraiseFont();

  QLabel* Panel1 = nullptr;  // the praise
  QLabel* label2 = nullptr;  // the follow-up question
  widgets::GlyphButton* BitBtn1 = nullptr;
  widgets::GlyphButton* BitBtn2 = nullptr;
  // The music of this showing has yet to start (it waits for the first paint).
  bool MusicDue() const { return musicDue_; }

 protected:
  void FormShow() override;  // praise and question, then music
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void StartMusic();  // once per showing, after the first paint
  bool musicDue_ = false;
};
