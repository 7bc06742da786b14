// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/music_synth.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "media/audio_internal.h"
#include "media/fluid_library.h"

namespace media::internal {
namespace {

// The most voices the victory music sounds at once is about 30 (with its reverb
// tails); twice that leaves room for a user's own song. FluidSynth's default of
// 256 voices costs memory for nothing.
constexpr int kPolyphony = 64;
// SDL_mixer drove FluidSynth at this gain (FluidSynth's own default is 0.2); the
// music keeps the loudness it always had.
constexpr float kGain = 1.2F;

// The soundfonts FluidSynth reads, each under a name of its own that no file has:
// the file held open since it was first looked at, through its reduced view where
// there is one. FluidSynth opens the name again for samples when the song selects an
// instrument, on the audio thread; a file renamed over the path since is not seen.
struct Held {
  std::shared_ptr<const HeldFile> file;
  std::shared_ptr<const SoundFontView> view;  // empty: the file as it is
};
std::mutex heldLock;
std::map<std::string, Held>& HeldFonts() {
  static auto* held = new std::map<std::string, Held>();
  return *held;
}

// A name for `path` that no other synthesiser uses and no file has.
std::string HeldName(const std::string& path) {
  static std::atomic<unsigned> count{0};
  return path + "#held-" + std::to_string(count.fetch_add(1) + 1);
}

// An open soundfont: the view's bytes where there is one, else the held file.
struct ViewFile {
  Held held;
  std::int64_t position = 0;
  std::int64_t size = 0;
};

void* OpenView(const char* name) {
  auto handle = std::make_unique<ViewFile>();
  {
    const std::lock_guard<std::mutex> lock(heldLock);
    const auto it = HeldFonts().find(name);
    if (it == HeldFonts().end()) return nullptr;
    handle->held = it->second;
  }
  const Held& h = handle->held;
  handle->size = static_cast<std::int64_t>(h.view ? h.view->Size() : h.file->Size());
  return handle.release();
}

int ReadView(void* buffer, fluid_long_long_t count, void* opened) {
  auto& h = *static_cast<ViewFile*>(opened);
  if (count < 0 || h.position + count > h.size) return FLUID_FAILED;
  const SoundFontView* view = h.held.view.get();
  auto* out = static_cast<char*>(buffer);
  while (count > 0) {
    const std::int64_t at = h.position;
    std::int64_t n = count;
    if (view != nullptr && at < 12) {
      n = std::min<std::int64_t>(n, 12 - at);
      std::memcpy(out, view->head.data() + at, static_cast<std::size_t>(n));
    } else if (view != nullptr && at >= static_cast<std::int64_t>(view->kept)) {
      std::memcpy(out, view->tail.data() + (at - static_cast<std::int64_t>(view->kept)),
                  static_cast<std::size_t>(n));
    } else {
      if (view != nullptr)
        n = std::min<std::int64_t>(n, static_cast<std::int64_t>(view->kept) - at);
      if (!h.held.file->ReadAt(static_cast<std::uint64_t>(at), out,
                               static_cast<std::uint64_t>(n))) {
        return FLUID_FAILED;
      }
    }
    out += n;
    count -= n;
    h.position += n;
  }
  return FLUID_OK;
}

int SeekView(void* opened, fluid_long_long_t offset, int origin) {
  auto& h = *static_cast<ViewFile*>(opened);
  const std::int64_t base = origin == SEEK_CUR ? h.position : origin == SEEK_END ? h.size : 0;
  if (base + offset < 0 || base + offset > h.size) return FLUID_FAILED;
  h.position = base + offset;
  return FLUID_OK;
}

fluid_long_long_t TellView(void* opened) {
  return static_cast<ViewFile*>(opened)->position;
}

int CloseView(void* opened) {
  delete static_cast<ViewFile*>(opened);
  return FLUID_OK;
}

void Quiet() {
  // FluidSynth's own warnings would be lines of noise; failures are reported by us.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid::fluid_set_log_function(level, nullptr, nullptr);
  }
}

}  // namespace

fluid_settings_t* NewMusicSettings(int rate, std::string& error) {
  if (!fluid::Load(error)) return nullptr;
  fluid_settings_t* settings = fluid::new_fluid_settings();
  if (settings == nullptr) return nullptr;
  fluid::fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid::fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
  // Only the samples of the instruments the song selects are read from the soundfont.
  fluid::fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  return settings;
}

struct MusicSynth::Handles {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
};

std::unique_ptr<MusicSynth> MusicSynth::Create(int rate, const std::vector<std::string>& fonts,
                                               const Programs& programs, std::string& reason) {
  std::string error;
  fluid_settings_t* settings = NewMusicSettings(rate, error);
  if (settings == nullptr) {
    reason = error.empty() ? "the synthesiser did not start" : "no synthesiser (" + error + ")";
    return nullptr;
  }
  Quiet();
  std::unique_ptr<MusicSynth> music(new MusicSynth());
  music->handles_ = std::make_unique<Handles>();
  Handles& h = *music->handles_;
  h.settings = settings;
  h.synth = fluid::new_fluid_synth(h.settings);
  if (h.synth == nullptr) {
    reason = "the synthesiser did not start";
    return nullptr;
  }
  fluid::fluid_synth_set_gain(h.synth, kGain);
  // Tried before FluidSynth's own loader, which finds no file by the names this one
  // is given.
  if (fluid_sfloader_t* loader = fluid::new_fluid_defsfloader(h.settings); loader != nullptr) {
    fluid::fluid_sfloader_set_callbacks(loader, &OpenView, &ReadView, &SeekView, &TellView,
                                        &CloseView);
    fluid::fluid_synth_add_sfloader(h.synth, loader);
  }
  // A file that is no soundfont makes the libraries behind FluidSynth complain on
  // stderr in lines of their own; the caller's one line says it.
  QuietStderr quiet;
  for (const std::string& font : fonts) {
    const std::shared_ptr<const HeldFile> file = HeldFile::Open(font);
    if (!file) continue;
    auto view = std::make_shared<const SoundFontView>(ReduceSoundFont(*file, programs));
    const std::string name = HeldName(font);
    {
      const std::lock_guard<std::mutex> lock(heldLock);
      HeldFonts()[name] = Held{file, view->Empty() ? nullptr : view};
    }
    if (fluid::fluid_synth_sfload(h.synth, name.c_str(), 1) != FLUID_FAILED) {
      music->fonts_ = fonts;
      music->programs_ = programs;
      music->heldName_ = name;
      return music;
    }
    const std::lock_guard<std::mutex> lock(heldLock);
    HeldFonts().erase(name);
  }
  reason.clear();
  return nullptr;  // the caller names the soundfonts it tried
}

MusicSynth::~MusicSynth() {
  if (!handles_) return;
  Stop();
  if (handles_->synth != nullptr) fluid::delete_fluid_synth(handles_->synth);
  if (handles_->settings != nullptr) fluid::delete_fluid_settings(handles_->settings);
  if (!heldName_.empty()) {
    const std::lock_guard<std::mutex> lock(heldLock);
    HeldFonts().erase(heldName_);
  }
}

bool MusicSynth::Start(const std::string& song) {
  Stop();
  Handles& h = *handles_;
  h.player = fluid::new_fluid_player(h.synth);
  if (h.player == nullptr) return false;
  if (fluid::fluid_player_add_mem(h.player, song.data(), song.size()) != FLUID_OK ||
      fluid::fluid_player_play(h.player) != FLUID_OK) {
    Stop();
    return false;
  }
  return true;
}

void MusicSynth::Stop() {
  Handles& h = *handles_;
  if (h.player == nullptr) return;
  fluid::fluid_player_stop(h.player);
  fluid::delete_fluid_player(h.player);
  h.player = nullptr;
  // Notes still sounding would ring on into the next song.
  fluid::fluid_synth_system_reset(h.synth);
}

bool MusicSynth::Playing() const {
  const fluid_player_t* player = handles_->player;
  return player != nullptr && fluid::fluid_player_get_status(const_cast<fluid_player_t*>(player)) ==
                                  FLUID_PLAYER_PLAYING;
}

void MusicSynth::Render(std::int16_t* stereo, int frames) {
  if (!Playing()) {
    std::memset(stereo, 0, static_cast<std::size_t>(frames) * 2 * sizeof(std::int16_t));
    return;
  }
  fluid::fluid_synth_write_s16(handles_->synth, frames, stereo, 0, 2, stereo, 1, 2);
}

}  // namespace media::internal
