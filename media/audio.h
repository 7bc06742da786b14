// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The audio device shared by every player and beep. Opening it may fail (no sound
// card); the game then runs silently.

#include <chrono>

namespace media {

// Opens the mixer once; later calls return the first result. While opening is
// deferred it only takes note and returns true; the device is tried by CompleteOpening.
bool OpenAudio();
// From now until CompleteOpening, OpenAudio and MediaPlayer::Open only take note
// (a player's file is still checked at once): at start-up the sound libraries and
// the device would otherwise hold up the first window. A player or beep that has
// to sound before then completes the opening itself.
void DeferOpening();
// Loads the sound libraries, opens the device and loads the players opened
// meanwhile, reporting failures as OpenAudio and MediaPlayer::Open do. Does
// nothing unless opening is deferred.
void CompleteOpening();
// The quiet spell after which the device rests.
inline constexpr std::chrono::milliseconds kQuietSpell = std::chrono::seconds(5);
// Closes the device, and so stops the mixer's thread, when nothing has sounded for
// `quiet`; the next sound opens it again (the first one after a rest starts a few
// milliseconds later). The loaded cues and beeps stay; songs are loaded again.
// Returns when to call again at the latest (something still sounds, or the spell has
// not passed); zero when there is nothing left to wait for. Cheap when there is nothing
// to do.
std::chrono::milliseconds RestIfQuiet(std::chrono::milliseconds quiet = kQuietSpell);
// The library keeps no clock of its own: `schedule` is told, whenever a sound is
// asked for or the device opens, after how long RestIfQuiet is due; and zero when
// what the rest waited for is over (the last sound after the spell, a lost device's
// new opening, a synthesiser made ahead). Each tell replaces the one before. It may
// be told on any thread, SDL's audio thread included, and must then only hand over.
// Null to stop.
using RestScheduler = void (*)(std::chrono::milliseconds delay);
void SetRestScheduler(RestScheduler schedule);
// Lets go of the synthesiser made by MediaPlayer::PrepareAhead unless the music
// took it: it is freed at the device's next rest.
void ForgetMusicAhead();
// Closes every player's sound and the device.
void CloseAudio();
// At program end: silences and closes every player as CloseAudio does, but leaves
// the device to the end of the process. Closing it would first wait for SDL to
// drain two buffers (about 50 ms) of nothing but silence.
void EndAudio();
// Whether the program ended (EndAudio) while the device was still being opened, or a
// synthesiser still being made: their threads may then be inside a library the rest
// of the program shares (D-Bus, FluidSynth), so nothing more is to be tidied on the
// way out.
bool AudioAbandoned();
// Whether there is a device to play on (resting or not).
bool AudioAvailable();
// Whether the victory music's synthesiser and soundfont are in memory: from the
// music's opening until the device next rests or closes.
bool MusicSynthesiserLoaded();
// Whether a synthesiser made ahead (MediaPlayer::PrepareAhead) waits to be taken,
// built or still building.
bool MusicPreparedAhead();

// Stand-ins for the platform's message beeps: two short distinct tones made in memory.
void RefusalBeep();  // message beep type 1: a refused drop (sounds with sound switched off too)
void SoundOnBeep();  // message beep type 0: sound switched on, a refused keystroke
// Whether a beep is sounding now.
bool RefusalBeepSounding();
bool SoundOnBeepSounding();

}  // namespace media
