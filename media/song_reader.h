// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A standard MIDI file read exactly as the synthesiser's player (FluidSynth 2.3)
// reads it, byte for byte: what it refuses, how long it plays, which instruments it
// selects. The player's reading differs from the file format's description in ways
// that matter here: the header's length is one byte that must be 6, the tracks follow
// the header's 14 bytes whatever else it claims, a chunk other than a track where a
// track belongs is never passed (it may even be read for ever), the running status is
// whatever status came last (a meta or system event's too), and an event may run on
// past its track's end into the next one.

#include <array>
#include <cstdint>
#include <string>

namespace media::internal {

// Which of the 128 General MIDI programs a song selects (program 0 always, as it
// is every channel's program before the song chooses).
using Programs = std::array<bool, 128>;

// The most tracks the player plays: from 128 on it plays nothing at all.
inline constexpr int kMaxSongTracks = 127;

// Why a song is refused; kNone when the player plays it.
enum class SongFault {
  kNone,
  kNotMidi,            // no MIDI header at the start (RIFF-wrapped included)
  kHeader,             // a header the player refuses
  kNoTicks,            // no ticks a quarter: the player's clock would never move
  kSmpte,              // SMPTE timing, which the player does not play
  kNoTracks,           // the header declares none: nothing would sound
  kManyTracks,         // more than kMaxSongTracks
  kForeignChunk,       // a chunk other than a track where a track belongs
  kCutShort,           // the file ends inside the header, a track or an event
  kDamaged,            // an event the player refuses
  kTooManyTicks,       // beyond the player's tick counter
  kStatusAfterSystem,  // data running on after a meta or system event, which FluidSynth
                       // 2.3 reads as more of that event and 2.4 refuses
};

struct SongReading {
  SongFault fault = SongFault::kNone;
  std::string reason;   // for the line on stderr; empty when played
  double seconds = 0;   // from the start to the last event the player keeps
  Programs programs{};  // every program when the song is refused
};

SongReading ReadSong(const std::string& midi);

}  // namespace media::internal
