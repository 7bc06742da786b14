// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// splash: the splash screen (Tsplashscreen, reached as splashscreen).
#include "ui/dialogs/splash.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "ui/art/art.h"
#include "ui/dialogs/x600.h"
#include "ui/main/MainU.h"
#include "ui/widgets/desktop_hints.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_refs.h"

// A plain frameless window rather than Qt's splash type, which would run the event
// loop while the windows are still being created.
Tsplashscreen::Tsplashscreen()
    : widgets::Window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(kApplicationTitle);  // names the taskbar button while the splash shows
  widgets::KeepOnTaskbar(this);       // the main window is hidden meanwhile
  SetClientSize(570, 402);
  SetCentred(true);
  setFocusPolicy(Qt::StrongFocus);

  Image2 = new widgets::PictureBox(this, art::Picture::SplashGrey);
  Image2->setGeometry(0, 0, 570, 402);
  Image1 = new widgets::PictureBox(this, art::Picture::Splash);
  Image1->setGeometry(0, 0, 570, 402);
  for (auto* image : {Image1, Image2}) {
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both pictures are opaque: Qt then skips the one behind instead of drawing it.
    image->setAttribute(Qt::WA_OpaquePaintEvent);
  }
  SpeedButton1 =
      new widgets::SpeedButton(this, {}, art::Glyph::GoOn, widgets::SpeedButton::GlyphSide::Centre);
  SpeedButton1->setGeometry(541, 374, 23, 22);
  SpeedButton1->setAccessibleName("Продолжить");
  SpeedButton1->setFocusPolicy(Qt::TabFocus);
  Image1->setAccessibleName("Telvorin представляет Кольцеград");
  Image2->setAccessibleName("Telvorin представляет Кольцеград");
  // Read by a screen reader when the splash takes over the screen.
  setAccessibleDescription(kHowToGoOn);
  SpeedButton1->hide();
  connect(SpeedButton1, &widgets::SpeedButton::clicked, this, &Tsplashscreen::FormClick);

  Timer1.setInterval(5000);
  // A coarse timer may fire 5 % early or late; the button is due at five seconds.
  Timer1.setTimerType(Qt::PreciseTimer);
  Timer1.setSingleShot(false);
  connect(&Timer1, &QTimer::timeout, this, &Tsplashscreen::Timer1Timer);

  keyUpPending_.setSingleShot(true);
  keyUpPending_.setInterval(kRepeatWindowMs);
  connect(&keyUpPending_, &QTimer::timeout, this, &Tsplashscreen::FormKeyUp);

  FormCreate();
  Timer1.start();
  // On the screen before the other windows are built: it is what the player waits on.
  ShowAndPaint();
  // Its window now holds the picture's pixels; the program's copy is read again only
  // if part of the window is painted anew.
  GiveBackPictures();
}

void Tsplashscreen::GiveBackPictures() {
  art::Release(art::Picture::Splash);
  art::Release(art::Picture::SplashGrey);
}

void Tsplashscreen::FormCreate() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen && !ScreenWideEnough(screen->geometry().width())) ScreenOk = false;
}

void Tsplashscreen::Timer1Timer() {
  SpeedButton1->show();
  // The keyboard, and with it a screen reader, finds the button as soon as it shows.
  if (isActiveWindow()) SpeedButton1->setFocus(Qt::OtherFocusReason);
  Timer1.stop();
}

void Tsplashscreen::FormClick() {
  if (ScreenOk) {
    Game.SplashPending = false;
    hide();
    // Not shown again: its window and its pictures go back to the system before the
    // main window takes its own memory.
    destroy();
    GiveBackPictures();
    Form1->ShowInFront();
  } else {
    Image1->lower();  // the grey picture now lies in front
    SetAcceptsInput(false);
    exiter2->ShowInFront();
  }
}

void Tsplashscreen::FormCloseQuery(bool& canClose) {
  canClose = false;
  // Once the close request has returned: going on lets go of the splash's own window.
  QMetaObject::invokeMethod(this, &Tsplashscreen::FormKeyUp, Qt::QueuedConnection);
}

void Tsplashscreen::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FormClick();
}

void Tsplashscreen::FormKeyUp() {
  // A click may have come first while the release waited.
  if (isVisible() && AcceptsInput()) FormClick();
}

void Tsplashscreen::keyPressEvent(QKeyEvent* event) {
  // The key is still held: the release just before was one of its repeats.
  if (keyUpPending_.isActive() && event->nativeScanCode() == releasedKey_) keyUpPending_.stop();
}

void Tsplashscreen::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  releasedKey_ = event->nativeScanCode();
  keyUpPending_.start();
}
