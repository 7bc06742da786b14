// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the after-the-music figure: what FluidSynth itself leaves in a process
// once it has played the victory song and been freed. No Qt and none of the game's
// windows or soundfont view: the mixer is loaded as the game loads it (it brings
// FluidSynth and its libraries), then one synthesiser with the game's settings renders
// Snd/music.mid to its end without a device, and is deleted with the heap given back.
// Prints
//   fluid-rest <kB resident after, over before the synthesiser> <kB while playing>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "media/audio_internal.h"
#include "media/fluid_library.h"
#include "media/music_synth.h"

namespace {

long ResidentKb() {
  long kb = -1;
  if (std::FILE* status = std::fopen("/proc/self/status", "r"); status != nullptr) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::strncmp(line, "VmRSS:", 6) == 0) std::sscanf(line + 6, "%ld", &kb);
    }
    std::fclose(status);
  }
  return kb;
}

}  // namespace

int main() {
  namespace fluid = media::fluid;
#if defined(__linux__)
  if (dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) == nullptr) return 1;
#endif
  const std::vector<std::string> fonts = media::internal::FindSoundFonts();
  std::string error;
  if (fonts.empty() || !fluid::Load(error)) return 1;
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid::fluid_set_log_function(level, nullptr, nullptr);
  }
  const long before = ResidentKb();

  fluid_settings_t* settings = media::internal::NewMusicSettings(media::internal::kRate, error);
  if (settings == nullptr) return 1;
  fluid_synth_t* synth = fluid::new_fluid_synth(settings);
  long playing = -1;
  if (synth != nullptr &&
      fluid::fluid_synth_sfload(synth, fonts.front().c_str(), 1) != FLUID_FAILED) {
    std::string song;
    if (std::FILE* file = std::fopen("Snd/music.mid", "rb"); file != nullptr) {
      char block[4096];
      for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
        song.append(block, n);
      std::fclose(file);
    }
    fluid_player_t* player = fluid::new_fluid_player(synth);
    if (fluid::fluid_player_add_mem(player, song.data(), song.size()) == FLUID_OK &&
        fluid::fluid_player_play(player) == FLUID_OK) {
      std::vector<short> stereo(2 * 1024);
      for (int frames = 0; fluid::fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
                           frames < media::internal::kRate * 60;
           frames += 1024) {
        fluid::fluid_synth_write_s16(synth, 1024, stereo.data(), 0, 2, stereo.data(), 1, 2);
      }
      playing = ResidentKb() - before;
    }
    fluid::delete_fluid_player(player);
  }
  if (synth != nullptr) fluid::delete_fluid_synth(synth);
  fluid::delete_fluid_settings(settings);
  media::internal::GiveBackHeap();
  if (playing < 0) return 1;
  std::printf("fluid-rest %ld %ld\n", ResidentKb() - before, playing);
  return 0;
}
