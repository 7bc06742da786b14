// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The shipped files in Snd/, as tools/make_sounds.py writes them.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/media/media_test_support.h"

namespace {

// Loads each shipped cue through SDL and checks its encoding, length, loudness and quiet ends. The
// paths are relative, so the test must run from the folder that holds Snd.
TEST(SoundFiles, CuesAreShortCleanPcm) {
  struct Case {
    const char* path;
    int minMs;
    int maxMs;
  };
  const Case cases[] = {
      {"Snd/MOVE.WAV", 150, 250},
      {"Snd/q2.wav", 250, 350},
      {"Snd/q1.wav", 150, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(c.path, &wav, &buffer, &bytes), nullptr) << SDL_GetError();
    // The samples are read below as 16-bit integers straight from the buffer, which is right only
    // for this format.
    EXPECT_EQ(wav.format, AUDIO_S16LSB);
    EXPECT_TRUE(wav.freq == 22050 || wav.freq == 44100) << wav.freq;
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
    const std::size_t count = bytes / 2;
    // count covers all channels, hence the division by both: 8820 bytes of mono at 22050 Hz are
    // 4410 samples, or 200 ms.
    const int ms = static_cast<int>(1000.0 * double(count) / wav.channels / wav.freq);
    EXPECT_GE(ms, c.minMs);
    EXPECT_LE(ms, c.maxMs);
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 32767 / 4);  // normalised, not left quiet
    EXPECT_LT(peak, 32767);      // and not clipped
    // Faded in and out: no click at either end.
    EXPECT_LT(std::abs(int(samples[0])), 300);
    EXPECT_LT(std::abs(int(samples[count - 1])), 300);
    SDL_FreeWAV(buffer);
  }
}

// Reads a standard MIDI file far enough to know its format and length in seconds.
struct SongShape {
  int format = -1;
  int tracks = 0;
  double seconds = 0.0;
  bool ok = false;
};

// Without an MThd tag ok stays false. Reads go through at(), so a file cut short throws and fails
// the test instead of reading past the end.
SongShape Shape(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Big-endian number of n bytes: 01 E0 gives 480.
  auto u = [&b](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint8_t>(b.at(at + i));
    return v;
  };
  SongShape shape;
  if (b.compare(0, 4, "MThd") != 0) return shape;
  shape.format = static_cast<int>(u(8, 2));
  const std::uint32_t division = u(12, 2);
  // MIDI's default of 120 quarters a minute. The entry at tick 0 gives the sum below its start; a
  // tempo event at tick 0 replaces it.
  std::map<std::uint32_t, std::uint32_t> tempo = {{0, 500000}};  // tick -> us per quarter
  std::uint32_t lastTick = 0;
  // With the usual header length of 6 the first chunk is at byte 14. Each step skips 8 bytes of
  // tag and length plus the contents.
  for (std::size_t at = 8 + u(4, 4); at + 8 <= b.size(); at += 8 + u(at + 4, 4)) {
    if (b.compare(at, 4, "MTrk") != 0) continue;
    ++shape.tracks;
    const std::size_t end = at + 8 + u(at + 4, 4);
    std::uint32_t tick = 0;
    std::uint8_t running = 0;
    // Seven bits a byte, high bit set on all but the last: 83 60 is 3 * 128 + 96 = 480. Moves p
    // past the number.
    auto vlq = [&b](std::size_t& p) {
      std::uint32_t v = 0;
      do v = (v << 7) | (static_cast<std::uint8_t>(b.at(p)) & 0x7Fu);
      while (static_cast<std::uint8_t>(b.at(p++)) & 0x80u);
      return v;
    };
    for (std::size_t p = at + 8; p < end;) {
      tick += vlq(p);
      // A byte below 0x80 is already data, so the previous status applies and p stays put.
      std::uint8_t status = running;
      if (static_cast<std::uint8_t>(b.at(p)) & 0x80u) status = static_cast<std::uint8_t>(b.at(p++));
      if (status < 0xF0) running = status;  // meta and sysex events cancel running status
      if (status == 0xFF) {
        const auto type = static_cast<std::uint8_t>(b.at(p++));
        const std::uint32_t length = vlq(p);
        // Tempo events of all tracks share one map, as the tracks run on the same ticks.
        if (type == 0x51) tempo[tick] = u(p, 3);
        p += length;
      } else if (status == 0xF0 || status == 0xF7) {
        // The right side is evaluated first in C++17, so p is already past the length bytes when
        // the length is added.
        p += vlq(p);
      } else {
        // Program change and channel pressure carry one data byte, the other channel events two.
        const int kind = status >> 4;
        p += (kind == 0xC || kind == 0xD) ? 1 : 2;
      }
    }
    // Tracks sound together, so the longest decides the length.
    lastTick = std::max(lastTick, tick);
  }
  // Sum the stretches between tempo changes up to the last event.
  auto it = tempo.begin();
  while (it != tempo.end() && it->first < lastTick) {
    const auto next = std::next(it);
    const std::uint32_t until = next == tempo.end() ? lastTick : std::min(next->first, lastTick);
    // At 480 ticks a quarter, 960 ticks at 500000 us make 1 s; 960 more at 1000000 us add 2 s.
    shape.seconds += double(until - it->first) * it->second / 1e6 / division;
    it = next;
  }
  shape.ok = true;
  return shape;
}

TEST(SoundFiles, VictoryTuneLastsTenToTwentySeconds) {
  const SongShape shape = Shape("Snd/music.mid");
  ASSERT_TRUE(shape.ok);
  EXPECT_EQ(shape.format, 1);
  EXPECT_GT(shape.tracks, 1);
  EXPECT_GE(shape.seconds, 10.0) << shape.seconds;
  EXPECT_LE(shape.seconds, 20.0) << shape.seconds;
}

}  // namespace
