// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// What a cue and the victory music must hold: every damaged or hostile file is
// refused from its bytes, before a decoder or the synthesiser sees it, and every
// usable one is accepted.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "media/song_reader.h"
#include "media/sound_format.h"
#include "tests/media/media_test_support.h"
#include "tests/support/song_on_synthesiser.h"

namespace {

using media_test::PutLe;
using media_test::ReadBytes;

// A WAV file: `tag` encoding, `channels`, `rate`, `bits`, `dataBytes` of samples.
std::string Wav(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
                std::size_t dataBytes) {
  std::string fmt;
  PutLe(fmt, tag, 2);
  PutLe(fmt, channels, 2);
  PutLe(fmt, rate, 4);
  PutLe(fmt, rate * channels * bits / 8, 4);
  PutLe(fmt, channels * bits / 8, 2);
  PutLe(fmt, bits, 2);
  std::string wav = "RIFF";
  PutLe(wav, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + dataBytes), 4);
  wav += "WAVEfmt ";
  PutLe(wav, static_cast<std::uint32_t>(fmt.size()), 4);
  wav += fmt + "data";
  PutLe(wav, static_cast<std::uint32_t>(dataBytes), 4);
  return wav + std::string(dataBytes, '\x80');
}

// The length is cut to whole frames: 5 seconds of 16-bit stereo at 44100 Hz are 220500 frames, or
// 882000 bytes.
std::string Pcm(std::uint32_t channels, std::uint32_t rate, std::uint32_t bits, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  return Wav(1, channels, rate, bits, frames * channels * bits / 8);
}

// Builds the number from its last byte backwards: 480 leaves 0x60, then 3 goes in front with the
// top bit set, giving 0x83 0x60. Zero still yields one byte, which events at the same tick need.
std::string Vlq(std::uint32_t v) {
  std::string out(1, static_cast<char>(v & 0x7F));
  while ((v >>= 7) != 0) out.insert(out.begin(), static_cast<char>((v & 0x7F) | 0x80));
  return out;
}

// MIDI stores its fixed-width numbers highest byte first, the reverse of the WAV fields above.
std::string Be(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

// A MIDI file whose header declares `declared` tracks and holds `tracks`.
std::string Song(const std::vector<std::string>& tracks, std::uint32_t declared = 0,
                 std::uint32_t format = 1, std::uint32_t division = 480) {
  std::string midi = "MThd" + Be(6, 4) + Be(format, 2) +
                     Be(declared != 0 ? declared : static_cast<std::uint32_t>(tracks.size()), 2) +
                     Be(division, 2);
  for (const std::string& track : tracks) {
    midi += "MTrk" + Be(static_cast<std::uint32_t>(track.size()), 4) + track;
  }
  return midi;
}

// The explicit length keeps the closing zero byte, at which a plain literal would end. The same
// holds for the other strings with a \x00 in them.
const std::string kEnd = Vlq(0) + std::string("\xFF\x2F\x00", 3);
// One note of `ticks` (960 a second at the default tempo).
std::string Note(std::uint32_t ticks) {
  return Vlq(0) + "\x90\x3C\x64" + Vlq(ticks) + std::string("\x80\x3C\x00", 3) + kEnd;
}

// `bytes` is a function so that files are read and songs are built when a test runs, not while the
// table is being set up.
struct Case {
  const char* name;
  std::function<std::string()> bytes;
  bool usable;
};

// googletest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Each format has its own fixture type, because a table belongs to one fixture and runs through
// all of that fixture's TEST_P bodies.
class CueFormat : public testing::TestWithParam<Case> {};
class SongFormat : public testing::TestWithParam<Case> {};

// An empty reason means accepted. `wav` is not const, since the size and header checks look at the
// bytes as CheckCue leaves them: never longer than before, and still starting as a WAV file.
TEST_P(CueFormat, RefusedBeforeDecodingOrAccepted) {
  std::string wav = GetParam().bytes();
  const std::size_t before = wav.size();
  // The clock starts after the input is built, so the half second limits the check alone.
  const auto start = std::chrono::steady_clock::now();
  const std::string reason = media::internal::CheckCue(wav);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(reason.empty(), GetParam().usable) << reason;
  if (reason.empty()) {
    EXPECT_LE(wav.size(), before);
    EXPECT_EQ(wav.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(wav.compare(8, 8, "WAVEfmt "), 0);
  } else {
    // A reason has to fit on one line.
    EXPECT_EQ(reason.find('\n'), std::string::npos);
  }
}

// The length cases sit on both sides of a limit: exactly 5 seconds passes, 5.5 does not. OneHertz
// is only 2000 bytes of samples yet would last 2000 seconds, so file size alone cannot decide.
// NoDataChunk keeps the first 36 bytes, which end just before the data chunk. The last argument
// turns the case names into test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CueFormat,
    testing::Values(Case{"ShippedMoveCue", [] { return ReadBytes("Snd/MOVE.WAV"); }, true},
                    Case{"ShippedLiftCue", [] { return ReadBytes("Snd/q2.wav"); }, true},
                    Case{"MonoEightBit", [] { return Pcm(1, 8000, 8, 0.5); }, true},
                    Case{"StereoFloatAt96k", [] { return Wav(3, 2, 96000, 32, 96000 * 8); }, true},
                    Case{"ImaAdpcm", [] { return Wav(0x11, 1, 22050, 4, 4096); }, true},
                    Case{"FiveSecondsExactly", [] { return Pcm(2, 44100, 16, 5.0); }, true},
                    Case{"MetadataDropped",
                         [] {
                           // The RIFF length stays as Pcm wrote it, so the added chunk lies beyond
                           // the declared end.
                           std::string wav = Pcm(1, 22050, 16, 0.1);
                           return wav + "LIST" + std::string("\x10\0\0\0", 4) +
                                  std::string(16, 'x');
                         },
                         true},
                    Case{"MidiSavedAsCue", [] { return Song({Note(480)}); }, false},
                    Case{"ShippedMusicOverCue", [] { return ReadBytes("Snd/music.mid"); }, false},
                    Case{"OneHertz", [] { return Wav(1, 1, 1, 8, 2000); }, false},
                    Case{"LongAtEightKilohertz", [] { return Pcm(1, 8000, 8, 5.5); }, false},
                    Case{"SixSecondsStereo", [] { return Pcm(2, 44100, 16, 6.0); }, false},
                    Case{"SixChannels", [] { return Pcm(6, 44100, 16, 0.1); }, false},
                    Case{"AboveNinetySixKilohertz", [] { return Pcm(1, 192000, 16, 0.1); }, false},
                    Case{"SixtyFourBitFloat", [] { return Wav(3, 1, 44100, 64, 800); }, false},
                    Case{"Mp3InWav", [] { return Wav(0x55, 1, 44100, 0, 800); }, false},
                    Case{"NoDataChunk", [] { return Pcm(1, 8000, 8, 0.1).substr(0, 36); }, false},
                    Case{"NoFormatChunk",
                         [] { return std::string("RIFF\x04\0\0\0WAVEdata\0\0\0\0", 20); }, false},
                    Case{"TextFile", [] { return std::string("this is not a sound\n"); }, false},
                    Case{"OggHeader", [] { return std::string("OggS") + std::string(60, '\0'); },
                         false}),
    [](const auto& info) { return std::string(info.param.name); });

// A header whose length claims 6 + 256 bytes, which the synthesiser reads as 6: its
// tracks follow at byte 14, where `real` stands; a reading that skipped the claimed
// length would measure `decoy` instead.
std::string HeaderClaiming262(const std::string& real, const std::string& decoy) {
  std::string midi = Song({real});
  midi[6] = '\x01';
  midi.resize(8 + 262, '\0');  // the claimed header ends where the decoy begins
  return midi + "MTrk" + Be(static_cast<std::uint32_t>(decoy.size()), 4) + decoy;
}

// After a meta event the synthesiser's running status is the meta event's own: the
// data bytes `00 3C 02 00 3C` are one more meta event (type 3C, two bytes) there, and
// `delta` then comes as an event time. At one tick a quarter and the slowest tempo a
// tick lasts 16.8 s.
std::string RunningStatusAfterMeta(std::uint8_t delta) {
  return Song({Vlq(0) + "\xFF\x51\x03" + Be(0xFFFFFF, 3) + Vlq(0) + "\x90\x3C\x64" + Vlq(0) +
               "\xFF\x06\x01m" + std::string("\x00\x3C\x02\x00\x3C", 5) + static_cast<char>(delta) +
               std::string("\x2F\x00", 2)},
              0, 1, 1);
}

// Songs the synthesiser would never end reading, or would time wrongly, are not played
// by it here.
bool SynthesiserReads(media::internal::SongFault fault) {
  using media::internal::SongFault;
  return fault != SongFault::kForeignChunk && fault != SongFault::kTooManyTicks &&
         fault != SongFault::kStatusAfterSystem;  // read one way by 2.3, refused by 2.4
}

TEST_P(SongFormat, RefusedBeforePlayingOrAccepted) {
  const std::string midi = GetParam().bytes();
  const auto start = std::chrono::steady_clock::now();
  const std::string reason = media::internal::CheckSong(midi);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(reason.empty(), GetParam().usable) << reason;
  EXPECT_EQ(reason.find('\n'), std::string::npos);

  // The synthesiser itself agrees: it plays what is accepted for as long as measured,
  // plays a song refused for its length longer than allowed, and nothing of the rest.
  using media::internal::SongFault;
  const media::internal::SongReading reading = media::internal::ReadSong(midi);
  if (!SynthesiserReads(reading.fault)) return;
  constexpr double kSlack = 0.15;
  const double allowed = media::internal::kMaxSongSeconds;
  const song_test::Played played = song_test::Play(
      midi, std::min(reading.seconds, allowed + 1) + song_test::kGraceSeconds + kSlack);
  const double end = static_cast<double>(played.frames) / song_test::kRate;
  if (reading.fault == SongFault::kNoTicks) {
    EXPECT_FALSE(played.done) << "the synthesiser's clock stands still";
  } else if (reading.fault != SongFault::kNone) {
    EXPECT_EQ(played.events, 0);
  } else if (reason.empty()) {
    EXPECT_TRUE(played.loaded);
    EXPECT_TRUE(played.done);
    EXPECT_NEAR(end - song_test::kGraceSeconds, reading.seconds, kSlack);
  } else {
    EXPECT_GT(std::max(played.lastEvent, end - song_test::kGraceSeconds), allowed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SongFormat,
    testing::Values(
        Case{"ShippedMusic", [] { return ReadBytes("Snd/music.mid"); }, true},
        Case{"OneNote", [] { return Song({Note(480)}, 0, 0); }, true},
        Case{"RunningStatus",
             [] {
               return Song({Vlq(0) + "\x90\x3C\x64" + Vlq(10) + "\x3E\x64" + Vlq(480) +
                            std::string("\x3C\x00", 2) + Vlq(0) + std::string("\x3E\x00", 2) +
                            kEnd});
             },
             true},
        Case{"FiveMinutesAtSlowTempo",
             [] {
               // A quarter a second: 299 quarters of 480 ticks.
               const std::string tempo = Vlq(0) + "\xFF\x51\x03" + Be(1000000, 3);
               return Song({tempo + Note(480 * 299)});
             },
             true},
        Case{"GarbageTrack",
             [] {
               std::string garbage;
               for (int i = 0; i < 64; ++i)
                 garbage.push_back(static_cast<char>((i * 97 + 13) | 0x80));
               return Song({garbage});
             },
             false},
        Case{"DataWithoutEvent", [] { return Song({Vlq(0) + "\x3C\x64" + kEnd}); }, false},
        Case{"DeclaresManyMoreTracks", [] { return Song({Note(480)}, 65535); }, false},
        Case{"DeclaresOneMoreTrack", [] { return Song({Note(480)}, 2); }, false},
        // Formatters of different versions lay this one out differently.
        // clang-format off
        Case{"FormatZeroWithTwoTracks", [] { return Song({Note(1), Note(1)}, 0, 0); }, true},
        // clang-format on
        Case{"MetaEventClaimingMegabytes",
             [] { return Song({Vlq(0) + "\xFF\x01" + Vlq(250'000'000) + "text" + kEnd}); }, false},
        Case{"SystemEventPastItsTrack",
             [] { return Song({Vlq(0) + "\xF0" + Vlq(1000) + "\x7E" + kEnd}); }, false},
        Case{"NoteHeldForYears",
             [] {
               // Slowest tempo and the longest times a file can hold: some 142 years.
               std::string track =
                   Vlq(0) + "\xFF\x51\x03" + Be(0xFFFFFF, 3) + Vlq(0) + "\x90\x3C\x64";
               for (int i = 0; i < 200; ++i) track += Vlq(0x0FFFFFFF) + "\xB0\x07\x64";
               return Song({track + Vlq(0) + std::string("\x80\x3C\x00", 3) + kEnd});
             },
             false},
        Case{"SixMinutes", [] { return Song({Note(960 * 360)}); }, false},
        Case{"EventTimeTooLong", [] { return Song({"\x81\x81\x81\x81\x01\x90\x3C\x64" + kEnd}); },
             false},
        Case{"NoteCutShort", [] { return Song({Vlq(0) + "\x90\x3C"}); }, false},
        Case{"ZeroDivision",
             [] {
               std::string midi = Song({Note(480)});
               midi[12] = midi[13] = '\0';
               return midi;
             },
             false},
        Case{"WaveSavedAsMusic", [] { return ReadBytes("Snd/q1.wav"); }, false},
        Case{"HangingChunkBeforeTrack",
             [] {
               // An empty chunk, then four bytes the synthesiser takes as a skip of -4.
               const std::string midi = Song({Note(480)});
               return midi.substr(0, 14) + "JUNK" + Be(0, 4) + Be(0xFFFFFFFC, 4) + midi.substr(14);
             },
             false},
        Case{"ChunkBeforeTrack",
             [] {
               const std::string midi = Song({Note(480)});
               return midi.substr(0, 14) + "JUNK" + Be(2, 4) + "xx" + midi.substr(14);
             },
             false},
        Case{"HeaderClaimsMoreThanSix",
             [] { return HeaderClaiming262(Note(960 * 360), Note(960 * 20)); }, false},
        Case{"HeaderClaimsMoreThanSixShortSong",
             [] { return HeaderClaiming262(Note(960 * 2), Note(960 * 400)); }, true},
        Case{"RunningStatusAfterMeta", [] { return RunningStatusAfterMeta(40); }, false},
        Case{"RunningStatusAfterMetaShort", [] { return RunningStatusAfterMeta(1); }, false},
        Case{"RunningStatusAfterSystemEvent",
             [] {
               // The system event's status runs on: "02 7E F7" is one more of them.
               return Song({Vlq(0) + "\xF0\x02\x7E\xF7" + Vlq(480) + "\x02\x7E\xF7" + Note(960)});
             },
             false},
        Case{"EventRunsPastItsTrack",
             [] {
               std::string midi = Song({Note(960)});
               midi[21] = static_cast<char>(midi[21] - 2);  // the end of track lies beyond
               return midi;
             },
             true},
        Case{"SmpteTiming",
             [] {
               std::string midi = Song({Note(480)});
               midi[12] = '\xE7';  // 25 frames a second
               midi[13] = '\x28';
               return midi;
             },
             false},
        Case{"MostTracks", [] { return Song(std::vector<std::string>(127, Note(480))); }, true},
        Case{"OneTrackTooMany", [] { return Song(std::vector<std::string>(128, Note(480))); },
             false},
        Case{"EscapeEvent",
             [] { return Song({Vlq(0) + std::string("\xF7\x01\x00", 3) + Note(480)}); }, false},
        Case{"EndOfTrackWithLength",
             [] {
               return Song(
                   {Vlq(0) + "\x90\x3C\x64" + Vlq(480) + std::string("\xFF\x2F\x01\x00", 4)});
             },
             false},
        Case{"RiffWrapped",
             [] {
               const std::string midi = Song({Note(480)});
               std::string riff = "RIFF";
               PutLe(riff, static_cast<std::uint32_t>(12 + midi.size()), 4);
               riff += "RMIDdata";
               PutLe(riff, static_cast<std::uint32_t>(midi.size()), 4);
               return riff + midi;
             },
             false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
