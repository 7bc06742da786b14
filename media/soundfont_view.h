// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A General MIDI soundfont as FluidSynth sees it when only a few of its instruments
// are played: the same file with its preset list cut down to the programs a song
// selects. FluidSynth keeps every zone of every preset in memory (about 5 MiB for
// TimGM6mb), although a short song plays seven instruments; the samples and the
// instruments kept are the soundfont's own, so the song sounds exactly the same.

#include <cstdint>
#include <string>

#include "media/held_file.h"
#include "media/song_reader.h"

namespace media::internal {

// The programs that the MIDI file `song` selects; every program when the song
// cannot be read through (then the soundfont is used whole).
Programs ProgramsOf(const std::string& song);

// The soundfont `file` reduced to the presets of `programs`, in every bank; held in
// memory up to its sample data, which stays in the file. Empty when the file is not a
// soundfont this can reduce (then it is loaded whole).
struct SoundFontView {
  std::string head;        // its first 12 bytes, with the size of the whole view
  std::uint64_t kept = 0;  // bytes taken from the file's start, up to the preset list
  std::string tail;        // the reduced preset list, in place of the file's own
  std::uint64_t Size() const { return kept + tail.size(); }
  bool Empty() const { return tail.empty(); }
};
SoundFontView ReduceSoundFont(const HeldFile& file, const Programs& programs);

}  // namespace media::internal
