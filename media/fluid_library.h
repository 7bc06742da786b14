// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// FluidSynth, loaded when the victory music is first needed, like SDL (sdl_library.h).
// The header gives the types; the functions are reached through these pointers.

#include <fluidsynth.h>

#include <string>

namespace media::fluid {

#define KOLTSEGRAD_FLUID_FUNCTIONS(X) \
  X(new_fluid_settings)               \
  X(delete_fluid_settings)            \
  X(fluid_settings_setint)            \
  X(fluid_settings_setnum)            \
  X(new_fluid_synth)                  \
  X(delete_fluid_synth)               \
  X(fluid_synth_sfload)               \
  X(fluid_synth_set_gain)             \
  X(fluid_synth_system_reset)         \
  X(fluid_synth_write_s16)            \
  X(new_fluid_player)                 \
  X(delete_fluid_player)              \
  X(fluid_player_add_mem)             \
  X(fluid_player_play)                \
  X(fluid_player_stop)                \
  X(fluid_player_get_status)          \
  X(fluid_set_log_function)           \
  X(new_fluid_defsfloader)            \
  X(fluid_sfloader_set_callbacks)     \
  X(fluid_synth_add_sfloader)

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not an expression
#define KOLTSEGRAD_DECLARE_POINTER(name) inline decltype(&::name) name = nullptr;
KOLTSEGRAD_FLUID_FUNCTIONS(KOLTSEGRAD_DECLARE_POINTER)
#undef KOLTSEGRAD_DECLARE_POINTER

// Loads the library and sets every pointer, once; later calls return the first
// result. On failure `error` names what is missing and every pointer stays null.
bool Load(std::string& error);

}  // namespace media::fluid
