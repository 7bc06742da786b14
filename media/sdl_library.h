// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// SDL and SDL_mixer, loaded when the sound is first needed rather than with the
// program: together with FluidSynth and the codecs behind them they are half of the
// libraries the game uses, and loading them at start would hold up the splash.
// The headers give the types; the functions are reached through these pointers.

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace media::sdl {

#define KOLTSEGRAD_SDL_FUNCTIONS(X) \
  X(SDL_InitSubSystem)              \
  X(SDL_QuitSubSystem)              \
  X(SDL_GetError)                   \
  X(SDL_SetHint)                    \
  X(SDL_RWFromConstMem)             \
  X(SDL_RWFromFile)                 \
  X(SDL_CreateThread)               \
  X(SDL_DetachThread)               \
  X(SDL_GetAudioDeviceStatus)

#define KOLTSEGRAD_MIXER_FUNCTIONS(X) \
  X(Mix_OpenAudioDevice)              \
  X(Mix_CloseAudio)                   \
  X(Mix_Quit)                         \
  X(Mix_AllocateChannels)             \
  X(Mix_ReserveChannels)              \
  X(Mix_LoadWAV_RW)                   \
  X(Mix_FreeChunk)                    \
  X(Mix_PlayChannelTimed)             \
  X(Mix_HaltChannel)                  \
  X(Mix_ChannelFinished)              \
  X(Mix_Playing)                      \
  X(Mix_GetChunk)                     \
  X(Mix_HookMusic)                    \
  KOLTSEGRAD_MIXER_MUSIC_FUNCTIONS(X)

// The mixer's own music stream: only the system's MIDI synthesiser plays through it
// (music_native.cpp).
#if defined(KOLTSEGRAD_NATIVE_MIDI)
#define KOLTSEGRAD_MIXER_MUSIC_FUNCTIONS(X) \
  X(Mix_LoadMUSType_RW)                     \
  X(Mix_FreeMusic)                          \
  X(Mix_PlayMusic)                          \
  X(Mix_HaltMusic)                          \
  X(Mix_HookMusicFinished)                  \
  X(Mix_PlayingMusic)
#else
#define KOLTSEGRAD_MIXER_MUSIC_FUNCTIONS(X)
#endif

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not an expression
#define KOLTSEGRAD_DECLARE_POINTER(name) inline decltype(&::name) name = nullptr;
KOLTSEGRAD_SDL_FUNCTIONS(KOLTSEGRAD_DECLARE_POINTER)
KOLTSEGRAD_MIXER_FUNCTIONS(KOLTSEGRAD_DECLARE_POINTER)
#undef KOLTSEGRAD_DECLARE_POINTER

// Loads both libraries and sets every pointer, once; later calls return the first
// result. On failure `error` names what is missing and every pointer stays null.
bool Load(std::string& error);

}  // namespace media::sdl
