// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The victory music's synthesiser: FluidSynth driven directly, so that it loads only
// the samples the song plays and keeps no more voices than a short song needs. Its
// output is handed to the mixer's music hook (music_stream.cpp). Where FluidSynth is not
// built (KOLTSEGRAD_NATIVE_MIDI: Windows) the system's own synthesiser plays the
// song instead (music_native.cpp), and Render has nothing to add.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#if !defined(KOLTSEGRAD_NATIVE_MIDI)
#include <fluidsynth.h>
#endif

#include "media/soundfont_view.h"

namespace media::internal {

// Either way the song's end is told (SoundEnded): Render sees it, or the mixer's own
// music stream does.
#if defined(KOLTSEGRAD_NATIVE_MIDI)
// The system's synthesiser needs no soundfont, and plays outside the mixer: the
// mixer's own music stream watches it, so Render is not hooked in its place.
inline constexpr bool kMusicNeedsSoundFont = false;
inline constexpr bool kMusicRendered = false;
#else
inline constexpr bool kMusicNeedsSoundFont = true;
inline constexpr bool kMusicRendered = true;

// FluidSynth's settings for the victory music at `rate`; null when FluidSynth is
// missing (`error` says why) or refuses. The caller deletes them.
fluid_settings_t* NewMusicSettings(int rate, std::string& error);
#endif

class MusicSynth {
 public:
  // A synthesiser at `rate` with the first of `fonts` that loads, holding only the
  // instruments of `programs` (see soundfont_view.h). Null on failure, with the
  // reason in `reason` (empty when no soundfont loaded).
  static std::unique_ptr<MusicSynth> Create(int rate, const std::vector<std::string>& fonts,
                                            const Programs& programs, std::string& reason);
  ~MusicSynth();
  MusicSynth(const MusicSynth&) = delete;
  MusicSynth& operator=(const MusicSynth&) = delete;

  // Plays `song` (a checked MIDI file) from its beginning; false when refused.
  // Not while Render may run: the caller takes the music hook away first.
  bool Start(const std::string& song);
  void Stop();
  // Whether a song is playing; safe from any thread.
  bool Playing() const;
  // The audio thread: `frames` of interleaved 16-bit stereo, silence once the song is over.
  void Render(std::int16_t* stereo, int frames);

  const std::vector<std::string>& Fonts() const { return fonts_; }
  const Programs& Instruments() const { return programs_; }

 private:
  MusicSynth() = default;
  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::vector<std::string> fonts_;
  Programs programs_{};
  std::string heldName_;  // the soundfont's name to FluidSynth, while it may read it
};

}  // namespace media::internal
