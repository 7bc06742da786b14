// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/music_stream.h"

#include <chrono>
#include <thread>
#include <vector>

#include "media/audio_internal.h"
#include "media/latch.h"
#include "media/sdl_library.h"

namespace media::internal {
namespace {

// How long the victory may wait for its synthesiser still being made, well within
// the second in which its window answers: a General MIDI soundfont is ready in a few
// tens of milliseconds, one of a hundred thousand presets takes minutes, and the
// victory then plays without music.
constexpr std::chrono::milliseconds kSynthWait = std::chrono::milliseconds(500);

void SDLCALL RenderMusic(void* synth, Uint8* stream, int bytes) {
  MusicSynth& music = *static_cast<MusicSynth*>(synth);
  const bool wasPlaying = music.Playing();
  // The mixer's format is fixed: 16-bit stereo.
  music.Render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
  // So that the device's rest need not look for the song's end.
  if (wasPlaying && !music.Playing()) SoundEnded();
}

// Takes the synthesiser off the mixer; once this returns it is not rendering.
void Unhook() {
  sdl::Mix_HookMusic(nullptr, nullptr);
}

}  // namespace

// A synthesiser made on a thread of its own, ahead of the music. Nobody waits for
// the thread without a bound: whoever lets go last, the thread or the game, frees it.
struct MusicStream::Ahead {
  Latch done;
  std::unique_ptr<MusicSynth> synth;  // set by the thread before `done`
  std::vector<std::string> fonts;
  Programs programs{};
};

std::string MusicStream::Prepare(const std::string& song, bool inBackground, RestScheduler told) {
  // Without a soundfont FluidSynth would play silence and report nothing, so look first.
  const std::vector<std::string> fonts = FindSoundFonts();
  if (fonts.empty() && kMusicNeedsSoundFont) return SoundFontHint(false);
  const Programs programs = ProgramsOf(song);
  if (synth_ && synth_->Fonts() == fonts && synth_->Instruments() == programs) return {};
  // In the game the synthesiser is made on a thread of its own, never here.
  if (inBackground && (!ahead_ || ahead_->fonts != fonts || ahead_->programs != programs)) {
    StartAhead(fonts, programs, told);
  }
  if (ahead_) {
    aheadWanted_ = false;
    if (!AheadReady()) {
      return "its synthesiser is not ready yet (the soundfont loads slowly); this victory "
             "goes without music";
    }
    const std::shared_ptr<Ahead> ahead = std::move(ahead_);
    if (ahead->synth && ahead->fonts == fonts && ahead->programs == programs) {
      Free(true);
      synth_ = std::move(ahead->synth);
      return {};
    }
    if (inBackground) return SoundFontHint(true);
  }
  Free(true);
  std::string reason;
  synth_ = MusicSynth::Create(kRate, fonts, programs, reason);
  if (!synth_) return reason.empty() ? SoundFontHint(true) : reason;
  return {};
}

void MusicStream::PrepareAhead(const std::string& song, RestScheduler told) {
  aheadWanted_ = true;
  if (ahead_) return;  // the song is the same one each time
  const std::vector<std::string> fonts = FindSoundFonts();
  if (fonts.empty()) return;
  const Programs programs = ProgramsOf(song);
  if (synth_ && synth_->Fonts() == fonts && synth_->Instruments() == programs) return;
  StartAhead(fonts, programs, told);
}

void MusicStream::Play(const std::string& song, const void* owner) {
  Halt(true);  // whatever else was on the stream
  if (!synth_->Start(song)) return;
  if (kMusicRendered) sdl::Mix_HookMusic(&RenderMusic, synth_.get());
  owner_ = owner;
}

void MusicStream::Halt(bool onHook) {
  if (synth_) {
    if (onHook) Unhook();
    synth_->Stop();
  }
  owner_ = nullptr;
}

void MusicStream::Free(bool onHook) {
  Halt(onHook);
  synth_.reset();
  GiveBackHeap();
}

bool MusicStream::Sounding() const {
  return synth_ && synth_->Playing();
}

bool MusicStream::AheadBuilding() const {
  return ahead_ && !ahead_->done.IsSet();
}

void MusicStream::DropUnwantedAhead() {
  if (!ahead_ || aheadWanted_ || AheadBuilding()) return;
  ahead_.reset();
  GiveBackHeap();
}

void MusicStream::DropAhead() {
  ahead_.reset();
  aheadWanted_ = false;
}

void MusicStream::StartAhead(const std::vector<std::string>& fonts, const Programs& programs,
                             RestScheduler told) {
  auto ahead = std::make_shared<Ahead>();
  ahead->fonts = fonts;
  ahead->programs = programs;
  ahead_ = ahead;
  // Detached: a soundfont may take minutes to load, and the game never waits that long.
  std::thread([ahead, told] {
    std::string reason;  // Prepare says why, when this fails
    ahead->synth = MusicSynth::Create(kRate, ahead->fonts, ahead->programs, reason);
    ahead->done.Set();
    // So that the device's rest frees one nobody wants.
    if (told != nullptr) told(std::chrono::milliseconds(0));
  }).detach();
}

// Waits for the synthesiser being made ahead, at most kSynthWait.
bool MusicStream::AheadReady() const {
  return !AheadBuilding() || ahead_->done.WaitFor(kSynthWait);
}

}  // namespace media::internal
