#include "media/sound_format.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "media/sound_file.h"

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

// One MIDI track's events, checked byte by byte as FluidSynth will read them. Tempo
// changes go into `tempo` (tick to microseconds a quarter); returns the reason for
// refusing the track, or empty, with its length in ticks.
std::string CheckTrack(const std::string& midi, std::size_t at, std::size_t end,
                       std::map<std::uint64_t, std::uint32_t>& tempo, std::uint64_t& ticks) {
  auto quantity = [&](std::uint32_t& value) {  // a variable-length number, at most 4 bytes
    value = 0;
    for (int i = 0; i < 4 && at < end; ++i) {
      const auto byte = static_cast<std::uint8_t>(midi[at++]);
      value = (value << 7) | (byte & 0x7Fu);
      if ((byte & 0x80u) == 0) return true;
    }
    return false;
  };
  std::uint8_t running = 0;
  ticks = 0;
  while (at < end) {
    std::uint32_t delta = 0;
    if (!quantity(delta) || at >= end) return "damaged MIDI track (bad event time)";
    ticks += delta;
    std::uint8_t status = static_cast<std::uint8_t>(midi[at]);
    if ((status & 0x80u) != 0) {
      ++at;
    } else if (running != 0) {
      status = running;
    } else {
      return "damaged MIDI track (data without an event)";
    }
    std::uint32_t length = 0;
    if (status == 0xFF) {
      if (at >= end) return "damaged MIDI track (cut short)";
      const auto type = static_cast<std::uint8_t>(midi[at++]);
      if (!quantity(length) || length > end - at) return "damaged MIDI track (bad meta event)";
      if (type == 0x51 && length == 3) tempo[ticks] = BigEndian(midi, at, 3);
      at += length;
      if (type == 0x2F) return {};  // end of track: FluidSynth reads no further
    } else if (status == 0xF0 || status == 0xF7) {
      if (!quantity(length) || length > end - at) return "damaged MIDI track (bad system event)";
      at += length;
    } else if (status > 0xF0) {
      return "damaged MIDI track (not a file event)";
    } else {
      running = status;
      const std::size_t data = (status >> 4) == 0xC || (status >> 4) == 0xD ? 1 : 2;
      if (data > end - at) return "damaged MIDI track (cut short)";
      for (std::size_t i = 0; i < data; ++i) {
        if ((static_cast<std::uint8_t>(midi[at + i]) & 0x80u) != 0) {
          return "damaged MIDI track (bad note data)";
        }
      }
      at += data;
    }
  }
  return {};
}

// The song's length in seconds, from its longest track and the tempo changes of all.
double SongSeconds(std::uint32_t division, std::uint64_t ticks,
                   std::map<std::uint64_t, std::uint32_t> tempo) {
  if ((division & 0x8000u) != 0) {  // SMPTE time: frames a second times ticks a frame
    const int fps = -static_cast<std::int8_t>(division >> 8);
    return static_cast<double>(ticks) / (fps * static_cast<int>(division & 0xFFu));
  }
  tempo.emplace(0, 500000);  // 120 beats a minute until the song says otherwise
  double seconds = 0.0;
  for (auto it = tempo.begin(); it != tempo.end() && it->first < ticks; ++it) {
    const auto next = std::next(it);
    const std::uint64_t until = next == tempo.end() ? ticks : std::min(next->first, ticks);
    seconds += static_cast<double>(until - it->first) * it->second / 1e6 / division;
  }
  return seconds;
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
  std::size_t at = 0;
  if (midi.compare(0, 4, "RIFF") == 0 && midi.size() >= 12 && midi.compare(8, 4, "RMID") == 0) {
    at = midi.find("MThd", 12);  // RIFF-wrapped: the standard file sits in its data chunk
    if (at == std::string::npos) return "RIFF MIDI file without MIDI data";
  }
  if (midi.compare(at, 4, "MThd") != 0) return "not a MIDI file";
  if (midi.size() < at + 14) return "MIDI file is cut short";
  const std::uint32_t header = BigEndian(midi, at + 4, 4);
  const std::uint32_t format = BigEndian(midi, at + 8, 2);
  const std::uint32_t declared = BigEndian(midi, at + 10, 2);
  const std::uint32_t division = BigEndian(midi, at + 12, 2);
  const bool smpte_ok = (division & 0x8000u) == 0 ||
                        ((-static_cast<std::int8_t>(division >> 8)) > 0 && (division & 0xFFu) != 0);
  if (header < 6 || format > 2 || declared == 0 || (division & 0x7FFFu) == 0 || !smpte_ok) {
    return "bad MIDI header";
  }
  if (declared > kMaxSongTracks || (format == 0 && declared != 1)) return "bad MIDI header";
  std::map<std::uint64_t, std::uint32_t> tempo;
  std::uint64_t longest = 0;
  std::uint32_t tracks = 0;
  if (header > midi.size() - at - 8) return "MIDI file is cut short";
  for (at += 8 + std::size_t{header}; at + 8 <= midi.size();) {
    const std::size_t length = BigEndian(midi, at + 4, 4);
    if (length > midi.size() - at - 8) return "MIDI file is cut short";
    if (midi.compare(at, 4, "MTrk") == 0) {
      if (++tracks > declared) break;  // FluidSynth reads only the tracks declared
      std::uint64_t ticks = 0;
      if (std::string reason = CheckTrack(midi, at + 8, at + 8 + length, tempo, ticks);
          !reason.empty()) {
        return reason;
      }
      longest = std::max(longest, ticks);
    }
    at += 8 + length;
  }
  if (tracks == 0) return "MIDI file has no tracks";
  if (tracks < declared) return "MIDI file is cut short (fewer tracks than its header says)";
  if (SongSeconds(division, longest, std::move(tempo)) > kMaxSongSeconds) {
    return "song lasts more than " + std::to_string(kMaxSongSeconds / 60) +
           " minutes, too long for the victory music";
  }
  return {};
}

}  // namespace media::internal
