// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A song played by the synthesiser the game ships with (FluidSynth, linked here), with
// no soundfont and no sound device: its player runs on the samples written, so a song
// of minutes is played through in milliseconds. What the game's song check is
// compared with.

#include <fluidsynth.h>

#include <cstdint>
#include <string>
#include <vector>

namespace song_test {

// The lowest rate the synthesiser takes: the player's clock moves in blocks of 64
// samples, 8 ms here.
inline constexpr int kRate = 8000;
inline constexpr int kFrames = 512;
// After a song's last event the player stays busy this long, for notes still ringing.
inline constexpr double kGraceSeconds = 2.0;

struct Played {
  bool loaded = false;      // the player read the song (its clock started)
  int events = 0;           // handed to the synthesiser
  double lastEvent = 0;     // when the last of them came, in seconds
  bool done = false;        // the player was done before the limit
  std::int64_t frames = 0;  // written so far
};

inline fluid_synth_t* Synth() {
  static fluid_synth_t* synth = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.polyphony", 16);
    return new_fluid_synth(settings);
  }();
  return synth;
}

inline int Ticked(void* played, int /*tick*/) {
  static_cast<Played*>(played)->loaded = true;
  return FLUID_OK;
}

inline int Event(void* data, fluid_midi_event_t* event) {
  auto& played = *static_cast<Played*>(data);
  ++played.events;
  played.lastEvent = static_cast<double>(played.frames) / kRate;
  return fluid_synth_handle_midi_event(Synth(), event);
}

// Plays `song` until the player is done or `limit` seconds have been written.
inline Played Play(const std::string& song, double limit) {
  Played played;
  fluid_synth_t* synth = Synth();
  fluid_player_t* player = new_fluid_player(synth);
  if (player == nullptr) return played;
  fluid_player_set_tick_callback(player, &Ticked, &played);
  fluid_player_set_playback_callback(player, &Event, &played);
  fluid_player_add_mem(player, song.data(), song.size());
  fluid_player_play(player);
  std::vector<std::int16_t> out(static_cast<std::size_t>(kFrames) * 2);
  while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
         static_cast<double>(played.frames) / kRate <= limit) {
    fluid_synth_write_s16(synth, kFrames, out.data(), 0, 2, out.data(), 1, 2);
    played.frames += kFrames;
  }
  played.done = fluid_player_get_status(player) != FLUID_PLAYER_PLAYING;
  fluid_player_stop(player);
  delete_fluid_player(player);
  fluid_synth_system_reset(synth);
  return played;
}

}  // namespace song_test
