// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/song_reader.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <map>

namespace media::internal {
namespace {

constexpr int kSysex = 0xF0;
constexpr int kMeta = 0xFF;
constexpr int kEndOfTrack = 0x2F;
constexpr int kTempo = 0x51;
constexpr int kDefaultTempo = 500000;  // microseconds a quarter: 120 beats a minute

struct Failure {
  SongFault fault;
  const char* reason;
};

// The player's cursor: one stream over the whole file, a byte put back for the
// running status, and the count of bytes taken from the current track.
class Cursor {
 public:
  explicit Cursor(const std::string& bytes) : bytes_(bytes) {}

  int Get() {
    if (back_ >= 0) {
      const int c = back_;
      back_ = -1;
      return c;
    }
    if (pos_ >= bytes_.size()) return -1;
    ++trackPos_;
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  void PutBack(int c) { back_ = c; }
  // Takes `count` bytes, or fails when the file holds fewer.
  bool Take(std::uint64_t count, std::string* out = nullptr) {
    if (pos_ > bytes_.size() || count > bytes_.size() - pos_) return false;
    if (out != nullptr) *out = bytes_.substr(pos_, count);
    pos_ += count;
    trackPos_ += static_cast<std::int64_t>(count);
    return true;
  }
  // The player's variable-length number: at most four bytes.
  bool Number(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const int c = Get();
      if (c < 0) return false;
      if ((c & 0x80) == 0) {
        value += static_cast<std::uint32_t>(c);
        return true;
      }
      value = (value | static_cast<std::uint32_t>(c & 0x7F)) << 7;
    }
    return false;
  }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  // Jumps `count` bytes on; past the end is allowed, as a seek is.
  void Skip(std::int64_t count) { pos_ += static_cast<std::size_t>(count); }
  void StartTrack() { trackPos_ = 0; }
  std::int64_t TrackPos() const { return trackPos_; }

 private:
  const std::string& bytes_;
  std::size_t pos_ = 0;
  int back_ = -1;
  std::int64_t trackPos_ = 0;
};

// What reading the tracks gathers.
struct Song {
  std::map<std::uint64_t, std::uint32_t> tempo;  // tick to microseconds a quarter
  std::uint64_t lastTick = 0;                    // of the last event kept, in any track
  Programs programs{};
};

// Reads one event as the player does; `tick` is the track's time so far, `kept` the
// time of the track's last event the player keeps. Sets `end` at the end of track.
const Failure* ReadEvent(Cursor& in, int& running, std::uint64_t& tick, std::uint64_t& kept,
                         bool& end, Song& song) {
  static const Failure kTime{SongFault::kDamaged, "damaged MIDI track (bad event time)"};
  static const Failure kShort{SongFault::kCutShort, "MIDI file is cut short inside an event"};
  static const Failure kNoStatus{SongFault::kDamaged, "damaged MIDI track (data without an event)"};
  static const Failure kLength{SongFault::kDamaged, "damaged MIDI track (bad event length)"};
  static const Failure kMetaLength{SongFault::kDamaged,
                                   "damaged MIDI track (a meta event of the wrong length)"};
  static const Failure kNotFile{SongFault::kDamaged,
                                "damaged MIDI track (an event a MIDI file does not hold)"};
  static const Failure kAfterSystem{
      SongFault::kStatusAfterSystem,
      "damaged MIDI track (data without an event after a meta or system event)"};

  std::uint32_t delta = 0;
  if (!in.Number(delta)) return in.AtEnd() ? &kShort : &kTime;
  tick += delta;
  int status = in.Get();
  if (status < 0) return &kShort;
  if ((status & 0x80) == 0) {
    if (running < 0) return &kNoStatus;
    // The synthesisers disagree here: refused, whichever one is installed.
    if (running >= 0xF0) return &kAfterSystem;
    in.PutBack(status);
    status = running;
  }
  running = status;  // meta and system events included, as the player keeps it

  std::uint32_t length = 0;
  if (status == kSysex) {
    if (!in.Number(length)) return in.AtEnd() ? &kShort : &kLength;
    if (length == 0) return nullptr;  // nothing kept, its time goes to the next event
    if (!in.Take(length)) return &kShort;
    kept = tick;
    return nullptr;
  }
  if (status == kMeta) {
    const int type = in.Get();
    if (type < 0) return &kShort;
    if (!in.Number(length)) return in.AtEnd() ? &kShort : &kLength;
    std::string data;
    if (length > 0 && !in.Take(length, &data)) return &kShort;
    switch (type) {
      case kEndOfTrack:
        if (length != 0) return &kMetaLength;
        end = true;
        kept = tick;
        break;
      case kTempo:
        if (length != 3) return &kMetaLength;
        song.tempo[tick] = (static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[0])) << 16) |
                           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[1])) << 8) |
                           static_cast<std::uint8_t>(data[2]);
        kept = tick;
        break;
      case 0x01:  // text and lyrics are kept as events
      case 0x05:
        kept = tick;
        break;
      case 0x54:  // SMPTE offset, time and key signature: checked, not kept
        if (length != 5) return &kMetaLength;
        break;
      case 0x58:
        if (length != 4) return &kMetaLength;
        break;
      case 0x59:
        if (length != 2) return &kMetaLength;
        break;
      default:
        break;
    }
    return nullptr;
  }
  // A channel event; any other status (0xF1 to 0xFE) is refused after one data byte.
  const int param = in.Get();
  if (param < 0) return &kShort;
  switch (status & 0xF0) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xB0:
    case 0xE0:
      if (in.Get() < 0) return &kShort;
      break;
    case 0xC0:
      if (param < 128) song.programs[static_cast<std::size_t>(param)] = true;
      break;
    case 0xD0:
      break;
    default:
      return &kNotFile;
  }
  kept = tick;
  return nullptr;
}

// Reads the track at the cursor; the player goes through a chunk that is no track
// only by reading its next bytes as lengths, and never finds the track after it.
const Failure* ReadTrack(Cursor& in, int& running, Song& song) {
  static const Failure kShort{SongFault::kCutShort,
                              "MIDI file is cut short (fewer tracks than its header says)"};
  static const Failure kForeign{SongFault::kForeignChunk,
                                "MIDI file has a chunk other than a track where a track belongs"};
  std::string id;
  std::string length;
  if (!in.Take(4, &id)) return &kShort;
  if (id != "MTrk") return &kForeign;
  if (!in.Take(4, &length)) return &kShort;
  std::uint32_t declared = 0;
  for (const char c : length) declared = (declared << 8) | static_cast<std::uint8_t>(c);
  // A length of 2^31 or more is negative to the player: an empty track.
  const auto trackLength = static_cast<std::int64_t>(static_cast<std::int32_t>(declared));
  in.StartTrack();
  std::uint64_t tick = 0;
  std::uint64_t kept = 0;
  bool end = false;
  while (!end && in.TrackPos() < trackLength) {
    if (const Failure* failure = ReadEvent(in, running, tick, kept, end, song)) return failure;
  }
  if (in.TrackPos() < trackLength) in.Skip(trackLength - in.TrackPos());
  song.lastTick = std::max(song.lastTick, kept);
  return nullptr;
}

// When the player reaches `ticks`. Its clock counts ticks from the last tempo change
// rounded to the nearest, so it reaches each tick, a tempo change's or the last one,
// half a tick early; the next part of the song is timed from there.
double Seconds(std::uint32_t division, std::uint64_t ticks,
               std::map<std::uint64_t, std::uint32_t> tempo) {
  tempo.emplace(0, kDefaultTempo);
  const auto until = [division](std::uint64_t from, std::uint64_t to, std::uint32_t quarter) {
    const double count = to > from ? static_cast<double>(to - from) - 0.5 : 0.0;
    return count * quarter / 1e6 / division;
  };
  double seconds = 0.0;
  std::uint64_t from = 0;
  std::uint32_t quarter = kDefaultTempo;
  for (const auto& [tick, value] : tempo) {
    if (tick >= ticks) break;
    seconds += until(from, tick, quarter);
    from = tick;
    quarter = value;
  }
  return seconds + until(from, ticks, quarter);
}

SongReading Refused(SongFault fault, std::string reason) {
  SongReading reading;
  reading.fault = fault;
  reading.reason = std::move(reason);
  reading.programs.fill(true);
  return reading;
}

}  // namespace

SongReading ReadSong(const std::string& midi) {
  if (midi.compare(0, 4, "MThd") != 0) {
    if (midi.size() >= 12 && midi.compare(0, 4, "RIFF") == 0 && midi.compare(8, 4, "RMID") == 0) {
      return Refused(SongFault::kNotMidi,
                     "RIFF-wrapped MIDI file, which the synthesiser does not play");
    }
    return Refused(SongFault::kNotMidi, "not a MIDI file");
  }
  if (midi.size() < 14) return Refused(SongFault::kCutShort, "MIDI file is cut short");
  // The header as the player reads it: signed bytes, the length's low byte only.
  const auto byte = [&midi](std::size_t at) { return static_cast<std::int8_t>(midi[at]); };
  if (byte(7) != 6) return Refused(SongFault::kHeader, "bad MIDI header (its length is not 6)");
  if (byte(9) > 2) return Refused(SongFault::kHeader, "bad MIDI header (unknown format)");
  if (byte(12) < 0) {
    return Refused(SongFault::kSmpte,
                   "MIDI file with SMPTE timing, which the synthesiser "
                   "does not play");
  }
  const std::uint32_t division =
      (static_cast<std::uint32_t>(byte(12)) << 8) | static_cast<std::uint8_t>(midi[13]);
  // Without ticks a quarter the player's clock never moves: the song would never end.
  if (division == 0) return Refused(SongFault::kNoTicks, "bad MIDI header (no ticks a quarter)");
  // The player's track count: the low byte, plus the high byte shifted by 16, both
  // sign-extended.
  const auto tracks = static_cast<std::int32_t>(static_cast<std::uint32_t>(byte(11)) +
                                                (static_cast<std::uint32_t>(byte(10)) << 16));
  if (tracks <= 0) return Refused(SongFault::kNoTracks, "MIDI file has no tracks");
  if (tracks > kMaxSongTracks) {
    return Refused(SongFault::kManyTracks, "MIDI file has more than " +
                                               std::to_string(kMaxSongTracks) +
                                               " tracks, more than the synthesiser plays");
  }

  Cursor in(midi);
  in.Skip(14);
  int running = -1;  // kept from one track to the next, as the player keeps it
  Song song;
  song.programs[0] = true;
  for (int i = 0; i < tracks; ++i) {
    if (const Failure* failure = ReadTrack(in, running, song)) {
      return Refused(failure->fault, failure->reason);
    }
  }
  // The player counts ticks in an int.
  if (song.lastTick > static_cast<std::uint64_t>(INT_MAX)) {
    return Refused(SongFault::kTooManyTicks, "damaged MIDI track (too many ticks)");
  }
  SongReading reading;
  reading.seconds = Seconds(division, song.lastTick, std::move(song.tempo));
  reading.programs = song.programs;
  return reading;
}

}  // namespace media::internal
