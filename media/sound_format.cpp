// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/sound_format.h"

#include <algorithm>
#include <cstdint>

#include "media/song_reader.h"

namespace media::internal {
namespace {

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// WAV encodings the mixer decodes, with the bits a sample takes in the file.
bool KnownEncoding(std::uint32_t tag, std::uint32_t bits) {
  switch (tag) {
    case 0x0001:  // PCM
      return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case 0x0003:  // IEEE float
      return bits == 32;
    case 0x0006:  // A-law
    case 0x0007:  // mu-law
      return bits == 8;
    case 0x0002:  // Microsoft ADPCM
    case 0x0011:  // IMA ADPCM
      return bits == 4;
    default:
      return false;
  }
}

struct Chunk {
  std::size_t at = 0;  // where its bytes begin
  std::size_t size = 0;
  bool found = false;
};

void PutLittleEndian(std::string& out, std::size_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendChunk(std::string& out, const char* id, const std::string& from, const Chunk& chunk) {
  out += id;
  PutLittleEndian(out, chunk.size);
  out.append(from, chunk.at, chunk.size);
  if ((chunk.size & 1) != 0) out.push_back('\0');
}

}  // namespace

std::string CheckCue(std::string& wav) {
  if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0) {
    return "not a WAV file";
  }
  Chunk format;
  Chunk data;
  for (std::size_t at = 12; at + 8 <= wav.size() && !data.found;) {
    const std::size_t size = LittleEndian(wav, at + 4, 4);
    const std::size_t there = wav.size() - at - 8;
    // A chunk cut short keeps what is there, as the mixer does.
    if (wav.compare(at, 4, "fmt ") == 0 && !format.found) {
      format = {at + 8, std::min(size, there), true};
    } else if (wav.compare(at, 4, "data") == 0) {
      data = {at + 8, std::min(size, there), true};
    }
    if (size > there) break;
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format.found || format.size < 16) return "WAV file without its format";
  if (!data.found || data.size == 0) return "WAV file without sound";
  std::uint32_t tag = LittleEndian(wav, format.at, 2);
  const std::uint32_t channels = LittleEndian(wav, format.at + 2, 2);
  const std::uint32_t rate = LittleEndian(wav, format.at + 4, 4);
  const std::uint32_t bits = LittleEndian(wav, format.at + 14, 2);
  if (tag == 0xFFFE && format.size >= 26) tag = LittleEndian(wav, format.at + 24, 2);
  if (!KnownEncoding(tag, bits)) return "not a WAV encoding the game plays";
  if (channels == 0 || channels > kMaxCueChannels) return "a cue is mono or stereo";
  if (rate < kMinCueRate || rate > kMaxCueRate) return "sample rate outside 8 to 96 kHz";
  // Frames the data holds at most (block headers of ADPCM only make it fewer).
  const std::uint64_t frames = std::uint64_t{data.size} * 8 / (std::uint64_t{bits} * channels);
  if (frames > std::uint64_t{kMaxCueSeconds} * rate) {
    return "lasts more than " + std::to_string(kMaxCueSeconds) + " s, too long for a cue";
  }
  // What the mixer reads: the header, the format and the samples, nothing else kept.
  std::string kept = "RIFF";
  PutLittleEndian(kept,
                  4 + (8 + format.size + (format.size & 1)) + (8 + data.size + (data.size & 1)));
  kept += "WAVE";
  AppendChunk(kept, "fmt ", wav, format);
  AppendChunk(kept, "data", wav, data);
  wav = std::move(kept);
  return {};
}

std::string CheckSong(const std::string& midi) {
  const SongReading song = ReadSong(midi);
  if (song.fault != SongFault::kNone) return song.reason;
  if (song.seconds > kMaxSongSeconds) {
    return "song lasts more than " + std::to_string(kMaxSongSeconds / 60) +
           " minutes, too long for the victory music";
  }
  return {};
}

}  // namespace media::internal
