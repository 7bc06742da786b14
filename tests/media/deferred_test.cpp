// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening deferred at start-up: players opened before the device is up are only
// checked; CompleteOpening, or the first sound that needs the device, starts opening
// it on a thread of its own, and the players are loaded once it has answered.

#include <chrono>
#include <cstdlib>
#include <string>

#include "media/audio.h"
#include "media/media_player.h"
#include "tests/media/media_test_support.h"

namespace {

using media::MediaPlayer;
using media_test::Lines;
using media_test::ScratchDir;
using media_test::Stderr;
using namespace std::chrono_literals;

// The device answers on its own thread; the next request for it takes it over.
bool DeviceAnswers() {
  return media_test::WaitUntil([] { return media::AudioAvailable(); }, 5s);
}

class DeferredOpening : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    media::DeferOpening();
  }
  void TearDown() override {
    media::CompleteOpening();
    media::CloseAudio();
  }
  ScratchDir dir_;
};

TEST_F(DeferredOpening, PlayersWaitForCompleteOpening) {
  MediaPlayer cue("Snd\\MOVE.WAV");
  MediaPlayer music("Snd\\music.mid");
  EXPECT_TRUE(media::OpenAudio());
  EXPECT_TRUE(cue.Open());
  EXPECT_TRUE(music.Open());
  EXPECT_TRUE(cue.IsOpen());
  EXPECT_FALSE(cue.IsPlaying());
  EXPECT_FALSE(media::AudioAvailable()) << "the device opened before CompleteOpening";

  media::CompleteOpening();
  ASSERT_TRUE(DeviceAnswers());
  ASSERT_TRUE(cue.IsOpen());
  ASSERT_TRUE(music.IsOpen());
  cue.Play();
  music.Play();
  EXPECT_TRUE(cue.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
}

// The game never waits for the device: the sound that starts the opening may be
// silent, a later one finds the device ready.
TEST_F(DeferredOpening, TheFirstSoundStartsTheOpeningALaterOneSounds) {
  MediaPlayer cue("Snd\\q1.wav");
  ASSERT_TRUE(cue.Open());
  cue.Play();
  ASSERT_TRUE(DeviceAnswers());
  cue.Play();
  EXPECT_TRUE(cue.IsPlaying());
}

TEST_F(DeferredOpening, ABeepStartsTheOpeningALaterOneSounds) {
  MediaPlayer cue("Snd\\q2.wav");
  ASSERT_TRUE(cue.Open());
  media::RefusalBeep();
  ASSERT_TRUE(DeviceAnswers());
  media::RefusalBeep();
  EXPECT_TRUE(media::RefusalBeepSounding());
  cue.Play();
  EXPECT_TRUE(cue.IsPlaying());
}

struct BadFile {
  const char* name;
  std::string bytes;
  bool there;
  bool reportedAtOnce;
};

// A WAV that looks usable but that only the decoder refuses: 16-bit mono framed in
// blocks of 3 bytes, well formed to the check and refused by every SDL the game runs
// on (a block alignment of 0, once refused, is now mended by SDL).
std::string WavWithAnOddAlignment() {
  std::string wav = "RIFF";
  media_test::PutLe(wav, 4 + 24 + 8 + 100, 4);
  wav += "WAVEfmt ";
  for (auto [value, bytes] :
       {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {22050u, 4}, {44100u, 4}, {3u, 2}, {16u, 2}}) {
    media_test::PutLe(wav, value, bytes);
  }
  wav += "data";
  media_test::PutLe(wav, 100, 4);
  return wav + std::string(100, '\0');
}

// A missing, empty or foreign file is found by the check at Open; one that only the
// decoder can refuse is found once the device has answered, and the player closed.
TEST_F(DeferredOpening, BadFilesAreReportedOnceAndLeaveThePlayerClosed) {
  const BadFile cases[] = {
      {"missing.wav", "", false, true},
      {"empty.wav", "", true, true},
      {"noise.wav", "this is not a wave file at all", true, true},
      {"misaligned.wav", WavWithAnOddAlignment(), true, false},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(c.name);
    if (c.there) media_test::WriteBytes(path, c.bytes);
    MediaPlayer player(path);
    bool opened = true;
    const std::string atOpen = Stderr([&] { opened = player.Open(); });
    EXPECT_EQ(opened, !c.reportedAtOnce);
    EXPECT_EQ(Lines(atOpen), c.reportedAtOnce ? 1 : 0) << atOpen;
    const std::string later = Stderr([&] {
      media::CompleteOpening();
      if (!c.reportedAtOnce) {
        EXPECT_TRUE(DeviceAnswers());
      }
    });
    EXPECT_EQ(Lines(later), c.reportedAtOnce ? 0 : 1) << later << "/" << atOpen;
    if (!c.reportedAtOnce) {
      EXPECT_NE(later.find(c.name), std::string::npos) << later;
    }
    EXPECT_FALSE(player.IsOpen());
    player.Play();  // closed: nothing, and no crash
    EXPECT_FALSE(player.IsPlaying());
    media::DeferOpening();  // the device is open now: stays a no-op for the next case
  }
}

TEST_F(DeferredOpening, ClosingAWaitingPlayerLoadsNothing) {
  MediaPlayer cue("Snd\\MOVE.WAV");
  ASSERT_TRUE(cue.Open());
  cue.Close();
  EXPECT_FALSE(cue.IsOpen());
  media::CompleteOpening();
  EXPECT_FALSE(cue.IsOpen());
  EXPECT_FALSE(media::AudioAvailable()) << "nothing asked for the device";
}

TEST(CompleteOpening, DoesNothingWhenNothingWasDeferred) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  media::CompleteOpening();
  EXPECT_FALSE(media::AudioAvailable());
  media::CloseAudio();
}

}  // namespace
