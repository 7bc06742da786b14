#include "music_synth.h"

#include <cstring>

#include "audio_internal.h"
#include "fluid_library.h"

namespace media::internal {
namespace {

// The most voices the victory music sounds at once is about 30 (with its reverb
// tails); twice that leaves room for a user's own song. FluidSynth's default of
// 256 voices costs memory for nothing.
constexpr int kPolyphony = 64;
// SDL_mixer drove FluidSynth at this gain (FluidSynth's own default is 0.2); the
// music keeps the loudness it always had.
constexpr float kGain = 1.2F;

void Quiet() {
  // FluidSynth's own warnings would be lines of noise; failures are reported by us.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid::fluid_set_log_function(level, nullptr, nullptr);
  }
}

}  // namespace

struct MusicSynth::Handles {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
};

std::unique_ptr<MusicSynth> MusicSynth::Create(int rate, const std::vector<std::string>& fonts,
                                               std::string& reason) {
  std::string error;
  if (!fluid::Load(error)) {
    reason = "no synthesiser (" + error + ")";
    return nullptr;
  }
  Quiet();
  std::unique_ptr<MusicSynth> music(new MusicSynth());
  music->handles_ = std::make_unique<Handles>();
  Handles& h = *music->handles_;
  h.settings = fluid::new_fluid_settings();
  if (h.settings == nullptr) {
    reason = "the synthesiser did not start";
    return nullptr;
  }
  fluid::fluid_settings_setnum(h.settings, "synth.sample-rate", rate);
  fluid::fluid_settings_setint(h.settings, "synth.polyphony", kPolyphony);
  // Only the samples of the instruments the song selects are read from the soundfont.
  fluid::fluid_settings_setint(h.settings, "synth.dynamic-sample-loading", 1);
  h.synth = fluid::new_fluid_synth(h.settings);
  if (h.synth == nullptr) {
    reason = "the synthesiser did not start";
    return nullptr;
  }
  fluid::fluid_synth_set_gain(h.synth, kGain);
  // A file that is no soundfont makes the libraries behind FluidSynth complain on
  // stderr in lines of their own; the caller's one line says it.
  QuietStderr quiet;
  for (const std::string& font : fonts) {
    if (fluid::fluid_synth_sfload(h.synth, font.c_str(), 1) != FLUID_FAILED) {
      music->fonts_ = fonts;
      return music;
    }
  }
  reason.clear();
  return nullptr;  // the caller names the soundfonts it tried
}

MusicSynth::~MusicSynth() {
  if (!handles_) return;
  Stop();
  if (handles_->synth != nullptr) fluid::delete_fluid_synth(handles_->synth);
  if (handles_->settings != nullptr) fluid::delete_fluid_settings(handles_->settings);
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
