// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The two message beeps, synthesised when the device opens so that no file is needed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "media/audio_internal.h"

namespace media::internal {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Linear fade in and out; without them the tone starts and stops with a click.
double Edges(double t, double length, double fadeIn, double fadeOut) {
  double gain = 1.0;
  if (t < fadeIn) gain = t / fadeIn;
  if (t > length - fadeOut) gain = std::min(gain, (length - t) / fadeOut);
  return std::max(gain, 0.0);
}

std::vector<std::int16_t> ToPcm(const std::vector<double>& wave, double peak) {
  double max = 0.0;
  for (double v : wave) max = std::max(max, std::abs(v));
  const double scale = max > 0.0 ? peak * 32767.0 / max : 0.0;
  std::vector<std::int16_t> pcm(wave.size());
  std::transform(wave.begin(), wave.end(), pcm.begin(),
                 [scale](double v) { return static_cast<std::int16_t>(std::lround(v * scale)); });
  return pcm;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// Sum of the first `count` harmonics of phase `x`, the h-th weighted by weights[h-1].
// Built by the recurrence sin((h+1)x) = 2cos(x)sin(hx) - sin((h-1)x): two library
// calls a sample instead of one per harmonic, which keeps OpenAudio quick.
double Harmonics(double x, const std::vector<double>& weights) {
  const double c2 = 2.0 * std::cos(x);
  double previous = 0.0;
  double current = std::sin(x);
  double sum = 0.0;
  for (double weight : weights) {
    sum += weight * current;
    const double next = c2 * current - previous;
    previous = current;
    current = next;
  }
  return sum;
}

std::vector<std::int16_t> RefusalTone(int rate) {
  // "Denied": a low buzz sagging in pitch, doubled a semitone up so the two beat
  // roughly against each other.
  const double length = 0.15;
  const auto n = static_cast<std::size_t>(length * rate);
  std::vector<double> weights;
  double most = 0.0;
  for (int h = 1; h <= 12; ++h) {
    weights.push_back(1.0 / std::pow(h, 1.3));
    most += 1.8 * weights.back();
  }
  std::vector<double> wave(n);
  double low = 0.0;
  double high = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double f = 175.0 * (1.0 - 0.06 * t / length);
    low = std::fmod(low + kTwoPi * f / rate, kTwoPi);
    high = std::fmod(high + kTwoPi * f * 1.06 / rate, kTwoPi);
    const double v = Harmonics(low, weights) + 0.8 * Harmonics(high, weights);
    // Mild saturation only: driven hard the buzz turns into clicks where the two align.
    wave[i] = std::tanh(1.5 * v / most) * Edges(t, length, 0.005, 0.04);
  }
  return ToPcm(wave, 0.45);
}

std::vector<std::int16_t> SoundOnTone(int rate) {
  // A small bell: E6 with a quieter octave and twelfth, struck and dying away.
  const double length = 0.12;
  const auto n = static_cast<std::size_t>(length * rate);
  std::vector<double> wave(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double f = 1318.5;
    const double v = std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2.0 * f * t) +
                     0.12 * std::sin(kTwoPi * 3.0 * f * t) * std::exp(-t / 0.015);
    wave[i] = v * std::exp(-t / 0.04) * Edges(t, length, 0.002, 0.015);
  }
  return ToPcm(wave, 0.4);
}

std::vector<std::uint8_t> WavFile(const std::vector<std::int16_t>& samples, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  auto tag = [&out](const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
  };
  tag("RIFF");
  PutLe(out, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<std::uint32_t>(rate), 4);
  PutLe(out, static_cast<std::uint32_t>(rate) * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  tag("data");
  PutLe(out, dataBytes, 4);
  for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace media::internal
