// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/sdl_library.h"

#include "media/dynamic_library.h"

namespace media::sdl {
namespace {

// Undoes a partial bind: pointers are set one by one, so a name missing late in the lists would
// leave the earlier ones set.
void Clear() {
#define KOLTSEGRAD_CLEAR(name) name = nullptr;
  KOLTSEGRAD_SDL_FUNCTIONS(KOLTSEGRAD_CLEAR);
  KOLTSEGRAD_MIXER_FUNCTIONS(KOLTSEGRAD_CLEAR);
#undef KOLTSEGRAD_CLEAR
}

dynamic::Loaded BindAll() {
  dynamic::Loaded result;
  // Both libraries are opened before the first bind, so these early returns have no pointers to
  // clear.
  void* const sdl = dynamic::Open(KOLTSEGRAD_SDL_LIBRARY, result.error);
  if (sdl == nullptr) return result;
  void* const mixer = dynamic::Open(KOLTSEGRAD_MIXER_LIBRARY, result.error);
  if (mixer == nullptr) return result;
  bool ok = true;
// After one failure the && skips the remaining Bind calls, so result.error keeps the first missing
// name, not the last.
#define KOLTSEGRAD_BIND_SDL(name) ok = ok && dynamic::Bind(sdl, #name, name, result.error);
#define KOLTSEGRAD_BIND_MIXER(name) ok = ok && dynamic::Bind(mixer, #name, name, result.error);
  KOLTSEGRAD_SDL_FUNCTIONS(KOLTSEGRAD_BIND_SDL)
  KOLTSEGRAD_MIXER_FUNCTIONS(KOLTSEGRAD_BIND_MIXER)
#undef KOLTSEGRAD_BIND_SDL
#undef KOLTSEGRAD_BIND_MIXER
  if (!ok) Clear();
  result.ok = ok;
  return result;
}

}  // namespace

bool Load(std::string& error) {
  return dynamic::LoadOnce<BindAll>(error);
}

}  // namespace media::sdl
