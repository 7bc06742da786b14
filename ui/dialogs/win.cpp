// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// win: the victory window (Tvictory, reached as victory).
#include "ui/dialogs/win.h"

#include <QCloseEvent>
#include <QTimer>

#include "engine/progression.h"
#include "ui/dialogs/exu1.h"
#include "ui/dialogs/levselU.h"
#include "ui/main/MainU.h"
#include "ui/main/sound.h"
#include "ui/widgets/bevel.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/fitted_text.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/picture_box.h"
#include "ui/window_refs.h"

// The close button stands in the title bar only because window managers refuse the
// close keystroke (Alt+F4) to a window that offers no close function, and that
// keystroke must close this one.
Tvictory::Tvictory()
    : widgets::Window(Form1, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  widgets::KeepWithOwner(this);  // it blocks its owner while it is open
  SetBlocksPlay(true);
  setWindowTitle("Вы выиграли !");
  setFont(classic::WindowFont());
  SetClientSize(435, 332);
  SetCentred(true);

  auto* bevel =
      new widgets::Bevel(this, widgets::Bevel::Shape::Frame, widgets::Bevel::Style::Lowered);
  bevel->setGeometry(0, 0, 435, 332);

  BitBtn1 = new widgets::GlyphButton(this, "Да", art::Glyph::Tick);
  BitBtn1->setGeometry(128, 280, 75, 25);
  BitBtn1->SetDefault(true);
  BitBtn2 = new widgets::GlyphButton(this, "Нет", art::Glyph::CrossedCircle);
  BitBtn2->setGeometry(232, 280, 75, 25);

  Panel1 = new QLabel(this);
  Panel1->setGeometry(8, 8, 417, 41);
  Panel1->setAlignment(Qt::AlignCenter);
  widgets::SetFittedText(Panel1, PraiseFont(), "Великолепно ! Вы с блеском справились с работой !");
  QPalette red = Panel1->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Panel1->setPalette(red);

  auto* picture = new widgets::PictureBox(this, art::Picture::Victory);
  picture->setGeometry(105, 56, 224, 168);
  picture->setAccessibleName("Почётный караул у дворца");

  label2 = new QLabel("label2", this);
  label2->setGeometry(69, 232, 297, 41);
  label2->setAlignment(Qt::AlignCenter);
  label2->setFocusPolicy(Qt::TabFocus);

  SetDefaultButton(BitBtn1);
  SetCancelButton(BitBtn2);
  // The question itself is read once, from the label that has the focus: as the label
  // of the answer, it is not among the loose texts screen readers read with the
  // window. The window adds only which key answers what. (No '&' in the question, so
  // the buddy takes no key.)
  label2->setBuddy(BitBtn1);
  setAccessibleDescription("Enter да, Escape нет");
  SetInitialFocus(label2);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, label2);
  setTabOrder(label2, BitBtn1);

  connect(BitBtn1, &QAbstractButton::clicked, this, &Tvictory::BitBtn1Click);
  connect(BitBtn2, &QAbstractButton::clicked, this, &Tvictory::BitBtn2Click);
}

namespace {
// Should the window not paint (no screen to paint on), the music starts anyway.
constexpr int kMusicAtLatestMs = 100;
}  // namespace

void Tvictory::FormShow() {
  label2->setFocus(Qt::OtherFocusReason);
  ShowTexts(engine::PrepareVictory(Game));
  // The window first, the music right after its first paint: opening the music may
  // take a while when its synthesiser is not ready yet.
  musicDue_ = true;
  QTimer::singleShot(kMusicAtLatestMs, this, &Tvictory::StartMusic);
}

void Tvictory::paintEvent(QPaintEvent* event) {
  widgets::Window::paintEvent(event);
  // Queued behind the flush of this paint to the screen.
  if (musicDue_) QMetaObject::invokeMethod(this, &Tvictory::StartMusic, Qt::QueuedConnection);
}

void Tvictory::StartMusic() {
  if (!musicDue_) return;
  musicDue_ = false;
  sound::PlayCue(sound::Cue::VictoryMusic);  // silent while sound is off
}

QFont Tvictory::PraiseFont() {
  return classic::PixelFont("Comic Sans MS", 15, true);
}

void Tvictory::ShowTexts(const engine::VictoryTexts& texts) {
  widgets::SetFittedText(Panel1, PraiseFont(), QString::fromStdString(texts.praise));
  widgets::SetFittedText(label2, font(), QString::fromStdString(texts.question));
}

void Tvictory::BitBtn1Click() {
  TryClose();
  const engine::FollowUp next = engine::AnswerVictoryYes(Game);
  Form1->renewClick();
  if (next == engine::FollowUp::ShowLevelSelection) levsel->ShowInFront();
}

void Tvictory::BitBtn2Click() {
  TryClose();
  const engine::FollowUp next = engine::AnswerVictoryNo(Game);
  if (next == engine::FollowUp::ShowCompletionExit) {
    exiter1->ShowInFront();
  } else if (next == engine::FollowUp::ShowLevelSelection) {
    Form1->renewClick();
    levsel->ShowInFront();
  }
}

void Tvictory::closeEvent(QCloseEvent* event) {
  widgets::Window::closeEvent(event);
  // Closed by the system rather than answered: the solved board stays.
  if (isHidden()) engine::CloseVictoryUnanswered(Game);
}
