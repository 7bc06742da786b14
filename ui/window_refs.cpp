// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window_refs.h"

#include <QApplication>

#include "ui/art/art.h"
#include "ui/blocking.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/exu.h"
#include "ui/dialogs/exu1.h"
#include "ui/dialogs/help.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/splash.h"
#include "ui/dialogs/win.h"
#include "ui/dialogs/x600.h"
#include "ui/main/MagUnit.h"
#include "ui/main/MainU.h"
#include "ui/main/sound.h"
#include "ui/widgets/platform.h"

TForm1* Form1 = nullptr;
Tsplashscreen* splashscreen = nullptr;
Tlevsel* levsel = nullptr;
Texiter* exiter = nullptr;
Thelper* helper = nullptr;
Tvictory* victory = nullptr;
Texiter1* exiter1 = nullptr;
Taboutbox* aboutbox = nullptr;
Texiter2* exiter2 = nullptr;
TfmMag* fmMag = nullptr;

namespace {

// What the splash itself does without, done once it is on the screen so that the
// player sees it at once: the window fonts, the program's icon and the sound device.
void PrepareBehindSplash() {
  platform::LoadFonts();
  static const QIcon icon = art::AppIcon();
  QApplication::setWindowIcon(icon);
  sound::OpenDeviceBehindSplash();
}

}  // namespace

void CreateWindows() {
  InstallPlayBlocking();
  Form1 = new TForm1();
  splashscreen = new Tsplashscreen();
  PrepareBehindSplash();
  levsel = new Tlevsel();
  exiter = new Texiter();
  helper = new Thelper();
  victory = new Tvictory();
  exiter1 = new Texiter1();
  aboutbox = new Taboutbox();
  exiter2 = new Texiter2();
  fmMag = new TfmMag();
  Form1->FollowGameState();  // the pad's step buttons stand as the game does
}

namespace {

template <typename T>
void Destroy(T*& window) {
  delete window;
  window = nullptr;
}

}  // namespace

void DestroyWindows() {
  Destroy(fmMag);
  Destroy(exiter2);
  Destroy(aboutbox);
  Destroy(exiter1);
  Destroy(victory);
  Destroy(helper);
  Destroy(exiter);
  Destroy(levsel);
  Destroy(splashscreen);
  Destroy(Form1);
}

void EndProgram() {
  QCoreApplication::exit(0);
}
