// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// No usable audio device (SDL_AUDIODRIVER names a driver that does not exist): the
// game must go on silently.

#include <cstdlib>
#include <string>

#include "media/audio.h"
#include "media/media_player.h"
#include "tests/media/media_test_support.h"

namespace {

using media::MediaPlayer;
using media_test::Lines;
using media_test::Stderr;

class WithoutDevice : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }
  void TearDown() override { media::CloseAudio(); }
};

TEST_F(WithoutDevice, OpenAudioFailsOnceWithOneLine) {
  bool opened = true;
  EXPECT_EQ(Lines(Stderr([&] { opened = media::OpenAudio(); })), 1);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(media::AudioAvailable());
  // Asking again gives the same answer without repeating the complaint.
  EXPECT_EQ(Stderr([&] { opened = media::OpenAudio(); }), "");
  EXPECT_FALSE(opened);
}

TEST_F(WithoutDevice, EverythingElseIsASilentNoOp) {
  Stderr([] { media::OpenAudio(); });
  for (const char* path : {"Snd\\MOVE.WAV", "Snd\\q2.wav", "Snd\\q1.wav", "Snd\\music.mid"}) {
    SCOPED_TRACE(path);
    MediaPlayer player(path);
    const std::string err = Stderr([&] {
      EXPECT_FALSE(player.Open());
      player.Play();
      EXPECT_FALSE(player.IsPlaying());
      player.Close();
      media::RefusalBeep();
      media::SoundOnBeep();
    });
    EXPECT_EQ(err, "");
    EXPECT_FALSE(player.IsOpen());
  }
}

TEST_F(WithoutDevice, AMissingFileIsStillNamed) {
  // The file is looked at before the device is asked for.
  MediaPlayer player("Snd\\gone.wav");
  const std::string err = Stderr([&] { EXPECT_FALSE(player.Open()); });
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("gone.wav"), std::string::npos) << err;
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(WithoutDevice, FirstOpenOfAPlayerReportsTheDeviceOnce) {
  MediaPlayer a("Snd\\MOVE.WAV");
  MediaPlayer b("Snd\\q1.wav");
  EXPECT_EQ(Lines(Stderr([&] { EXPECT_FALSE(a.Open()); })), 1);  // the device
  EXPECT_EQ(Stderr([&] { EXPECT_FALSE(b.Open()); }), "");
}

}  // namespace
