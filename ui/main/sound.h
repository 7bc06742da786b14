// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Everything the game makes heard, and when it is silent: the four sounds on players
// of their own (the step, the lift and the drop of a ring, and the victory music),
// silent while the sound switch is off; the two beeps, which are not; and the rest of
// the sound device after a quiet spell.

#include "media/media_player.h"

namespace sound {

enum class Cue { Move, Lift, Put, VictoryMusic };

// The players of the four sounds, one each for the whole run.
struct CuePlayers {
  media::MediaPlayer movplay{"Snd\\MOVE.WAV"};        // a step
  media::MediaPlayer dingplay{"Snd\\q2.wav"};         // a ring lifted
  media::MediaPlayer putplayer{"Snd\\q1.wav"};        // a ring lowered
  media::MediaPlayer MediaPlayer1{"Snd\\music.mid"};  // the victory music
};

// The device from the program's start to its end, in main()'s order.
// Before any window: the players opened meanwhile only take note, so that the sound
// libraries and the device do not hold up the splash.
void HoldDeviceUntilSplash();
// Once the splash is up: the libraries and the device, and the players held meanwhile.
void OpenDeviceBehindSplash();
// After the event loop, before the windows go: silences every player for good.
void EndSound();
// Whether the end left the device's opening or a synthesiser's making running: the
// process then ends at once, without tidying what those threads may be inside.
bool AbandonedAtEnd();

// Made as the main window is created, with the sound switch it reads from then on
// (the game's, Опции > Звук): the three cue players open at once; the music is
// opened afresh at each win. From then on the sound device is given back after a
// quiet spell, by a single-shot timer armed whenever a sound starts.
void OpenPlayers(bool& soundSwitch);
// Stops and releases every player; at the end, once the sound has ended.
void ClosePlayers();
// The players while they exist (between OpenPlayers and ClosePlayers).
CuePlayers& Players();

// Returns at once; the sound plays in the background. Silent while sound is off.
void PlayCue(Cue cue);

// Sets the sound switch; switching it on from off says so with a beep.
void SetSwitch(bool on);

// A refused drop: the beep sounds whether or not the sound is on.
void RefusalBeep();
// A refused keystroke: the beep sounds whether or not the sound is on.
void RefusedKeyBeep();

// Whether a win is one move away. While it is, the victory music's synthesiser is
// made in the background, so that the win's window and music need not wait for it.
void ExpectVictory(bool near);

}  // namespace sound
