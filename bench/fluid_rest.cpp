// The floor of the after-the-music figure: what FluidSynth itself leaves in a process
// once it has played the victory song and been freed. No Qt and no game: the mixer is
// loaded as the game loads it (it brings FluidSynth and its libraries), then one
// synthesiser with the game's settings renders Snd/music.mid to its end without a
// device, and is deleted with the heap given back. Prints
//   fluid-rest <kB resident after, over before the synthesiser> <kB while playing>
#include <fluidsynth.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <malloc.h>
#endif

#include "audio_internal.h"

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

void Silent(int, const char*, void*) {}

}  // namespace

int main() {
#if defined(__linux__)
  if (dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) == nullptr) return 1;
#endif
  const std::vector<std::string> fonts = media::internal::FindSoundFonts();
  if (fonts.empty()) return 1;
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, Silent, nullptr);
  }
  const long before = ResidentKb();

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", 44100);
  fluid_settings_setint(settings, "synth.polyphony", 64);
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  long playing = -1;
  if (fluid_synth_sfload(synth, fonts.front().c_str(), 1) != FLUID_FAILED) {
    fluid_player_t* player = new_fluid_player(synth);
    if (fluid_player_add(player, "Snd/music.mid") == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK) {
      std::vector<short> block(2 * 1024);
      for (int frames = 0;
           fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < 44100 * 60;
           frames += 1024) {
        fluid_synth_write_s16(synth, 1024, block.data(), 0, 2, block.data(), 1, 2);
      }
      playing = ResidentKb() - before;
    }
    delete_fluid_player(player);
  }
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  if (playing < 0) return 1;
  std::printf("fluid-rest %ld %ld\n", ResidentKb() - before, playing);
  return 0;
}
