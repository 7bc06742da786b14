// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// A quiet game gives the device back: RestIfQuiet closes it, the next sound opens it
// again, and everything loaded before still plays.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/audio.h"
#include "media/media_player.h"
#include "tests/media/media_test_support.h"

namespace {

using namespace std::chrono_literals;
using media::MediaPlayer;
using media_test::ScratchDir;
using media_test::WaitUntil;

// Whether the mixer is open now (SDL's mixing thread running).
bool MixerOpen() {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  return Mix_QuerySpec(&rate, &format, &channels) != 0;
}

class RestingDevice : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(media::OpenAudio());
  }
  void TearDown() override { media::CloseAudio(); }

  // Lets `player` finish, then rests the device at once.
  static void FinishAndRest(MediaPlayer& player) {
    ASSERT_TRUE(WaitUntil([&] { return !player.IsPlaying(); }, 5s));
    media::RestIfQuiet(0ms);
    ASSERT_FALSE(MixerOpen());
    EXPECT_TRUE(media::AudioAvailable()) << "a resting device is still there to play on";
  }
  ScratchDir dir_;
};

TEST_F(RestingDevice, CuesAndBeepsSoundAgainAfterARest) {
  MediaPlayer cue("Snd\\MOVE.WAV");
  ASSERT_TRUE(cue.Open());
  cue.Play();
  FinishAndRest(cue);
  EXPECT_FALSE(cue.IsPlaying());

  cue.Play();
  EXPECT_TRUE(MixerOpen());
  EXPECT_TRUE(cue.IsPlaying());
  EXPECT_TRUE(WaitUntil([&] { return !cue.IsPlaying(); }, 5s)) << "the mixer does not run";

  media::RestIfQuiet(0ms);
  ASSERT_FALSE(MixerOpen());
  media::RefusalBeep();
  EXPECT_TRUE(media::RefusalBeepSounding());
}

TEST_F(RestingDevice, MusicPlaysAgainAfterARestOpenedAgainOrNot) {
  const std::string song = dir_.File("short.mid");
  media_test::WriteOneNoteSong(song, 300);
  MediaPlayer music(song);
  ASSERT_TRUE(music.Open());
  music.Play();
  ASSERT_TRUE(music.IsPlaying());
  FinishAndRest(music);

  music.Play();  // the song was let go during the rest: loaded again
  EXPECT_TRUE(music.IsPlaying());
  FinishAndRest(music);

  ASSERT_TRUE(music.Open());  // as the victory window does each time
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
}

// Between wins nothing of the music stays in memory: the rest after it frees the
// synthesiser and its soundfont, and the next win makes them again.
TEST_F(RestingDevice, TheSynthesiserIsFreedAfterTheMusicAndMadeAgainForTheNextWin) {
  const std::string song = dir_.File("short.mid");
  media_test::WriteOneNoteSong(song, 300);
  MediaPlayer music(song);
  for (int win = 1; win <= 3; ++win) {
    SCOPED_TRACE("win " + std::to_string(win));
    ASSERT_TRUE(music.Open());  // as the victory window does each time
    EXPECT_TRUE(media::MusicSynthesiserLoaded());
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    media::RestIfQuiet(0ms);
    EXPECT_TRUE(media::MusicSynthesiserLoaded()) << "freed while the music plays";
    FinishAndRest(music);
    EXPECT_FALSE(media::MusicSynthesiserLoaded());
  }
}

// Quitting while the music plays stops it and loads nothing again, whatever closes
// the players afterwards; at program end the device itself is left to the process.
TEST_F(RestingDevice, QuittingDuringTheMusicLoadsNothing) {
  for (const bool programEnd : {false, true}) {
    SCOPED_TRACE(programEnd ? "EndAudio" : "CloseAudio");
    ASSERT_TRUE(media::OpenAudio());
    MediaPlayer music("Snd\\music.mid");
    MediaPlayer cue("Snd\\MOVE.WAV");
    ASSERT_TRUE(music.Open());
    ASSERT_TRUE(cue.Open());
    music.Play();
    cue.Play();
    ASSERT_TRUE(music.IsPlaying());
    programEnd ? media::EndAudio() : media::CloseAudio();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(cue.IsPlaying());
    EXPECT_FALSE(media::AudioAvailable());
    EXPECT_EQ(MixerOpen(), programEnd);
    music.Close();  // the windows go after the sound
    cue.Close();
    EXPECT_EQ(MixerOpen(), programEnd);
    if (programEnd) {
      EXPECT_FALSE(music.Open()) << "nothing opens after the end";
      EXPECT_FALSE(music.IsPlaying());
    } else {
      EXPECT_FALSE(media::MusicSynthesiserLoaded());
    }
    media::CloseAudio();
  }
}

TEST_F(RestingDevice, NoRestWhileSomethingSoundsOrWithinTheQuietSpell) {
  const std::string tone = dir_.File("long.wav");
  media_test::WriteTone(tone, 1.5);
  MediaPlayer cue(tone);
  ASSERT_TRUE(cue.Open());
  cue.Play();
  media::RestIfQuiet(0ms);
  EXPECT_TRUE(MixerOpen());
  EXPECT_TRUE(cue.IsPlaying());

  ASSERT_TRUE(WaitUntil([&] { return !cue.IsPlaying(); }, 5s));
  media::RestIfQuiet();  // the default spell (seconds) has not passed since the cue
  EXPECT_TRUE(MixerOpen());
}

// The device keeps no clock: it says when the rest is due, and after how long to ask
// again while something still sounds; once rested, nothing is left to wait for.
std::vector<std::chrono::milliseconds> scheduled;

TEST_F(RestingDevice, SaysWhenTheRestIsDueAndWhenToAskAgain) {
  scheduled.clear();
  media::SetRestScheduler([](std::chrono::milliseconds delay) { scheduled.push_back(delay); });
  const std::string tone = dir_.File("long.wav");
  media_test::WriteTone(tone, 1.0);
  MediaPlayer cue(tone);
  ASSERT_TRUE(cue.Open());
  scheduled.clear();
  cue.Play();
  ASSERT_FALSE(scheduled.empty()) << "a sound asked for schedules the rest";
  EXPECT_EQ(scheduled.back(), media::kQuietSpell);

  const auto spellLeft = media::RestIfQuiet();
  EXPECT_GT(spellLeft, 0ms);
  EXPECT_LE(spellLeft, media::kQuietSpell);
  EXPECT_TRUE(MixerOpen());
  const auto sounding = media::RestIfQuiet(0ms);
  EXPECT_GT(sounding, 0ms) << "still sounding: ask again";
  EXPECT_TRUE(MixerOpen());

  ASSERT_TRUE(WaitUntil([&] { return !cue.IsPlaying(); }, 5s));
  EXPECT_EQ(media::RestIfQuiet(0ms), 0ms);
  EXPECT_FALSE(MixerOpen());
  EXPECT_EQ(media::RestIfQuiet(0ms), 0ms) << "a resting device waits for nothing";
  media::SetRestScheduler(nullptr);
}

// A sound outlasting the spell: its end is told (on SDL's thread), and the rest follows
// without being looked for in between; an end within the spell is not told.
std::atomic<int> toldNow{0};

void CountTellsOfNow(std::chrono::milliseconds delay) {
  if (delay == 0ms) ++toldNow;
}

TEST_F(RestingDevice, TheEndOfWhatOutlastsTheSpellIsTold) {
  const std::string tone = dir_.File("long.wav");
  media_test::WriteTone(tone, 0.5);
  const std::string song = dir_.File("short.mid");
  media_test::WriteOneNoteSong(song, 300);
  MediaPlayer cue(tone);
  MediaPlayer music(song);
  ASSERT_TRUE(cue.Open());
  ASSERT_TRUE(music.Open());
  media::SetRestScheduler(&CountTellsOfNow);
  for (MediaPlayer* player : {&cue, &music}) {
    SCOPED_TRACE(player == &cue ? "cue" : "music");
    toldNow = 0;
    player->Play();
    ASSERT_TRUE(WaitUntil([&] { return !player->IsPlaying(); }, 5s));
    EXPECT_EQ(toldNow.load(), 0) << "an end within the spell is no news";

    player->Play();
    ASSERT_GT(media::RestIfQuiet(0ms), 0ms);
    EXPECT_TRUE(WaitUntil([] { return toldNow.load() > 0; }, 5s)) << "the end is told";
    EXPECT_EQ(media::RestIfQuiet(0ms), 0ms);
    EXPECT_FALSE(MixerOpen());
  }
  media::SetRestScheduler(nullptr);
}

// A synthesiser made ahead is taken by the next opening of the song; one let go is
// freed at the next rest, and one still wanted outlives rests.
TEST_F(RestingDevice, MusicPreparedAheadIsTakenOrFreedAtTheRest) {
  const std::string song = dir_.File("short.mid");
  media_test::WriteOneNoteSong(song, 300);
  MediaPlayer music(song);
  music.PrepareAhead();
  ASSERT_TRUE(media::MusicPreparedAhead());
  EXPECT_FALSE(media::MusicSynthesiserLoaded());
  ASSERT_TRUE(music.Open());
  EXPECT_FALSE(media::MusicPreparedAhead()) << "taken by the opening";
  EXPECT_TRUE(media::MusicSynthesiserLoaded());
  music.Play();
  FinishAndRest(music);
  EXPECT_FALSE(media::MusicSynthesiserLoaded());

  music.PrepareAhead();
  ASSERT_TRUE(media::MusicPreparedAhead());
  media::RestIfQuiet(0ms);
  EXPECT_TRUE(media::MusicPreparedAhead()) << "wanted: kept through the rest";
  media::ForgetMusicAhead();
  ASSERT_TRUE(WaitUntil(
      [] {
        media::RestIfQuiet(0ms);
        return !media::MusicPreparedAhead();
      },
      10s))
      << "let go: freed at a rest once built";
}

TEST_F(RestingDevice, PlayersOpenedDuringARestLoadAndPlay) {
  media::RestIfQuiet(0ms);
  ASSERT_FALSE(MixerOpen());
  MediaPlayer cue("Snd\\q1.wav");
  ASSERT_TRUE(cue.Open());
  EXPECT_TRUE(MixerOpen());
  cue.Play();
  EXPECT_TRUE(cue.IsPlaying());
}

}  // namespace
