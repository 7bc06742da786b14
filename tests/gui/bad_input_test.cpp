// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Bad input of every kind: whatever the field is fed and whatever state the sound
// files are in, the game neither crashes nor hangs nor loses the game in progress.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "media/audio.h"
#include "tests/gui/game_fixture.h"
#include "ui/dialogs/levselU.h"
#include "ui/dialogs/splash.h"
#include "ui/dialogs/win.h"
#include "ui/main/MagUnit.h"
#include "ui/main/sound.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/mask_edit.h"
#include "ui/window_refs.h"

namespace {

// Looks the field up through levsel at each call, so it may only be used while the level window
// exists.
widgets::MaskEdit* Field() {
  return levsel->MaskEdit1;
}

// The text must be two characters, each a digit or a space: "3 " passes, while "3" and an empty
// string fail on length. A blank field of two spaces counts as well formed.
bool FieldWellFormed() {
  const QString t = Field()->text();
  if (t.size() != 2) return false;
  for (const QChar c : t) {
    if (c != ' ' && (c < '0' || c > '9')) return false;
  }
  return true;
}

// One ring from the left peg to the right one; the victory window must show its texts.
void PlayOneRingToVictory() {
  // The count is set before the new game starts, because the four keys below solve a game of one
  // ring and no other.
  Game.RingCount = 1;
  Form1->renewClick();
  ActivateAndWait(Form1);
  // Space takes the ring on the left peg, two steps right carry it past the middle one, and the
  // second Space lets it go on the last.
  for (Qt::Key k : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}) Key(k);
  ASSERT_TRUE(victory->isVisible());
  EXPECT_EQ(victory->label2->text(), "Хотите поперекладывать 2 колечка ?");
  ActivateAndWait(victory);
  // Return accepts the offer, which raises the count from 1 to 2. The next call sets it back to 1,
  // so the helper can run repeatedly in one game.
  Key(Qt::Key_Return);
  EXPECT_EQ(Game.RingCount, 2);
}

}  // namespace

// Each test starts with the level window active over an unfinished game, and compares that game
// with the copy taken just before the window was opened.
class FieldInput : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Key(Qt::Key_Space);  // a game in progress: ring 3 on the magnet
    // Copied after the pick-up and before the menu, so a change made by merely opening the level
    // window would be noticed too.
    before_ = Game;
    Menu(Form1->N56);
    ActivateAndWait(levsel);
  }
  // Compares the rings on the pegs, the held ring and the ring count; other parts of the state are
  // not compared.
  void ExpectGameKept() {
    EXPECT_EQ(Game.Board, before_.Board);
    EXPECT_EQ(Game.HeldRing, before_.HeldRing);
    EXPECT_EQ(Game.RingCount, before_.RingCount);
  }
  engine::GameState before_{};
};

TEST_F(FieldInput, EveryKeyLeavesAWellFormedFieldAndTheGameAlone) {
  std::vector<std::pair<Qt::Key, QString>> keys;
  // Runs over printable ASCII, 0x20 to 0x7e. Qt key codes for letters are the upper-case ones, so
  // 'a' is sent as Key_A with the text "a".
  for (char c = 0x20; c < 0x7f; ++c)
    keys.push_back({Qt::Key(QChar(c).toUpper().unicode()), QString(c)});
  // These keys carry no text. Escape is not among them because it closes the level window, which
  // the loop requires to stay visible.
  for (Qt::Key k :
       {Qt::Key_Tab,    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert,  Qt::Key_Home,
        Qt::Key_End,    Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,      Qt::Key_Down,
        Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_F1,     Qt::Key_F2,      Qt::Key_F5,
        Qt::Key_F12,    Qt::Key_Menu,      Qt::Key_Shift,  Qt::Key_Control, Qt::Key_Alt}) {
    keys.push_back({k, QString()});
  }
  for (const auto& [key, text] : keys) {
    // A key such as Tab can move the focus away, so it is put back before each press. The text is
    // not reset: every key meets what the earlier ones left.
    Field()->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent delivers straight to the field and returns once the event is handled, so the
    // checks below see the result of this key.
    QApplication::sendEvent(Field(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(Field(), &release);
    EXPECT_TRUE(FieldWellFormed()) << "after " << text.toStdString() << " " << key;
    EXPECT_TRUE(levsel->isVisible());
  }
  ExpectGameKept();
  // Control characters typed with Ctrl are refused, not inserted.
  for (Qt::Key k : {Qt::Key_Z, Qt::Key_Y, Qt::Key_X, Qt::Key_H}) {
    QTest::keyClick(Field(), k, Qt::ControlModifier);
    EXPECT_TRUE(FieldWellFormed());
  }
  ExpectGameKept();
}

TEST_F(FieldInput, PastedLongAndComposedText) {
  // `changes` says only whether the text must differ from the starting "3 ", not what it must
  // become.
  struct Case {
    const char* what;
    std::function<void()> feed;
    bool changes;
  };
  const Case cases[] = {
      {"pasted digits",
       [] {
         QApplication::clipboard()->setText("7");
         QTest::keyClick(Field(), Qt::Key_V, Qt::ControlModifier);
       },
       true},
      {"pasted letters",
       [] {
         // One bad character refuses the whole paste: the leading 1 must not get in either.
         QApplication::clipboard()->setText("1a");
         QTest::keyClick(Field(), Qt::Key_V, Qt::ControlModifier);
       },
       false},
      {"pasted long text",
       [] {
         // Every character is a valid digit here, so length alone is the reason to refuse. Cutting
         // the text down to "99" would count as a change and fail.
         QApplication::clipboard()->setText(QString(100000, '9'));
         QTest::keyClick(Field(), Qt::Key_V, Qt::ControlModifier);
       },
       false},
      {"composed digit",
       [] {
         // A commit string is how an input method delivers finished text; it arrives without any
         // key event, so key filtering alone would not cover it.
         QInputMethodEvent e;
         e.setCommitString("5");
         QApplication::sendEvent(Field(), &e);
       },
       true},
      {"composed letters",
       [] {
         QInputMethodEvent e("ж", {});
         e.setCommitString("жи");
         QApplication::sendEvent(Field(), &e);
       },
       false},
      {"composition only",
       [] {
         // Text still being composed is not part of the field's value, so even an acceptable digit
         // must leave "3 " until it is committed.
         QInputMethodEvent e("8", {});
         QApplication::sendEvent(Field(), &e);
       },
       false},
  };
  for (const Case& c : cases) {
    // Each case starts from the same value, fully selected, so anything accepted replaces it and
    // shows up in the comparison with "3 ".
    Field()->SetValue("3");
    Field()->selectAll();
    c.feed();
    EXPECT_TRUE(FieldWellFormed()) << c.what;
    EXPECT_EQ(Field()->text() != "3 ", c.changes)
        << c.what << ": " << Field()->text().toStdString();
  }
  ExpectGameKept();
  // Leaving the window through this button must not carry the digits fed above into the game.
  Click(levsel->BitBtn2);
  ExpectGameKept();
}

// One row of the table at the end. The rows fill the members by position, so a member added
// anywhere but last shifts the values in them.
struct SoundCase {
  const char* name;
  // Runs before the windows are created and gets the path of a fresh, empty folder; it has to
  // create Snd itself if the row wants one.
  std::function<void(const QString& dir)> make;
  // Between the first win (its music still playing) and the second.
  std::function<void(const QString& dir)> between = [](const QString&) {};
  // False means that playing is not checked, not that silence is required.
  bool music = false;         // the victory music must be heard at each win
  bool closedStderr = false;  // stderr is a pipe that nobody reads
  // The sound layer's lines over both wins, when counted (-1: not counted), and
  // whether they need a sound device to be said.
  int lines = -1;
  bool linesNeedDevice = false;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// SoundCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) {
  *os << c.name;
}

// Prepares the folder, working directory and stderr only. The windows are created in the test
// body, after all of this is in place.
class BadSoundFiles : public ::testing::TestWithParam<SoundCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    previous_ = QDir::currentPath();
    GetParam().make(dir_.path());
    QDir::setCurrent(dir_.path());
    if (GetParam().closedStderr) CloseStderr();
  }
  void TearDown() override {
    // Stays -1 unless the row closed stderr. The original is put back over the pipe first, then
    // the spare descriptor is released.
    if (savedStderr_ >= 0) {
      dup2(savedStderr_, STDERR_FILENO);
      close(savedStderr_);
    }
    // The environment belongs to the whole process, so a soundfont list set by one row would
    // otherwise reach the rows after it.
    unsetenv("SDL_SOUNDFONTS");
    // Steps out of the temporary folder before dir_ is destroyed, which deletes it.
    QDir::setCurrent(previous_);
  }
  // As with `koltsegrad 2>&1 | true`: the reader of stderr is gone.
  void CloseStderr() {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With no read end left, a write to the pipe fails with EPIPE and raises SIGPIPE, whose
    // default action ends the process.
    close(ends[0]);
    std::fflush(stderr);
    // Keeps the real stderr for TearDown; the dup2 below would otherwise close the last hold on
    // it.
    savedStderr_ = dup(STDERR_FILENO);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
  }
  QTemporaryDir dir_;
  QString previous_;
  int savedStderr_ = -1;
};

namespace {

const char* const kFiles[] = {"MOVE.WAV", "q2.wav", "q1.wav", "music.mid"};

// Makes the Snd folder, then calls `make` with the full path of each of the four names; nothing
// exists at those paths yet.
void EachFile(const QString& dir, const std::function<void(const QString&)>& make) {
  QDir(dir).mkdir("Snd");
  for (const char* f : kFiles) make(dir + "/Snd/" + f);
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Gives at most `bytes` bytes, fewer when the source is shorter, and an empty array when it cannot
// be opened.
QByteArray Head(const QString& source, int bytes) {
  QFile file(source);
  return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

QString Shipped(const char* name) {
  return QString(KOLTSEGRAD_SOURCE_DIR) + "/Snd/" + name;
}

void ShippedFiles(const QString& dir) {
  EachFile(dir,
           [](const QString& p) { QFile::copy(Shipped(qPrintable(QFileInfo(p).fileName())), p); });
}

// A file of `size` bytes that takes no room on the disk.
void Sparse(const QString& path, qint64 size) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(size));
}

void Fifo(const QString& path) {
  // mkfifo fails on an existing name. Nothing ever writes to this pipe, so an ordinary blocking
  // open for reading would wait for good.
  QFile::remove(path);
  ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// A standard MIDI file of one track holding `track` (its end added).
QByteArray Song(const QByteArray& track, quint16 declared = 1) {
  // The explicit lengths here and below are needed because the literals contain zero bytes, at
  // which a plain conversion would stop.
  const QByteArray events = track + QByteArray("\x00\xFF\x2F\x00", 4);
  QByteArray midi("MThd\0\0\0\x06\0\x01", 10);
  // High byte first, as MIDI requires. Exactly one track follows whatever number is declared.
  midi += char(declared >> 8);
  midi += char(declared & 0xFF);
  midi += QByteArray("\x01\xE0MTrk", 6);
  // The track length is also big-endian and includes the added end: OneNote's 9 bytes plus 4 give
  // 13, written as 00 00 00 0D.
  for (int shift : {24, 16, 8, 0}) midi += char((events.size() >> shift) & 0xFF);
  return midi + events;
}

QByteArray OneNote() {
  return Song(QByteArray("\x00\x90\x3C\x64\x83\x60\x80\x3C\x00", 9));
}

// A mono 8-bit WAV at `rate` Hz holding `frames` frames.
QByteArray Wav(quint32 rate, quint32 frames) {
  QByteArray wav;
  // WAV numbers go low byte first: 8000 is 0x1F40, so le(8000, 4) appends 40 1F 00 00.
  auto le = [&wav](quint32 v, int n) {
    for (int i = 0; i < n; ++i) wav += char((v >> (8 * i)) & 0xFF);
  };
  wav += "RIFF";
  // Counts everything after this field: 36 bytes of remaining header plus one byte per frame, so
  // 2000 frames give 2036.
  le(36 + frames, 4);
  wav += "WAVEfmt ";
  le(16, 4);
  le(1, 2);
  le(1, 2);
  le(rate, 4);
  // The byte rate equals the sample rate because a mono 8-bit frame is a single byte.
  le(rate, 4);
  le(1, 2);
  le(8, 2);
  wav += "data";
  le(frames, 4);
  // 0x80 is the midpoint of unsigned 8-bit samples, so the sound is silence.
  return wav + QByteArray(int(frames), '\x80');
}

// The shipped files, with `bytes` in place of one of them.
std::function<void(const QString&)> ShippedWith(const char* name, QByteArray bytes) {
  // Captured by value because the function runs later, in SetUp. `name` is copied only as a
  // pointer, so it must be a literal or live as long.
  return [name, bytes](const QString& d) {
    ShippedFiles(d);
    // QFile::copy carries the permissions over, so a copy of a read-only file could not be opened
    // for writing; removing it first avoids that.
    QFile::remove(d + "/Snd/" + name);
    Write(d + "/Snd/" + name, bytes);
  };
}

void LinkTo(const char* target, const QString& path) {
  QFile::remove(path);
  ASSERT_TRUE(QFile::link(target, path));
}

}  // namespace

TEST_P(BadSoundFiles, TheGameStartsPlaysAndWins) {
  // Capturing and the closed pipe both take over descriptor 2, so a row with closed stderr is
  // never counted.
  const bool counted = GetParam().lines >= 0 && !GetParam().closedStderr;
  // Starts before the windows are created, so that lines said during start-up are counted as well.
  if (counted) testing::internal::CaptureStderr();
  CreateWindows();
  Form1->Timer1Timer();
  splashscreen->FormClick();
  // The second win opens the music again, after `between` may have replaced the file.
  for (int win = 1; win <= 2; ++win) {
    SCOPED_TRACE("win " + std::to_string(win));
    // An ASSERT inside the helper leaves only the helper; this wrapper makes it end the test too.
    ASSERT_NO_FATAL_FAILURE(PlayOneRingToVictory());
    // The music is opened once the victory window has painted.
    EXPECT_WITHIN(!victory->MusicDue(), 1000);
    if (GetParam().music && media::AudioAvailable()) {
      EXPECT_TRUE(sound::Players().MediaPlayer1.IsPlaying());
    }
    if (win == 1) GetParam().between(dir_.path());
  }
  const bool device = media::AudioAvailable();
  // The windows go before the captured text is read, so that anything said while closing is
  // included.
  DestroyWindows();
  if (!counted) return;
  const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
  int lines = 0;
  for (const QString& line : said.split('\n')) lines += line.startsWith("media: ") ? 1 : 0;
  // A row that needs a device expects no lines without one: the last row expects 2 with a device
  // and 0 without.
  const int expected = GetParam().linesNeedDevice && !device ? 0 : GetParam().lines;
  EXPECT_EQ(lines, expected) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSoundFiles,
    ::testing::Values(
        SoundCase{"NoSndFolder", [](const QString&) {}},
        SoundCase{"EmptyFiles",
                  [](const QString& d) { EachFile(d, [](const QString& p) { Write(p, {}); }); }},
        SoundCase{"NotAudio",
                  [](const QString& d) {
                    EachFile(d, [](const QString& p) { Write(p, "this is not a sound\n"); });
                  }},
        SoundCase{"Truncated",
                  [](const QString& d) {
                    const QString source = QString(KOLTSEGRAD_SOURCE_DIR) + "/Snd/";
                    EachFile(d, [&](const QString& p) {
                      // The first 60 bytes are genuine, so the file starts correctly and then
                      // breaks off.
                      Write(p, Head(source + QFileInfo(p).fileName(), 60));
                    });
                  }},
        SoundCase{
            "FoldersInstead",
            [](const QString& d) { EachFile(d, [](const QString& p) { QDir().mkpath(p); }); }},
        SoundCase{"Unreadable",
                  [](const QString& d) {
                    EachFile(d, [](const QString& p) {
                      // The contents are a valid WAV, so the missing permissions are the only
                      // obstacle for the cues. Root can read the files regardless.
                      Write(p, Head(QString(KOLTSEGRAD_SOURCE_DIR) + "/Snd/MOVE.WAV", 1 << 20));
                      QFile(p).setPermissions({});
                    });
                  }},
        SoundCase{"PipesAndDevices",
                  [](const QString& d) {
                    QDir(d).mkdir("Snd");
                    Fifo(d + "/Snd/MOVE.WAV");
                    // These devices never reach an end of file, so reading until the end would not
                    // finish.
                    LinkTo("/dev/zero", d + "/Snd/q2.wav");
                    LinkTo("/dev/urandom", d + "/Snd/q1.wav");
                    Fifo(d + "/Snd/music.mid");
                  }},
        SoundCase{"OverTheBound",
                  [](const QString& d) {
                    // One byte more than 64 MiB: 67108864 + 1 = 67108865.
                    EachFile(d, [](const QString& p) { Sparse(p, (qint64{64} << 20) + 1); });
                  }},
        SoundCase{"SparseHuge",
                  [](const QString& d) {
                    // 30 GiB does not fit a 32-bit int, so the shift must be done in qint64.
                    EachFile(d, [](const QString& p) { Sparse(p, qint64{30} << 30); });
                  }},
        SoundCase{"PipeSwappedInDuringTheMusic", ShippedFiles,
                  [](const QString& d) { Fifo(d + "/Snd/music.mid"); }},
        SoundCase{"ZeroSwappedInDuringTheMusic", ShippedFiles,
                  [](const QString& d) { LinkTo("/dev/zero", d + "/Snd/music.mid"); }},
        SoundCase{"SoundFontListWhoseFirstIsBad",
                  [](const QString& d) {
                    ShippedFiles(d);
                    Write(d + "/bad.sf2", "RIFF\x04\0\0\0sfbk no soundfont here");
                    const QString list = d + "/bad.sf2;/usr/share/sounds/sf2/TimGM6mb.sf2";
                    // setenv copies the value, so the temporary behind qPrintable may go away
                    // after this statement.
                    setenv("SDL_SOUNDFONTS", qPrintable(list), 1);
                  },
                  [](const QString&) {}, true},
        SoundCase{"ClosedStderr", [](const QString&) {}, [](const QString&) {}, false, true},
        // Refused from their bytes with one line each, before any decoder sees them.
        SoundCase{"MidiSavedAsCue", ShippedWith("MOVE.WAV", OneNote()), [](const QString&) {}, true,
                  false, 1},
        SoundCase{"MusicCopiedOverCue",
                  [](const QString& d) {
                    ShippedFiles(d);
                    // QFile::copy refuses to overwrite, so the cue has to go first.
                    QFile::remove(d + "/Snd/q2.wav");
                    QFile::copy(Shipped("music.mid"), d + "/Snd/q2.wav");
                  },
                  [](const QString&) {}, true, false, 1},
        SoundCase{"CueAtOneHertz", ShippedWith("q1.wav", Wav(1, 2000)), [](const QString&) {}, true,
                  false, 1},
        SoundCase{"CueLastingMinutes", ShippedWith("MOVE.WAV", Wav(8000, 8000 * 60)),
                  [](const QString&) {}, true, false, 1},
        // The music is opened at each win: one line for each of the two.
        SoundCase{"SongOfGarbage",
                  ShippedWith("music.mid", Song(QByteArray("\x00\x90\xF5\xC3\x81\xFE\x99", 7))),
                  [](const QString&) {}, false, false, 2},
        SoundCase{"SongDeclaring65535Tracks",
                  ShippedWith("music.mid",
                              [] {
                                QByteArray midi = OneNote();
                                // Offsets 10 and 11 are the track count, which Song writes right
                                // after its ten opening bytes; the single track itself stays
                                // intact.
                                midi[10] = midi[11] = char(0xFF);
                                return midi;
                              }()),
                  [](const QString&) {}, false, false, 2},
        SoundCase{
            "SongWithAMetaEventClaiming250MB",
            ShippedWith("music.mid", Song(QByteArray("\x00\xFF\x01\xF7\x9A\xB2\x00text", 11))),
            [](const QString&) {}, false, false, 2},
        SoundCase{"SongHoldingANoteForYears",
                  ShippedWith("music.mid",
                              [] {
                                QByteArray track("\x00\xFF\x51\x03\xFF\xFF\xFF\x00\x90\x3C\x64",
                                                 11);
                                // The file stays tiny, 11 + 200 * 7 + 4 = 1415 bytes of events, so
                                // its size gives no hint of how long it would play.
                                for (int i = 0; i < 200; ++i)
                                  track += QByteArray("\xFF\xFF\xFF\x7F\xB0\x07\x64", 7);
                                return Song(track);
                              }()),
                  [](const QString&) {}, false, false, 2},
        // A setting that would split the line is quoted on it.
        SoundCase{"SoundFontSettingWithANewline",
                  [](const QString& d) {
                    ShippedFiles(d);
                    setenv("SDL_SOUNDFONTS", qPrintable(d + "/none.sf2\n" + d), 1);
                  },
                  [](const QString&) {}, false, false, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });
