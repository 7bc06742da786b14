// Opening deferred at start-up: players opened before the device is up are only
// checked, then loaded by CompleteOpening, or by the first sound that needs them.

#include <cstdlib>
#include <string>

#include "audio.h"
#include "media_player.h"
#include "media_test_support.h"

namespace {

using media::MediaPlayer;
using media_test::Lines;
using media_test::ScratchDir;
using media_test::Stderr;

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
  EXPECT_TRUE(media::AudioAvailable());
  ASSERT_TRUE(cue.IsOpen());
  ASSERT_TRUE(music.IsOpen());
  cue.Play();
  music.Play();
  EXPECT_TRUE(cue.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(DeferredOpening, TheFirstSoundCompletesTheOpeningItself) {
  MediaPlayer cue("Snd\\q1.wav");
  ASSERT_TRUE(cue.Open());
  cue.Play();
  EXPECT_TRUE(media::AudioAvailable());
  EXPECT_TRUE(cue.IsPlaying());
}

TEST_F(DeferredOpening, ABeepCompletesTheOpeningItself) {
  MediaPlayer cue("Snd\\q2.wav");
  ASSERT_TRUE(cue.Open());
  media::RefusalBeep();
  EXPECT_TRUE(media::AudioAvailable());
  EXPECT_TRUE(media::RefusalBeepSounding());
  cue.Play();
  EXPECT_TRUE(cue.IsPlaying());
}

struct BadFile {
  const char* name;
  const char* bytes;  // nullptr: the file is not there
  bool reported_at_once;
};

// A missing or empty file is found by the check at Open; one that only the decoder
// can refuse is found by CompleteOpening, which then closes the player.
TEST_F(DeferredOpening, BadFilesAreReportedOnceAndLeaveThePlayerClosed) {
  const BadFile cases[] = {
      {"missing.wav", nullptr, true},
      {"empty.wav", "", true},
      {"noise.wav", "this is not a wave file at all", false},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(c.name);
    if (c.bytes != nullptr) media_test::WriteBytes(path, c.bytes);
    MediaPlayer player(path);
    bool opened = true;
    const std::string at_open = Stderr([&] { opened = player.Open(); });
    EXPECT_EQ(opened, !c.reported_at_once);
    EXPECT_EQ(Lines(at_open), c.reported_at_once ? 1 : 0) << at_open;
    const std::string later = Stderr([] { media::CompleteOpening(); });
    EXPECT_EQ(Lines(later), c.reported_at_once ? 0 : 1) << later;
    if (!c.reported_at_once) {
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
