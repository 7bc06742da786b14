// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a sound file must hold to be played: the cues are short WAV sounds and the
// victory music a standard MIDI song of bounded length. Both are checked on the bytes
// read, before any decoder or synthesiser sees them: the mixer's loader would decode
// any music format whole, and a tiny file can decode to gigabytes.

#include <cstddef>
#include <string>

namespace media::internal {

// A cue is a short sound: the shipped ones last under 0.4 s, and a cue still sounding
// is not started again, so a long one would swallow the cues of the next steps.
inline constexpr int kMaxCueSeconds = 5;
// Mono or stereo, at a sound card's rates.
inline constexpr int kMaxCueChannels = 2;
inline constexpr unsigned kMinCueRate = 8000;
inline constexpr unsigned kMaxCueRate = 96000;
// The largest cue's samples (5 s of 32-bit stereo at 96 kHz, 3.7 MiB) with room for
// the metadata chunks editors add.
inline constexpr std::size_t kMaxCueFileBytes = std::size_t{8} << 20;

// The victory music lasts 10 to 20 seconds; a song is allowed minutes, not the years a
// held note can claim.
inline constexpr int kMaxSongSeconds = 300;
// Far beyond any song of that length (the shipped one is under 4 KiB); FluidSynth
// keeps every event in memory while it plays.
inline constexpr std::size_t kMaxSongFileBytes = std::size_t{1} << 20;

// Checks a WAV cue and cuts it down to its format and sample chunks, which is all the
// mixer reads. Returns the reason for refusing it, or empty.
std::string CheckCue(std::string& wav);
// Checks a standard MIDI file event by event as the synthesiser reads it
// (song_reader.h), and its length in time. Returns the reason for refusing it, or empty.
std::string CheckSong(const std::string& midi);

}  // namespace media::internal
