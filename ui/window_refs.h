// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program-wide references to the one instance of every window, in the order
// of their creation. Handlers of one window reach the others only through these.

class TForm1;
class Tsplashscreen;
class Tlevsel;
class Texiter;
class Thelper;
class Tvictory;
class Texiter1;
class Taboutbox;
class Texiter2;
class TfmMag;

extern TForm1* Form1;
extern Tsplashscreen* splashscreen;
extern Tlevsel* levsel;
extern Texiter* exiter;
extern Thelper* helper;
extern Tvictory* victory;
extern Texiter1* exiter1;
extern Taboutbox* aboutbox;
extern Texiter2* exiter2;
extern TfmMag* fmMag;

// The title of the program: the main window's caption and the refused drop's box.
inline constexpr const char* kApplicationTitle = "Кольцеград";

// Creates the ten windows once, main window first and control pad last. The pad and
// the dialogs belong to the main window, so they share its taskbar button and stay
// above it; the rules window, the splash and the notice stand on their own.
void CreateWindows();
// Destroys them in reverse order and clears the references.
void DestroyWindows();
// Stops the event loop after the current event; the program then exits with code 0.
void EndProgram();
