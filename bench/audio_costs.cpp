// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// What opening the sound costs at start-up and when the victory window opens its
// music, on SDL's dummy driver unless SDL_AUDIODRIVER says otherwise. Run from the
// folder that holds Snd/. Prints
//   [ timing ] mixer <ms> + three cue players <ms> = <ms>
//   [ timing ] music: first open <ms> + play <ms>; close <ms>; open+play again <ms>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "media/audio.h"
#include "media/media_player.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Ends the program with one line when a step the figures rely on fails.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "audio_costs: %s failed\n", what);
  std::exit(1);
}

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  using media::MediaPlayer;

  const auto t0 = Clock::now();
  Require(media::OpenAudio(), "opening the audio device");
  const auto t1 = Clock::now();
  std::vector<std::unique_ptr<MediaPlayer>> cues;
  for (const char* path : {"Snd\\MOVE.WAV", "Snd\\q2.wav", "Snd\\q1.wav"}) {
    cues.push_back(std::make_unique<MediaPlayer>(path));
    Require(cues.back()->Open(), path);
  }
  const auto t2 = Clock::now();

  MediaPlayer music("Snd\\music.mid");
  Require(music.Open(), "opening the music");
  const auto t3 = Clock::now();
  music.Play();
  const auto t4 = Clock::now();
  Require(music.IsPlaying(), "playing the music");
  music.Close();  // cut short: reloaded here
  const auto t5 = Clock::now();
  Require(music.Open(), "opening the music again");
  music.Play();
  const auto t6 = Clock::now();
  Require(music.IsPlaying(), "playing the music again");

  std::printf("[ timing ] mixer %.1f ms + three cue players %.1f ms = %.1f ms\n", Ms(t1 - t0),
              Ms(t2 - t1), Ms(t2 - t0));
  std::printf(
      "[ timing ] music: first open %.1f ms + play %.1f ms; close %.1f ms; "
      "open+play again %.1f ms\n",
      Ms(t3 - t2), Ms(t4 - t3), Ms(t5 - t4), Ms(t6 - t5));
  media::CloseAudio();
  return 0;
}
