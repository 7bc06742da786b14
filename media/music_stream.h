// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The single music stream: the victory music's synthesiser on the mixer's music hook,
// and one made ahead of it on a thread of its own. The device is audio.cpp's: it says
// whether the device is open, and so whether the synthesiser may be on the hook.

#include <memory>
#include <string>
#include <vector>

#include "media/audio.h"
#include "media/music_synth.h"

namespace media::internal {

class MusicStream {
 public:
  // Readies the synthesiser for `song` (a checked MIDI file) on an open device; empty
  // on success, otherwise the reason. `inBackground` (the game): the synthesiser is
  // made only on a thread of its own, and `told` learns when it is done.
  std::string Prepare(const std::string& song, bool inBackground, RestScheduler told);
  // Starts making the synthesiser for `song` ahead, unless there is one already.
  void PrepareAhead(const std::string& song, RestScheduler told);
  // Puts `song` on the stream for `owner`, on an open device once Prepare succeeded.
  void Play(const std::string& song, const void* owner);
  // Halts the stream; `onHook`: the device is open, so the synthesiser may be hooked.
  void Halt(bool onHook);
  // Halts, then frees the synthesiser and its soundfont and gives the memory back.
  void Free(bool onHook);

  bool Sounding() const;
  // The player whose song is on the stream; null when none is.
  const void* Owner() const { return owner_; }
  bool Loaded() const { return synth_ != nullptr; }

  // The synthesiser made ahead: built or still building, until taken or dropped.
  bool AheadPrepared() const { return ahead_ != nullptr; }
  bool AheadBuilding() const;
  // One is made ahead that nobody wants: it waits to be freed once built.
  bool UnwantedAheadLeft() const { return ahead_ && !aheadWanted_; }
  // Nobody wants the one made ahead any more.
  void ForgetAhead() { aheadWanted_ = false; }
  // Frees the one made ahead if nobody wants it and it is built.
  void DropUnwantedAhead();
  // Lets go of the one made ahead; one still being made is freed by its thread.
  void DropAhead();

 private:
  struct Ahead;
  void StartAhead(const std::vector<std::string>& fonts, const Programs& programs,
                  RestScheduler told);
  bool AheadReady() const;

  // Made when the music is opened, freed with the heap it used once the device rests.
  std::unique_ptr<MusicSynth> synth_;
  // Kept across rests while wanted, otherwise freed at the next rest once built.
  std::shared_ptr<Ahead> ahead_;
  bool aheadWanted_ = false;
  const void* owner_ = nullptr;
};

}  // namespace media::internal
