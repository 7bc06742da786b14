// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// SDL's disk driver writes the mixed output to SDL_DISKAUDIOFILE in real time; these
// tests listen to it.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "media/audio.h"
#include "media/audio_internal.h"
#include "media/media_player.h"
#include "tests/media/media_test_support.h"

namespace {

using namespace std::chrono_literals;
using media::MediaPlayer;
using media_test::AudibleMs;
using media_test::Capture;
using media_test::LoudestWindow;
using media_test::MixerClock;
using media_test::Onsets;
using media_test::Peak;
using media_test::ScratchDir;
using media_test::WaitUntil;

constexpr double kHeard = 300.0;  // about -40 dBFS: clearly not silence

class OnDiskDevice : public testing::Test {
 protected:
  void TearDown() override { media::CloseAudio(); }

  // Opens the device afresh, writing to a new file.
  void Start() {
    media::CloseAudio();
    out_ = dir_.File("out" + std::to_string(++sessions_) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    ASSERT_TRUE(media::OpenAudio());
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate_, &format, &channels_), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
  }

  // Closes the device and reads back everything it played.
  Capture Finish() {
    media::CloseAudio();
    return media_test::ReadCapture(out_, channels_, rate_);
  }

  ScratchDir dir_;
  std::string out_;
  int sessions_ = 0;
  int rate_ = 0;
  int channels_ = 0;
};

TEST_F(OnDiskDevice, GameSoundsAreHeardUnclipped) {
  struct Case {
    const char* path;
    int minMs;  // how long it is heard above kHeard
    int maxMs;
  };
  const Case cases[] = {
      {"Snd\\MOVE.WAV", 120, 260},
      {"Snd\\q2.wav", 220, 330},
      {"Snd\\q1.wav", 60, 230},
      {"Snd\\music.mid", 1500, 2100},  // of the first two seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_NO_FATAL_FAILURE(Start());
    MediaPlayer player(c.path);
    ASSERT_TRUE(player.Open());
    MixerClock clock;
    player.Play();
    ASSERT_TRUE(WaitUntil([&] { return !player.IsPlaying() || clock.Ms() > 2000; }, 10s));
    ASSERT_TRUE(clock.WaitMs(50));
    const Capture heard = Finish();
    EXPECT_GT(LoudestWindow(heard), kHeard);
    EXPECT_LT(Peak(heard), 32767);
    const int ms = AudibleMs(heard, kHeard);
    EXPECT_GE(ms, c.minMs);
    EXPECT_LE(ms, c.maxMs);
  }
}

TEST_F(OnDiskDevice, BeepsAreHeardAndDiffer) {
  struct Heard {
    double loudest;
    int ms;
    double lowShare;
  };
  auto listen = [this](void (*beep)()) {
    Start();
    MixerClock clock;
    beep();
    clock.WaitMs(400);
    const Capture c = Finish();
    return Heard{LoudestWindow(c), AudibleMs(c, kHeard), media_test::LowShare(c, kHeard, 400.0)};
  };
  const Heard refusal = listen(&media::RefusalBeep);
  const Heard ding = listen(&media::SoundOnBeep);
  for (const Heard& h : {refusal, ding}) {
    EXPECT_GT(h.loudest, kHeard);
    EXPECT_GE(h.ms, 50);
    EXPECT_LE(h.ms, 200);
  }
  // A low buzz and a high ding: far apart in pitch.
  EXPECT_GT(refusal.lowShare, 5.0 * ding.lowShare) << refusal.lowShare << " vs " << ding.lowShare;
}

TEST_F(OnDiskDevice, CloseSilencesTheOutput) {
  const std::string tone = dir_.File("tone.wav");
  media_test::WriteTone(tone, 3.0);
  for (const std::string& path : {tone, std::string("Snd\\music.mid")}) {
    SCOPED_TRACE(path);
    ASSERT_NO_FATAL_FAILURE(Start());
    MediaPlayer player(path);
    ASSERT_TRUE(player.Open());
    MixerClock clock;
    player.Play();
    ASSERT_TRUE(clock.WaitMs(500));
    player.Close();
    ASSERT_TRUE(clock.WaitMs(1000));
    const int ms = AudibleMs(Finish(), kHeard);
    EXPECT_GE(ms, 300);
    EXPECT_LE(ms, 650);
  }
}

// The gain FluidSynth's output has at full music volume under SDL_mixer's own music:
// 1.2 before SDL_mixer 2.7, which then lowered it to 1.0 against clipping. The game
// keeps 1.2, the loudness its music always had.
double MixerFluidSynthGain() {
  const SDL_version* v = Mix_Linked_Version();
  return SDL_VERSIONNUM(v->major, v->minor, v->patch) >= SDL_VERSIONNUM(2, 7, 0) ? 1.0 : 1.2;
}
// Reads what SDL's disk driver writes into a pipe until told to stop, then closes it,
// as a sound server that goes away does.
class PipeListener {
 public:
  explicit PipeListener(const std::string& fifo)
      : thread_([this, fifo] {
          const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
          if (fd < 0) return;
          std::int16_t buffer[4096];
          while (!stop_.load()) {
            pollfd in = {fd, POLLIN, 0};
            if (poll(&in, 1, 20) != 1) continue;
            const auto got = read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            for (std::size_t i = 0; i < static_cast<std::size_t>(got) / 2; ++i) {
              peak_.store(std::max(peak_.load(), std::abs(int{buffer[i]})));
            }
          }
          close(fd);
        }) {}
  ~PipeListener() { Stop(); }
  PipeListener(const PipeListener&) = delete;
  PipeListener& operator=(const PipeListener&) = delete;
  void Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  int Peak() const { return peak_.load(); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> peak_{0};
  std::thread thread_;
};

// The device's output goes away for good (a sound server that ends; here the pipe's
// reader): one line, the device is closed and opened again in the background, and once
// there is somewhere to play again the next cue is heard there.
class LostDevice : public OnDiskDevice {};

TEST_F(LostDevice, ItIsOpenedAgainAndTheNextCueIsHeard) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // SDL writes into the closed pipe
  const std::string fifo = dir_.File("server");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
  auto first = std::make_unique<PipeListener>(fifo);
  ASSERT_TRUE(media::OpenAudio());
  MediaPlayer cue("Snd\\MOVE.WAV");
  ASSERT_TRUE(cue.Open());
  cue.Play();
  EXPECT_TRUE(WaitUntil([&] { return first->Peak() > kHeard; }, 5s));
  first.reset();  // the server goes away

  std::unique_ptr<PipeListener> second;
  const std::string err = media_test::Stderr([&] {
    // Cues asked for meanwhile are silent, and do not wait.
    const auto until = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < until) {
      const auto asked = std::chrono::steady_clock::now();
      cue.Play();
      EXPECT_LT(std::chrono::steady_clock::now() - asked, 100ms);
      std::this_thread::sleep_for(200ms);
    }
    second = std::make_unique<PipeListener>(fifo);  // the server is back
    EXPECT_TRUE(WaitUntil(
        [&] {
          cue.Play();
          return cue.IsPlaying();
        },
        10s));
  });
  EXPECT_TRUE(WaitUntil([&] { return second->Peak() > kHeard; }, 5s)) << "the cue is heard";
  EXPECT_EQ(media_test::Lines(err), 1) << err;
  EXPECT_NE(err.find("audio device"), std::string::npos) << err;
  cue.Close();
  media::CloseAudio();
  second.reset();
  std::signal(SIGPIPE, previous);
}

constexpr double kSongGain = 1.2;

// The victory music whole and each of its parts on its own, as the game plays it and
// as SDL_mixer's own FluidSynth music plays it: every part is heard, as loud as it
// always was, and no voice is missing from the whole. The disk driver runs without
// pauses here, so a whole song takes a moment.
TEST_F(OnDiskDevice, TheSongAndEachPartSoundAsTheyDidThroughTheMixer) {
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  const std::string song = media_test::ReadBytes("Snd/music.mid");
  std::vector<int> parts;
  media_test::SoloChannel(song, -1, &parts);
  EXPECT_EQ(parts.size(), 8U);
  const std::vector<std::string> fonts = media::internal::FindSoundFonts();
  ASSERT_FALSE(fonts.empty());
  // Ours against theirs brought to the game's gain.
  const double gainDb = 20.0 * std::log10(kSongGain / MixerFluidSynthGain());
  std::vector<std::pair<std::string, std::string>> cases = {{"whole song", song}};
  for (int part : parts) {
    cases.emplace_back("channel " + std::to_string(part), media_test::SoloChannel(song, part));
  }
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string file = dir_.File("part.mid");
    media_test::WriteBytes(file, bytes);

    ASSERT_NO_FATAL_FAILURE(Start());
    MediaPlayer music(file);
    ASSERT_TRUE(music.Open());
    music.Play();
    ASSERT_TRUE(WaitUntil([&] { return !music.IsPlaying(); }, 60s));
    music.Close();
    const Capture ours = Finish();

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Mix_SetSoundFonts(fonts.front().c_str()), 1);
    Mix_Music* reference = Mix_LoadMUS(file.c_str());
    ASSERT_NE(reference, nullptr) << Mix_GetError();
    ASSERT_EQ(Mix_PlayMusic(reference, 0), 0);
    ASSERT_TRUE(WaitUntil([] { return Mix_PlayingMusic() == 0; }, 60s));
    Mix_FreeMusic(reference);
    const Capture theirs = Finish();

    // The drums strike one soft note: about -43 dBFS at its loudest.
    EXPECT_GT(LoudestWindow(ours), kHeard / 2);
    EXPECT_LT(Peak(ours), 32767);
    EXPECT_NEAR(media_test::EnergyDb(ours), media_test::EnergyDb(theirs) + gainDb, 0.5);
  }
  unsetenv("SDL_DISKAUDIODELAY");
}

// The music tests use a song of one wood-block note followed by silence, so that
// each start of the song shows as one onset in the output.
class MusicOnDiskDevice : public OnDiskDevice {
 protected:
  int CountOnsets(const Capture& c) { return Onsets(c, 1000.0, 150.0); }
};

TEST_F(MusicOnDiskDevice, PlayWhilePlayingDoesNotRestart) {
  const std::string song = dir_.File("song.mid");
  media_test::WriteOneNoteSong(song, 2000);
  ASSERT_NO_FATAL_FAILURE(Start());
  MediaPlayer music(song);
  ASSERT_TRUE(music.Open());
  MixerClock clock;
  music.Play();
  ASSERT_TRUE(clock.WaitMs(600));
  ASSERT_TRUE(music.IsPlaying());
  music.Play();
  ASSERT_TRUE(clock.WaitMs(600));
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(CountOnsets(Finish()), 1);
}

TEST_F(MusicOnDiskDevice, PlayAfterTheEndStartsFromTheBeginning) {
  const std::string song = dir_.File("short.mid");
  media_test::WriteOneNoteSong(song, 300);
  ASSERT_NO_FATAL_FAILURE(Start());
  MediaPlayer music(song);
  ASSERT_TRUE(music.Open());
  MixerClock clock;
  for (int round = 0; round < 2; ++round) {
    music.Play();
    ASSERT_TRUE(WaitUntil([&] { return !music.IsPlaying(); }, 15s));
  }
  music.Play();
  ASSERT_TRUE(clock.WaitMs(500));
  EXPECT_EQ(CountOnsets(Finish()), 3);
}

TEST_F(MusicOnDiskDevice, OpeningAgainStartsFromTheBeginning) {
  const std::string song = dir_.File("song.mid");
  media_test::WriteOneNoteSong(song, 3000);
  ASSERT_NO_FATAL_FAILURE(Start());
  MediaPlayer music(song);
  MixerClock clock;
  // First open; Close then Open; Open while still playing. The song starts over each time.
  const std::function<void()> beforeOpen[] = {[] {}, [&] { music.Close(); }, [] {}};
  for (const auto& before : beforeOpen) {
    before();
    ASSERT_TRUE(music.Open());
    music.Play();
    ASSERT_TRUE(clock.WaitMs(400));
  }
  EXPECT_EQ(CountOnsets(Finish()), 3);
}

// A soundfont replaced under the game by a rename, as a package upgrade does, whether
// before the music starts or while it plays (the second note selects an instrument
// whose samples are read then): the music goes on with the soundfont it was made with.
TEST_F(MusicOnDiskDevice, SoundFontRenamedOverGoesUnheard) {
  const std::vector<std::string> fonts = media::internal::FindSoundFonts();
  ASSERT_FALSE(fonts.empty());
  const std::string original = media_test::ReadBytes(fonts.front());
  ASSERT_GT(original.size(), 24U);
  // The same soundfont with 1000 bytes more of comment in its INFO list: every later
  // offset moves.
  std::string longer = original;
  longer.insert(24, "ICMT" + std::string("\xE0\x03\0\0", 4) + std::string(1000, 'x'));
  for (const std::size_t at : {std::size_t{4}, std::size_t{16}}) {
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = (size << 8) | static_cast<std::uint8_t>(longer[at + i]);
    size += 1008;
    for (int i = 0; i < 4; ++i) longer[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  }
  std::string garbage(original.size(), '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);

  // Two notes a second apart, each with an instrument of its own.
  auto vlq = [](std::uint32_t v) {
    std::string out(1, static_cast<char>(v & 0x7F));
    while ((v >>= 7) != 0) out.insert(out.begin(), static_cast<char>((v & 0x7F) | 0x80));
    return out;
  };
  std::string track = vlq(0) + "\xC0\x73" + vlq(0) + "\x90\x48\x7F" + vlq(96) + "\x80\x48" +
                      std::string(1, '\0') + vlq(864) + "\xC0\x74" + vlq(0) + "\x90\x48\x7F" +
                      vlq(96) + "\x80\x48" + std::string(1, '\0') + vlq(480) + "\xFF\x2F" +
                      std::string(1, '\0');
  std::string midi = "MThd" + std::string("\0\0\0\x06\0\0\0\x01\x01\xE0", 10) + "MTrk";
  const auto size = static_cast<std::uint32_t>(track.size());
  for (int shift : {24, 16, 8, 0}) midi.push_back(static_cast<char>((size >> shift) & 0xFF));
  const std::string song = dir_.File("two.mid");
  media_test::WriteBytes(song, midi + track);

  struct Case {
    const char* name;
    const std::string* replacement;
    int afterMs;  // after the music starts; negative: before
  };
  for (const Case& c :
       {Case{"longer, before", &longer, -1}, Case{"garbage, during", &garbage, 500}}) {
    SCOPED_TRACE(c.name);
    const std::string font = dir_.File("font.sf2");
    media_test::WriteBytes(font, original);
    setenv("SDL_SOUNDFONTS", font.c_str(), 1);
    const std::string next = dir_.File("font.sf2.new");
    media_test::WriteBytes(next, *c.replacement);
    ASSERT_NO_FATAL_FAILURE(Start());
    MediaPlayer music(song);
    ASSERT_TRUE(music.Open());
    MixerClock clock;
    if (c.afterMs < 0) {
      ASSERT_EQ(std::rename(next.c_str(), font.c_str()), 0);
    }
    music.Play();
    if (c.afterMs >= 0) {
      ASSERT_TRUE(clock.WaitMs(c.afterMs));
      ASSERT_EQ(std::rename(next.c_str(), font.c_str()), 0);
    }
    ASSERT_TRUE(WaitUntil([&] { return !music.IsPlaying(); }, 15s));
    music.Close();
    EXPECT_EQ(CountOnsets(Finish()), 2);
    unsetenv("SDL_SOUNDFONTS");
  }
}

}  // namespace
