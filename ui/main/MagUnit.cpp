// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// MagUnit: the control pad (TfmMag, reached as fmMag).
#include "ui/main/MagUnit.h"

#include <QKeyEvent>
#include <QTimer>

#include "ui/main/MainU.h"
#include "ui/main/virtual_keys.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_refs.h"

TfmMag::TfmMag()
    : widgets::Window(Form1, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  // A single blank keeps the platform from putting a name in the empty caption.
  setWindowTitle(" ");
  setFont(classic::WindowFont());
  setFocusPolicy(Qt::StrongFocus);
  SetClientSize(120, 101);

  using widgets::SpeedButton;
  const auto centre = SpeedButton::GlyphSide::Centre;
  SpeedButton1 = new SpeedButton(this, {}, art::Glyph::HandLeft, centre);
  SpeedButton1->setGeometry(28, 17, 32, 32);
  SpeedButton2 = new SpeedButton(this, {}, art::Glyph::HandRight, centre);
  SpeedButton2->setGeometry(60, 17, 32, 32);
  SpeedButton3 = new SpeedButton(this, {}, art::Glyph::LampGreen, centre);
  SpeedButton3->setGeometry(28, 51, 32, 32);
  SpeedButton4 = new SpeedButton(this, {}, art::Glyph::LampRed, centre);
  SpeedButton4->setGeometry(59, 51, 32, 32);
  SpeedButton::MakeRadioPair(SpeedButton3, SpeedButton4);
  setAccessibleName("Пульт управления");
  // The tool strip's actions: enabled with them, and named by them for screen readers,
  // since the pad's buttons show no caption.
  using Action = TForm1::Action;
  SpeedButton1->Follow(Form1->Command(Action::StepLeft));
  SpeedButton2->Follow(Form1->Command(Action::StepRight));
  SpeedButton3->Follow(Form1->Command(Action::MagnetOn));
  SpeedButton4->Follow(Form1->Command(Action::MagnetOff));
  SpeedButton4->SetDown(true);
  // The overlapping pixel of the lower row belongs to the right-hand button.
  SpeedButton4->raise();

  framedAtLatest_.setSingleShot(true);
  framedAtLatest_.setInterval(1000);  // a desktop without frames never tells
  connect(&framedAtLatest_, &QTimer::timeout, this, [this] {
    if (!placing_) return;
    placing_ = false;
    // Placed by the client areas, asked again of the mapped window: a manager that
    // tells no frames may also have placed the new window where it liked.
    if (isVisible()) PlaceAtMainWindowCorner();
  });

  connect(SpeedButton1, &SpeedButton::clicked, this, &TfmMag::SpeedButton1Click);
  connect(SpeedButton2, &SpeedButton::clicked, this, &TfmMag::SpeedButton2Click);
  connect(SpeedButton3, &SpeedButton::clicked, this, &TfmMag::SpeedButton3Click);
  connect(SpeedButton4, &SpeedButton::clicked, this, &TfmMag::SpeedButton4Click);
}

void TfmMag::SpeedButton1Click() {
  Form1->SpeedButton1->Click();
}
void TfmMag::SpeedButton2Click() {
  Form1->SpeedButton2->Click();
}
void TfmMag::SpeedButton3Click() {
  Form1->SpeedButton3->Click();
}
void TfmMag::SpeedButton4Click() {
  Form1->SpeedButton4->Click();
}

void TfmMag::FormKeyDown(int key) {
  switch (key) {
    case keys::kLeft:
      Form1->Nu6Click();
      break;
    case keys::kRight:
      Form1->Nu7Click();
      break;
    case keys::kSpace:
      // The same as Space in the main window, whose pair then shows the magnet.
      Form1->FormKeyDown(keys::kSpace);
      break;
    default:
      break;
  }
}

void TfmMag::keyPressEvent(QKeyEvent* event) {
  if (const int key = keys::VirtualKey(event->key())) {
    FormKeyDown(key);
  } else {
    widgets::Window::keyPressEvent(event);
  }
}

void TfmMag::FormShow() {
  PlaceAtMainWindowCorner();
  placing_ = true;
  framedAtLatest_.start();
}

void TfmMag::WindowSystemTold() {
  widgets::Window::WindowSystemTold();
  if (!placing_ || !isVisible() || !widgets::OuterFrameOf(this).known) return;
  placing_ = false;
  framedAtLatest_.stop();
  PlaceAtMainWindowCorner();
}

void TfmMag::PlaceAtMainWindowCorner() {
  // Both outer frames as the window manager drew them: the toolkit's own idea of a
  // frame lags behind it.
  const QRect main = widgets::OuterFrameOf(Form1).rect;
  const QRect pad = widgets::OuterFrameOf(this).rect;
  widgets::MoveOuterFrame(
      this, {main.left() + main.width() - pad.width(), main.top() + main.height() - pad.height()});
}
