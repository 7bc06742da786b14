// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Players on SDL's dummy driver: no sound comes out, but the mixer runs in real time.

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/audio.h"
#include "media/audio_internal.h"
#include "media/media_player.h"
#include "tests/media/media_test_support.h"

namespace {

using namespace std::chrono_literals;
using media::MediaPlayer;
using media_test::Lines;
using media_test::MixerClock;
using media_test::ScratchDir;
using media_test::Stderr;
using media_test::WaitUntil;

// The paths exactly as the game passes them.
const std::vector<std::string> kGameSounds = {"Snd\\MOVE.WAV", "Snd\\q2.wav", "Snd\\q1.wav",
                                              "Snd\\music.mid"};

class OnDummyDevice : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(media::OpenAudio());
  }
  void TearDown() override { media::CloseAudio(); }
  ScratchDir dir_;
};

TEST_F(OnDummyDevice, GameSoundsOpenPlayAndClose) {
  for (const std::string& path : kGameSounds) {
    SCOPED_TRACE(path);
    MediaPlayer player(path);
    EXPECT_FALSE(player.IsOpen());
    ASSERT_TRUE(player.Open());
    EXPECT_TRUE(player.IsOpen());
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    player.Close();
    EXPECT_FALSE(player.IsOpen());
    EXPECT_FALSE(player.IsPlaying());
    player.Play();  // closed: nothing
    EXPECT_FALSE(player.IsPlaying());
  }
}

TEST_F(OnDummyDevice, ReopeningStopsWhatPlays) {
  for (const std::string& path : kGameSounds) {
    SCOPED_TRACE(path);
    MediaPlayer player(path);
    ASSERT_TRUE(player.Open());
    player.Play();
    ASSERT_TRUE(player.IsPlaying());
    ASSERT_TRUE(player.Open());
    EXPECT_TRUE(player.IsOpen());
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
  }
}

// A file of `size` bytes that takes no room on the disk.
void MakeSparse(const std::string& path, std::int64_t size) {
  media_test::WriteBytes(path, "MThd");
  ASSERT_EQ(truncate(path.c_str(), size), 0);
}

TEST_F(OnDummyDevice, OpenRejectsWhatCannotPlay) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;  // creates the bad file, if any
  };
  const std::vector<Case> cases = {
      {"absent.wav", [](const std::string&) {}},
      {"absent.mid", [](const std::string&) {}},
      {"empty.wav", [](const std::string& p) { media_test::WriteBytes(p, ""); }},
      {"empty.mid", [](const std::string& p) { media_test::WriteBytes(p, ""); }},
      {"tiny.wav", [](const std::string& p) { media_test::WriteBytes(p, "RIF"); }},
      {"text.wav", [](const std::string& p) { media_test::WriteBytes(p, "just some words\n"); }},
      {"text.mid", [](const std::string& p) { media_test::WriteBytes(p, "just some words\n"); }},
      {"cut.wav",
       [](const std::string& p) {
         media_test::WriteBytes(p, std::string("RIFF\x24\x10\0\0WAVEfmt ", 16));
       }},
      {"cut.mid",
       [](const std::string& p) { media_test::WriteBytes(p, std::string("MThd\0\0\0\x06", 8)); }},
      {"trackless.mid",
       [](const std::string& p) {
         media_test::WriteBytes(p, std::string("MThd\0\0\0\x06\0\x01\0\x01\x01\xE0", 14));
       }},
      {"cut-track.mid",
       [](const std::string& p) {
         media_test::WriteBytes(
             p, std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk\0\0\x01\0\0\x90", 24));
       }},
      {"folder.wav", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"folder.mid", [](const std::string& p) { std::filesystem::create_directory(p); }},
      // Reading any of these would wait for a writer or never end.
      {"fifo.wav", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
      {"fifo.mid", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
      {"zero.mid", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"random.wav",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/urandom", p); }},
      // Larger than any sound: refused from the size, before anything is read.
      {"over-bound.wav", [](const std::string& p) { MakeSparse(p, (std::int64_t{64} << 20) + 1); }},
      {"huge.mid", [](const std::string& p) { MakeSparse(p, std::int64_t{30} << 30); }},
      {"huge.wav", [](const std::string& p) { MakeSparse(p, std::int64_t{2} << 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(c.name);
    c.make(path);
    MediaPlayer player(path);
    bool opened = true;
    const std::string err = Stderr([&] { opened = player.Open(); });
    EXPECT_FALSE(opened);
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(c.name), std::string::npos) << err;
    EXPECT_FALSE(player.IsOpen());
    EXPECT_EQ(Stderr([&] { player.Play(); }), "");
    EXPECT_FALSE(player.IsPlaying());
    player.Close();
  }
}

TEST_F(OnDummyDevice, OpenRejectsAnUnreadableFile) {
  const std::string path = dir_.File("locked.wav");
  media_test::WriteTone(path, 0.2);
  chmod(path.c_str(), 0);
  if (access(path.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights to read anything";
  MediaPlayer player(path);
  bool opened = true;
  const std::string err = Stderr([&] { opened = player.Open(); });
  EXPECT_FALSE(opened);
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("locked.wav"), std::string::npos) << err;
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(OnDummyDevice, AFailedReopenLeavesNothingPlaying) {
  const std::string path = dir_.File("tone.wav");
  media_test::WriteTone(path, 1.0);
  MediaPlayer player(path);
  ASSERT_TRUE(player.Open());
  player.Play();
  ASSERT_TRUE(player.IsPlaying());
  std::filesystem::remove(path);
  EXPECT_EQ(Lines(Stderr([&] { EXPECT_FALSE(player.Open()); })), 1);
  EXPECT_FALSE(player.IsOpen());
  EXPECT_FALSE(player.IsPlaying());
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(OnDummyDevice, PlayWhilePlayingLetsTheSoundGoOn) {
  const std::string path = dir_.File("second.wav");
  media_test::WriteTone(path, 1.0);
  MediaPlayer player(path);
  ASSERT_TRUE(player.Open());
  MixerClock clock;
  const double start = clock.Ms();
  player.Play();
  ASSERT_TRUE(clock.WaitMs(400));
  ASSERT_TRUE(player.IsPlaying());
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  ASSERT_TRUE(WaitUntil([&] { return !player.IsPlaying(); }, 5s));
  // Untouched, the second ends after 1000 ms of sound; restarted, after 1400.
  const double heard = clock.Ms() - start;
  EXPECT_GT(heard, 950);
  EXPECT_LT(heard, 1200);
}

TEST_F(OnDummyDevice, PlayAfterTheEndStartsAgain) {
  const std::string path = dir_.File("short.wav");
  media_test::WriteTone(path, 0.3);
  MediaPlayer player(path);
  ASSERT_TRUE(player.Open());
  MixerClock clock;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    const double start = clock.Ms();
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_TRUE(WaitUntil([&] { return !player.IsPlaying(); }, 5s));
    EXPECT_GT(clock.Ms() - start, 250);  // the whole sound again, from its beginning
  }
}

TEST_F(OnDummyDevice, MusicPlayWhilePlayingGoesOn) {
  MediaPlayer music("Snd\\music.mid");
  ASSERT_TRUE(music.Open());
  MixerClock clock;
  music.Play();
  ASSERT_TRUE(clock.WaitMs(300));
  ASSERT_TRUE(music.IsPlaying());
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  ASSERT_TRUE(clock.WaitMs(300));
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(OnDummyDevice, CuesOfDifferentPlayersSoundTogether) {
  std::vector<std::unique_ptr<MediaPlayer>> players;
  for (const std::string& path : kGameSounds) {
    players.push_back(std::make_unique<MediaPlayer>(path));
    ASSERT_TRUE(players.back()->Open()) << path;
  }
  for (auto& p : players) p->Play();
  for (auto& p : players) EXPECT_TRUE(p->IsPlaying()) << p->Path();
  // Closing one leaves the others sounding.
  players[1]->Close();
  EXPECT_TRUE(players[0]->IsPlaying());
  EXPECT_TRUE(players[2]->IsPlaying());
  EXPECT_TRUE(players[3]->IsPlaying());
}

TEST_F(OnDummyDevice, ManyPlayersEachGetAChannel) {
  const std::string path = dir_.File("long.wav");
  media_test::WriteTone(path, 2.0);
  std::vector<std::unique_ptr<MediaPlayer>> players;
  for (int i = 0; i < 40; ++i) {
    players.push_back(std::make_unique<MediaPlayer>(path));
    ASSERT_TRUE(players.back()->Open()) << i;
    players.back()->Play();
  }
  for (std::size_t i = 0; i < players.size(); ++i) EXPECT_TRUE(players[i]->IsPlaying()) << i;
}

TEST_F(OnDummyDevice, BeepsLeaveCuesAlone) {
  MediaPlayer cue("Snd\\q2.wav");
  ASSERT_TRUE(cue.Open());
  cue.Play();
  media::RefusalBeep();
  media::SoundOnBeep();
  EXPECT_TRUE(cue.IsPlaying());
}

TEST_F(OnDummyDevice, MusicNeedsASoundFont) {
  setenv("SDL_SOUNDFONTS", dir_.File("nowhere.sf2").c_str(), 1);
  MediaPlayer music("Snd\\music.mid");
  bool opened = true;
  const std::string err = Stderr([&] { opened = music.Open(); });
  unsetenv("SDL_SOUNDFONTS");
  EXPECT_FALSE(opened);
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("music.mid"), std::string::npos) << err;
  EXPECT_NE(err.find("nowhere.sf2"), std::string::npos) << err;
  music.Play();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(music.Open());  // the installed soundfont again
}

// Without SDL_SOUNDFONTS the soundfonts of the distribution's packages are looked for:
// timgm6mb-soundfont's first, then the default General MIDI soundfont of
// sf2-soundfont-gm or sf3-soundfont-gm; those present are tried in that order.
TEST_F(OnDummyDevice, InstalledSoundFontsAreLookedForInOrder) {
  unsetenv("SDL_SOUNDFONTS");
  const std::vector<std::string> candidates = media::internal::SoundFontCandidates();
  EXPECT_EQ(candidates, (std::vector<std::string>{"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                  "/usr/share/sounds/sf2/default-GM.sf2",
                                                  "/usr/share/sounds/sf3/default-GM.sf3"}));
  std::vector<std::string> present;
  for (const std::string& font : candidates) {
    if (std::filesystem::is_regular_file(font)) present.push_back(font);
  }
  EXPECT_EQ(media::internal::FindSoundFonts(), present);
  // SDL_SOUNDFONTS comes first and alone: a file it names is the only one tried.
  const std::string own = dir_.File("own.sf2");
  media_test::WriteBytes(own, "RIFF");
  setenv("SDL_SOUNDFONTS", own.c_str(), 1);
  EXPECT_EQ(media::internal::FindSoundFonts(), std::vector<std::string>{own});
  unsetenv("SDL_SOUNDFONTS");
}

// SDL_SOUNDFONTS may list several files: each is tried in turn, and only when none
// loads is there one line, the game's own.
TEST_F(OnDummyDevice, EverySoundFontOfTheListIsTried) {
  const std::vector<std::string> installed = media::internal::FindSoundFonts();
  ASSERT_FALSE(installed.empty());
  const std::string junk = dir_.File("junk.sf2");
  media_test::WriteBytes(junk, std::string("RIFF\x04\0\0\0sfbk not a soundfont at all", 35));
  const std::string folder = dir_.File("folder.sf2");
  std::filesystem::create_directory(folder);
  struct Case {
    std::string list;
    bool plays;
  };
  const Case cases[] = {
      {junk + ";" + installed.front(), true},
      {dir_.File("absent.sf2") + ";" + folder + ";" + installed.front(), true},
      {junk + ";" + junk, false},
      {junk + ";" + folder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    setenv("SDL_SOUNDFONTS", c.list.c_str(), 1);
    MediaPlayer music("Snd\\music.mid");
    bool opened = !c.plays;
    const std::string err = Stderr([&] {
      opened = music.Open();
      music.Play();
    });
    unsetenv("SDL_SOUNDFONTS");
    EXPECT_EQ(opened, c.plays);
    EXPECT_EQ(music.IsPlaying(), c.plays);
    if (c.plays) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_EQ(Lines(err), 1) << err;
      EXPECT_EQ(err.rfind("media: ", 0), 0U) << err;
      EXPECT_NE(err.find("junk.sf2"), std::string::npos) << err;
    }
  }
}

TEST_F(OnDummyDevice, CloseAudioClosesEveryPlayer) {
  MediaPlayer cue("Snd\\MOVE.WAV");
  MediaPlayer music("Snd\\music.mid");
  ASSERT_TRUE(cue.Open());
  ASSERT_TRUE(music.Open());
  cue.Play();
  music.Play();
  media::CloseAudio();
  EXPECT_FALSE(media::AudioAvailable());
  for (MediaPlayer* p : {&cue, &music}) {
    EXPECT_FALSE(p->IsOpen());
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
  }
  media::RefusalBeep();
  // Opening a player again brings the device back.
  EXPECT_TRUE(cue.Open());
  EXPECT_TRUE(media::AudioAvailable());
}

}  // namespace
