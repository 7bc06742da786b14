// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Helpers for the sound tests: scratch files, the mixer's own clock, and reading
// what the disk audio driver wrote.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace media_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "koltsegrad-media-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) {
      fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
      fs::remove_all(path_, ec);
    }
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit sine tone at 44100 Hz.
inline void WriteTone(const std::string& path, double seconds, double freq = 440.0) {
  const int rate = 44100;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::string wav = "RIFF";
  PutLe(wav, 36 + frames * 2, 4);
  wav += "WAVEfmt ";
  for (auto [value, bytes] :
       {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {44100u, 4}, {88200u, 4}, {2u, 2}, {16u, 2}}) {
    PutLe(wav, value, bytes);
  }
  wav += "data";
  PutLe(wav, frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double v = 0.5 * std::sin(2.0 * std::numbers::pi * freq * i / rate);
    PutLe(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)), 2);
  }
  WriteBytes(path, wav);
}

// A one-track MIDI file: one wood-block note at the start, then nothing until
// `lengthMs` (a controller event keeps the song running that long).
inline void WriteOneNoteSong(const std::string& path, int lengthMs) {
  // 480 ticks a quarter at 120 bpm: 960 ticks a second.
  auto vlq = [](std::uint32_t v) {
    std::string out(1, static_cast<char>(v & 0x7F));
    while ((v >>= 7) != 0) out.insert(out.begin(), static_cast<char>((v & 0x7F) | 0x80));
    return out;
  };
  const auto tail = static_cast<std::uint32_t>(lengthMs * 96 / 100 - 96);
  std::string track;
  track += vlq(0) + "\xC0\x73";      // wood block
  track += vlq(0) + "\x90\x48\x7F";  // C5, loud
  track += vlq(96) + "\x80\x48" + std::string(1, '\0');
  track += vlq(tail) + "\xB0\x07\x64";
  track += vlq(0) + "\xFF\x2F" + std::string(1, '\0');
  std::string midi = "MThd";
  midi += std::string("\0\0\0\x06\0\0\0\x01\x01\xE0", 10);
  midi += "MTrk";
  const auto size = static_cast<std::uint32_t>(track.size());
  for (int shift : {24, 16, 8, 0}) midi.push_back(static_cast<char>((size >> shift) & 0xFF));
  WriteBytes(path, midi + track);
}

// A standard MIDI file with every note of the other channels played at velocity 0
// (a note-off): only `channel` sounds, timing and everything else unchanged. Also
// lists the channels that play notes in `used`, when given.
inline std::string SoloChannel(std::string midi, int channel, std::vector<int>* used = nullptr) {
  auto u = [&midi](std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<std::uint8_t>(midi.at(at + i));
    return v;
  };
  auto vlq = [&midi](std::size_t& p) {
    std::uint32_t v = 0;
    do v = (v << 7) | (static_cast<std::uint8_t>(midi.at(p)) & 0x7Fu);
    while (static_cast<std::uint8_t>(midi.at(p++)) & 0x80u);
    return v;
  };
  for (std::size_t at = 8 + u(4, 4); at + 8 <= midi.size(); at += 8 + u(at + 4, 4)) {
    if (midi.compare(at, 4, "MTrk") != 0) continue;
    const std::size_t end = at + 8 + u(at + 4, 4);
    std::uint8_t running = 0;
    for (std::size_t p = at + 8; p < end;) {
      vlq(p);
      std::uint8_t status = running;
      if (static_cast<std::uint8_t>(midi.at(p)) & 0x80u)
        status = static_cast<std::uint8_t>(midi.at(p++));
      if (status < 0xF0) running = status;
      if (status == 0xFF) {
        ++p;
        p += vlq(p);
      } else if (status == 0xF0 || status == 0xF7) {
        p += vlq(p);
      } else {
        const int kind = status >> 4;
        const int ch = status & 0x0F;
        if (kind == 0x9 && midi.at(p + 1) != 0) {
          if (used != nullptr && std::find(used->begin(), used->end(), ch) == used->end()) {
            used->push_back(ch);
          }
          if (ch != channel) midi[p + 1] = 0;
        }
        p += (kind == 0xC || kind == 0xD) ? 1 : 2;
      }
    }
  }
  return midi;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Polls `done` every 2 ms; false on timeout.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Counts the frames the mixer has produced: time as the sound itself sees it, not
// disturbed by a busy machine.
class MixerClock {
 public:
  MixerClock() {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    rate_ = rate;
    frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    Mix_SetPostMix(&MixerClock::Count, this);
  }
  ~MixerClock() { Mix_SetPostMix(nullptr, nullptr); }
  MixerClock(const MixerClock&) = delete;
  MixerClock& operator=(const MixerClock&) = delete;

  double Ms() const { return 1000.0 * static_cast<double>(frames_.load()) / rate_; }
  bool WaitMs(double ms) const {
    const double until = Ms() + ms;
    return WaitUntil([&] { return Ms() >= until; }, std::chrono::milliseconds(5000 + 3 * int(ms)));
  }

 private:
  static void SDLCALL Count(void* self, Uint8*, int len) {
    auto* clock = static_cast<MixerClock*>(self);
    if (clock->frameBytes_ > 0)
      clock->frames_ += static_cast<std::uint64_t>(len / clock->frameBytes_);
  }
  std::atomic<std::uint64_t> frames_{0};
  int rate_ = 44100;
  int frameBytes_ = 0;
};

// What the disk driver wrote: 16-bit frames, channels interleaved.
struct Capture {
  std::vector<std::int16_t> samples;
  int channels = 2;
  int rate = 44100;
};

inline Capture ReadCapture(const std::string& path, int channels, int rate) {
  const std::string bytes = ReadBytes(path);
  Capture capture;
  capture.channels = channels;
  capture.rate = rate;
  capture.samples.resize(bytes.size() / 2);
  for (std::size_t i = 0; i < capture.samples.size(); ++i) {
    const auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
    const auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
    capture.samples[i] = static_cast<std::int16_t>(lo | (hi << 8));
  }
  return capture;
}

// RMS level of consecutive 10 ms windows, all channels together.
inline std::vector<double> WindowLevels(const Capture& c) {
  const std::size_t window = static_cast<std::size_t>(c.rate / 100) * c.channels;
  std::vector<double> levels;
  for (std::size_t start = 0; start + window <= c.samples.size(); start += window) {
    double sum = 0.0;
    for (std::size_t i = start; i < start + window; ++i) sum += double(c.samples[i]) * c.samples[i];
    levels.push_back(std::sqrt(sum / double(window)));
  }
  return levels;
}

// Energy of the whole capture in decibels (relative to one unit squared per sample).
inline double EnergyDb(const Capture& c) {
  double sum = 1.0;
  for (std::int16_t s : c.samples) sum += double(s) * s;
  return 10.0 * std::log10(sum);
}

inline double LoudestWindow(const Capture& c) {
  double loudest = 0.0;
  for (double level : WindowLevels(c)) loudest = std::max(loudest, level);
  return loudest;
}

inline int Peak(const Capture& c) {
  int peak = 0;
  for (std::int16_t s : c.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Windows louder than `threshold`, in ms: how long the sound was heard.
inline int AudibleMs(const Capture& c, double threshold) {
  int count = 0;
  for (double level : WindowLevels(c)) count += level > threshold ? 10 : 0;
  return count;
}

// How many times a sound starts out of quiet: rises above `loud` after at least
// 50 ms below `quiet` (a rise may pass through a window in between).
inline int Onsets(const Capture& c, double loud, double quiet) {
  int onsets = 0;
  int quietRun = 5;
  bool armed = true;
  for (double level : WindowLevels(c)) {
    quietRun = level < quiet ? quietRun + 1 : 0;
    if (quietRun >= 5) armed = true;
    if (armed && level > loud) {
      ++onsets;
      armed = false;
    }
  }
  return onsets;
}

// Share of the audible sound's energy below `cutoff` Hz (first channel, through a
// gentle two-pole low-pass): high for a low buzz, near zero for a high ding.
inline double LowShare(const Capture& c, double threshold, double cutoff) {
  const std::vector<double> levels = WindowLevels(c);
  const std::size_t window = static_cast<std::size_t>(c.rate / 100);
  const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / c.rate);
  double y1 = 0.0;
  double y2 = 0.0;
  double low = 0.0;
  double all = 0.0;
  for (std::size_t f = 0; f < levels.size() * window; ++f) {
    const double x = c.samples[f * static_cast<std::size_t>(c.channels)];
    y1 += a * (x - y1);
    y2 += a * (y1 - y2);
    if (levels[f / window] <= threshold) continue;
    low += y2 * y2;
    all += x * x;
  }
  return all > 0.0 ? low / all : 0.0;
}

// Runs `body` with stderr captured; returns what it printed.
inline std::string Stderr(const std::function<void()>& body) {
  testing::internal::CaptureStderr();
  body();
  return testing::internal::GetCapturedStderr();
}

inline int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace media_test
