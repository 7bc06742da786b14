// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The victory music on the system's own MIDI synthesiser, through SDL_mixer's native
// MIDI (on Windows, winmm's MIDI stream to the default MIDI device), where FluidSynth
// is not built. The song plays outside the mixer: Render has nothing to add, and no
// soundfont is read. The mixer's music stream looks at every buffer whether the song
// still plays, and tells when it has ended.
#include <cstring>

#include "media/audio_internal.h"
#include "media/music_synth.h"
#include "media/sdl_library.h"

namespace media::internal {
namespace {

// SDL's audio thread, inside the mixer, or the caller of Mix_HaltMusic: no SDL call
// may be made here.
void SDLCALL SongOver() {
  SoundEnded();
}

}  // namespace

struct MusicSynth::Handles {
  Mix_Music* music = nullptr;
  // The mixer may read the song again while it plays: kept for as long.
  std::string song;
  bool refusalSaid = false;  // one line per synthesiser, not one per win
};

std::unique_ptr<MusicSynth> MusicSynth::Create(int /*rate*/, const std::vector<std::string>& fonts,
                                               const Programs& programs, std::string& /*reason*/) {
  std::unique_ptr<MusicSynth> music(new MusicSynth());
  music->handles_ = std::make_unique<Handles>();
  music->fonts_ = fonts;
  music->programs_ = programs;
  return music;
}

MusicSynth::~MusicSynth() {
  if (handles_) Stop();
}

bool MusicSynth::Start(const std::string& song) {
  Stop();
  Handles& h = *handles_;
  h.song = song;
  sdl::Mix_HookMusicFinished(&SongOver);
  h.music = sdl::Mix_LoadMUSType_RW(
      sdl::SDL_RWFromConstMem(h.song.data(), static_cast<int>(h.song.size())), MUS_MID, 1);
  if (h.music == nullptr || sdl::Mix_PlayMusic(h.music, 0) != 0) {
    if (!h.refusalSaid) {
      Say(std::string("media: the system's MIDI synthesiser did not play the music (") +
          sdl::SDL_GetError() + ")");
    }
    h.refusalSaid = true;
    Stop();
    return false;
  }
  return true;
}

void MusicSynth::Stop() {
  Handles& h = *handles_;
  if (h.music == nullptr) return;
  sdl::Mix_HaltMusic();
  sdl::Mix_FreeMusic(h.music);
  h.music = nullptr;
}

bool MusicSynth::Playing() const {
  return handles_->music != nullptr && sdl::Mix_PlayingMusic() != 0;
}

void MusicSynth::Render(std::int16_t* stereo, int frames) {
  std::memset(stereo, 0, static_cast<std::size_t>(frames) * 2 * sizeof(std::int16_t));
}

}  // namespace media::internal
