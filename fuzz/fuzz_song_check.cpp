// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as the victory music, read by the game's check and played by the
// synthesiser itself (tests/support/song_on_synthesiser.h). A song the check
// accepts is one the player loads and plays to its end in no more time than the check
// measured; a song the check refuses as one the player refuses stays silent.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "media/song_reader.h"
#include "media/sound_format.h"
#include "tests/support/song_on_synthesiser.h"

namespace {

using media::internal::SongFault;

// The player's own slack: its end is seen one block late, its clock rounds to the
// millisecond and a tempo change to the tick.
constexpr double kSlackSeconds = 0.25;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string song(reinterpret_cast<const char*>(data), size);
  const media::internal::SongReading reading = media::internal::ReadSong(song);
  const std::string reason = media::internal::CheckSong(song);
  fuzz::Expect(reason.empty() == (reading.fault == SongFault::kNone &&
                                  reading.seconds <= media::internal::kMaxSongSeconds),
               "the check refuses exactly what the reading refuses or finds too long");
  switch (reading.fault) {
    case SongFault::kNone: {
      if (!reason.empty()) return 0;  // too long: not played for minutes here
      const double limit = reading.seconds + song_test::kGraceSeconds + kSlackSeconds;
      const song_test::Played played = song_test::Play(song, limit);
      fuzz::Expect(played.loaded, "a song the check accepts is one the player reads");
      fuzz::Expect(played.lastEvent <= reading.seconds + kSlackSeconds,
                   "a song the check accepts sounds no longer than the time measured");
      fuzz::Expect(played.done, "a song the check accepts ends within the time measured");
      return 0;
    }
    // The player's time grows with the tracks a header claims (a thousand took it over
    // three seconds here): such a song, refused by the check, is never handed over.
    case SongFault::kManyTracks:
    case SongFault::kForeignChunk:       // the player may read it for ever
    case SongFault::kNoTicks:            // the player's clock would never move
    case SongFault::kNoTracks:           // read, and silent
    case SongFault::kTooManyTicks:       // read, and timed wrongly
    case SongFault::kStatusAfterSystem:  // read by one version of the player, refused by another
      return 0;
    default: {
      const song_test::Played played =
          song_test::Play(song, song_test::kGraceSeconds + kSlackSeconds);
      fuzz::Expect(played.events == 0, "a song the check refuses as damaged stays silent");
      return 0;
    }
  }
}
