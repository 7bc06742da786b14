// The cues follow the sound switch; the refusal beep does not.
#include <QDir>
#include <QFile>
#include <QTest>

#include "audio.h"
#include "game_fixture.h"
#include "levselU.h"
#include "sound_cues.h"
#include "win.h"
#include "windows.h"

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
  QTRY_VERIFY_WITH_TIMEOUT(!media::SoundOnBeepSounding(), 2000);  // an earlier test's beep
  Menu(Form1->N12);                                               // already on: no beep
  EXPECT_FALSE(media::SoundOnBeepSounding());
  Menu(Form1->N13);
  Menu(Form1->N12);
  EXPECT_TRUE(media::SoundOnBeepSounding());
}

TEST_F(SoundTest, VictoryMusicPlaysOnAndASecondWinPlaysItAgain) {
  SolveOneRing();
  ASSERT_TRUE(victory->isVisible());
  EXPECT_TRUE(sound::Players().MediaPlayer1.IsPlaying());
  victory->BitBtn2Click();  // "Нет": same count, level window
  ASSERT_TRUE(sound::Players().MediaPlayer1.IsPlaying()) << "the music plays on after the window";
  levsel->BitBtn2Click();
  ActivateAndWait(Form1);
  SolveOneRing();
  ASSERT_TRUE(victory->isVisible());
  EXPECT_TRUE(sound::Players().MediaPlayer1.IsPlaying());
}

#if defined(Q_OS_LINUX)
namespace {

// Whether SDL's mixing thread is running in this process.
bool MixingThreadRunning() {
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("SDLAudio")) return true;
  }
  return false;
}

}  // namespace

// Left quiet, the game gives the sound device back at a pick-up tick, and its mixing
// thread stops; the next step opens it again and sounds.
TEST_F(SoundTest, AQuietGameRestsTheDeviceAndTheNextStepSounds) {
  ASSERT_TRUE(MixingThreadRunning());
  QTRY_VERIFY_WITH_TIMEOUT(!MixingThreadRunning(), 8000);
  Key(Qt::Key_Right);
  EXPECT_TRUE(sound::Players().movplay.IsPlaying());
  QTRY_VERIFY_WITH_TIMEOUT(MixingThreadRunning(), 1000);  // SDL names it once it runs
}
#endif
