// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shared between the device (audio.cpp) and the players (media_player.cpp); not
// part of the library's interface.

#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace media {
class MediaPlayer;
}

namespace media::internal {

// Opens the device on first use, or again after a rest; false when there is none
// (already reported).
bool EnsureAudio();
// Before a sound: opens the device again if it rests, and counts as activity.
// False when there is no device.
bool Awake();
// Between DeferOpening and CompleteOpening.
bool OpeningDeferred();
bool DeviceOpen();  // open and not resting
// The device's own thread has not answered yet (see audio.cpp).
bool DeviceOpening();
// A sound ended: tells the rest's scheduler when the rest waits for it. On any thread,
// SDL's audio thread inside the mixer included, so it makes no SDL call.
void SoundEnded();

// Frees a player's loaded sound, once the device's thread is out of the mixer.
void FreeChunk(Mix_Chunk* chunk);
// A mixer channel of its own for one player, so that different cues overlap.
int AcquireChannel();
void ReleaseChannel(int channel);

// Open players, closed by CloseAudio before the device goes away.
void RegisterPlayer(MediaPlayer* player);
void UnregisterPlayer(MediaPlayer* player);

// The single music stream (music_stream.h), on the device. PrepareMusic readies the
// synthesiser and returns an empty string on success, otherwise the reason. `song` is
// a checked MIDI file.
std::string PrepareMusic(const std::string& song);
// Starts making the synthesiser for `song` on a thread of its own; PrepareMusic takes
// it over (waiting for it if need be) when it suits the song.
void PrepareMusicAhead(const std::string& song);
void PlayMusic(const std::string& song, const void* owner);
bool MusicPlaying(const void* owner);
void StopMusic(const void* owner);

// The mixer's sample rate, fixed for every sound and the music.
inline constexpr int kRate = 44100;

// Tones for the message beeps, mono 16-bit at `rate`.
std::vector<std::int16_t> RefusalTone(int rate);
std::vector<std::int16_t> SoundOnTone(int rate);
// A complete in-memory WAV file holding `samples`.
std::vector<std::uint8_t> WavFile(const std::vector<std::int16_t>& samples, int rate);

// Linux-specific choices, kept together in audio_platform.cpp.
void ConfigureAudioDriver();
// Silences stderr while it lives (see audio_platform.cpp), on any thread; Say still
// reaches the real stderr meanwhile.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
};
// The General MIDI soundfonts to try in turn, empty when none is there: the files
// SDL_SOUNDFONTS names when it is set, else those of SoundFontCandidates that exist.
std::vector<std::string> FindSoundFonts();
// The installed soundfonts looked for, in order of preference.
std::vector<std::string> SoundFontCandidates();
void PrefetchSoundFont();
// Where we looked, for the error line; `found` when files were there but none loaded.
std::string SoundFontHint(bool found);
// What the line says of a device that did not open: SDL's `error` on one line, with
// SDL_AUDIODRIVER in quotes where it is set.
std::string DeviceFailure(const std::string& error);
// Writes one line on stderr; a line that cannot be written at once (a closed pipe, a
// full one) is dropped.
void Say(const std::string& line);
// Returns freed heap memory to the system, where the C library allows it.
void GiveBackHeap();

}  // namespace media::internal
