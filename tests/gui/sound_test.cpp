// The cues follow the sound switch; the refusal beep does not.
#include <QDir>
#include <QFile>
#include <QTest>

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
