// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The cues follow the sound switch; the refusal beep does not.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/audio.h"
#include "tests/gui/game_fixture.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/win.h"
#include "ui/main/sound.h"
#include "ui/window_refs.h"

class SoundTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(media::AudioAvailable()) << "the dummy audio driver should open";
  }
};

TEST_F(SoundTest, CuesPlayWithSoundOn) {
  Key(Qt::Key_Right);
  EXPECT_TRUE(sound::Players().movplay.IsPlaying());
  Key(Qt::Key_Left);
  Key(Qt::Key_Space);
  EXPECT_TRUE(sound::Players().dingplay.IsPlaying());
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);
  EXPECT_TRUE(sound::Players().putplayer.IsPlaying());
}

TEST_F(SoundTest, SoundOffSilencesCuesAndMusicButNotTheRefusalBeep) {
  Menu(Form1->N13);
  Game.RingCount = 1;
  Form1->renewClick();
  Key(Qt::Key_Right);
  Key(Qt::Key_Left);
  Key(Qt::Key_Space);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_FALSE(sound::Players().movplay.IsPlaying());
  EXPECT_FALSE(sound::Players().dingplay.IsPlaying());
  Key(Qt::Key_Space);  // solves
  EXPECT_FALSE(sound::Players().putplayer.IsPlaying());
  ASSERT_TRUE(victory->isVisible());
  EXPECT_FALSE(sound::Players().MediaPlayer1.IsPlaying());
  EXPECT_EQ(victory->label2->text(), "Хотите поперекладывать 2 колечка ?");

  victory->BitBtn1Click();  // "Да", then a board where a drop will be refused
  NewBoard(3);
  HoldRingTwoOverRingThree();
  AnswerMessageBox([] {
    Key(Qt::Key_Space);
    EXPECT_TRUE(media::RefusalBeepSounding());
  });
}

TEST_F(SoundTest, SwitchingOnFromOffBeepsOnceOnly) {
  EXPECT_WITHIN(!media::SoundOnBeepSounding(), 2000);  // an earlier test's beep
  Menu(Form1->N12);                                    // already on: no beep
  EXPECT_FALSE(media::SoundOnBeepSounding());
  Menu(Form1->N13);
  Menu(Form1->N12);
  EXPECT_TRUE(media::SoundOnBeepSounding());
}

TEST_F(SoundTest, VictoryMusicPlaysOnAndASecondWinPlaysItAgain) {
  SolveOneRing();
  ASSERT_TRUE(victory->isVisible());
  EXPECT_WITHIN(sound::Players().MediaPlayer1.IsPlaying(), 1000);
  victory->BitBtn2Click();  // "Нет": same count, level window
  ASSERT_TRUE(sound::Players().MediaPlayer1.IsPlaying()) << "the music plays on after the window";
  levsel->BitBtn2Click();
  ActivateAndWait(Form1);
  SolveOneRing();
  ASSERT_TRUE(victory->isVisible());
  EXPECT_WITHIN(sound::Players().MediaPlayer1.IsPlaying(), 1000);
}

// The victory window does not wait for the music: it is up, and the put cue sounds,
// before the music starts, which follows as soon as the window has been painted.
TEST_F(SoundTest, TheVictoryWindowComesFirstAndTheMusicRightAfter) {
  SolveOneRing();
  ASSERT_TRUE(victory->isVisible());
  EXPECT_TRUE(sound::Players().putplayer.IsPlaying());
  EXPECT_FALSE(sound::Players().MediaPlayer1.IsPlaying());
  EXPECT_WITHIN(sound::Players().MediaPlayer1.IsPlaying(), 1000);
  // Answered before the music started: it still plays, as it always did.
  victory->BitBtn2Click();
  levsel->BitBtn2Click();
  ActivateAndWait(Form1);
  sound::Players().MediaPlayer1.Close();
  SolveOneRing();
  victory->BitBtn2Click();
  EXPECT_FALSE(sound::Players().MediaPlayer1.IsPlaying());
  EXPECT_WITHIN(sound::Players().MediaPlayer1.IsPlaying(), 1000);
}

// The synthesiser of the victory music is made in the background while a win is one
// move away, and the win takes it; a game that moves away from the win lets it go at
// the device's next rest.
TEST_F(SoundTest, TheMusicIsReadiedWhileAWinIsOneMoveAway) {
  NewBoard(2);
  Key(Qt::Key_Space);  // ring 2 lifted
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);  // on peg 2
  Key(Qt::Key_Left);
  Key(Qt::Key_Space);  // ring 1 lifted
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_FALSE(media::MusicPreparedAhead());
  Key(Qt::Key_Space);  // ring 1 on peg 3: moving ring 2 there wins
  ASSERT_TRUE(engine::OneMoveFromSolved(Game));
  EXPECT_TRUE(media::MusicPreparedAhead());

  Key(Qt::Key_Space);  // ring 1 lifted again: no longer one move away
  ASSERT_FALSE(engine::OneMoveFromSolved(Game));
  EXPECT_WITHIN(!media::MusicPreparedAhead(), 10000);  // freed at the rest

  Key(Qt::Key_Space);  // put back
  ASSERT_TRUE(media::MusicPreparedAhead());
  Key(Qt::Key_Left);
  Key(Qt::Key_Space);  // ring 2 lifted
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);  // the win
  ASSERT_TRUE(victory->isVisible());
  EXPECT_WITHIN(sound::Players().MediaPlayer1.IsPlaying(), 1000);
  EXPECT_FALSE(media::MusicPreparedAhead()) << "the music took the synthesiser made ahead";
  EXPECT_TRUE(media::MusicSynthesiserLoaded());
}

namespace {

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Chunk(const char* id, const std::string& body) {
  std::string out = id;
  PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
  return out + body + (body.size() % 2 != 0 ? std::string(1, '\0') : std::string());
}

std::string Name(const char* name) {
  std::string out(name);
  out.resize(20, '\0');
  return out;
}

// A valid soundfont of `presets` presets, all of program 0 (every song keeps them), in
// banks of their own, sharing one silent sample: FluidSynth takes seconds to load
// forty thousand of them (its loading grows with the square of the count).
std::string ManyPresetSoundFont(std::uint32_t presets) {
  std::string phdr, pbag, pgen;
  for (std::uint32_t i = 0; i <= presets; ++i) {
    phdr += Name(i < presets ? "preset" : "EOP");
    PutLe(phdr, 0, 2);                     // program
    PutLe(phdr, i < presets ? i : 0, 2);   // bank
    PutLe(phdr, i, 2);                     // first zone
    phdr += std::string(12, '\0');         // library, genre, morphology
    PutLe(pbag, i, 2);                     // first generator
    PutLe(pbag, 0, 2);                     // first modulator
    PutLe(pgen, i < presets ? 41 : 0, 2);  // the zone's instrument
    PutLe(pgen, 0, 2);
  }
  std::string inst = Name("instrument");
  PutLe(inst, 0, 2);
  inst += Name("EOI");
  PutLe(inst, 1, 2);
  std::string ibag, igen;
  for (std::uint32_t v : {0U, 0U, 1U, 0U}) PutLe(ibag, v, 2);
  for (std::uint32_t v : {53U, 0U, 0U, 0U}) PutLe(igen, v, 2);  // the zone's sample
  std::string shdr = Name("silence");
  for (std::uint32_t v : {0U, 200U, 10U, 190U, 22050U}) PutLe(shdr, v, 4);
  shdr += std::string("\x3C\x00", 2);  // original pitch, correction
  PutLe(shdr, 0, 2);                   // link
  PutLe(shdr, 1, 2);                   // mono
  shdr += std::string(46, '\0');       // the closing record
  std::string version;
  PutLe(version, 2, 2);
  PutLe(version, 1, 2);
  const std::string info = "INFO" + Chunk("ifil", version) +
                           Chunk("isng", std::string("EMU8000\0", 8)) +
                           Chunk("INAM", std::string("presets\0", 8));
  const std::string sdta = "sdta" + Chunk("smpl", std::string(2 * (200 + 46), '\0'));
  const std::string pdta =
      "pdta" + Chunk("phdr", phdr) + Chunk("pbag", pbag) + Chunk("pmod", std::string(10, '\0')) +
      Chunk("pgen", pgen) + Chunk("inst", inst) + Chunk("ibag", ibag) +
      Chunk("imod", std::string(10, '\0')) + Chunk("igen", igen) + Chunk("shdr", shdr);
  return Chunk("RIFF", "sfbk" + Chunk("LIST", info) + Chunk("LIST", sdta) + Chunk("LIST", pdta));
}

}  // namespace

// A soundfont that takes seconds to load: the win does not wait for the synthesiser
// being made (the victory goes without music, in one line), and neither does closing.
TEST_F(SoundTest, ASlowSoundFontHoldsUpNeitherTheVictoryNorTheEnd) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString font = dir.filePath(QStringLiteral("slow.sf2"));
  QFile file(font);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::string bytes = ManyPresetSoundFont(40000);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.close();
  setenv("SDL_SOUNDFONTS", qPrintable(font), 1);

  testing::internal::CaptureStderr();
  QElapsedTimer won;
  won.start();
  SolveOneRing();
  const qint64 winMs = won.elapsed();
  // The music would start once the window is painted.
  QElapsedTimer music;
  music.start();
  QTest::qWait(1000);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(victory->isVisible());
  EXPECT_LT(winMs, 1000);
  // A second of waiting here, half a second at most for the synthesiser.
  EXPECT_LT(music.elapsed(), 2000) << "the music's opening waited for the synthesiser";
  EXPECT_FALSE(sound::Players().MediaPlayer1.IsPlaying());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("music.mid"), std::string::npos) << said;

  QElapsedTimer closing;
  closing.start();
  media::CloseAudio();
  EXPECT_LT(closing.elapsed(), 1000) << "closing waited for the synthesiser being made";
  unsetenv("SDL_SOUNDFONTS");
  media::OpenAudio();
}
