// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// In-process timings of the game's own windows on a real display (xcb under Xvfb):
//   bench_game steps [N]    N keys (Left, Right, Space) to the main window, each timed
//                           from the key event to the end of the board's repaint;
//   bench_game victory [N]  the rings of a three-ring game moved to the right peg by
//                           keys, timed from the key of the solving drop to the
//                           victory window painted and flushed; N victories in a row,
//                           the first one of the process included.
// Keys enter where the platform's would: the window system interface of Qt GUI, which
// hands them to the shortcut map and then to the focus widget.
// Prints one line of figures in milliseconds for tools/bench.sh.
#include <QtTest/qtestkeyboard.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "media/audio.h"
#include "ui/art/art.h"
#include "ui/dialogs/splash.h"
#include "ui/dialogs/win.h"
#include "ui/main/MainU.h"
#include "ui/main/sound.h"
#include "ui/widgets/classic.h"
#include "ui/widgets/window.h"
#include "ui/window_refs.h"
#if __has_include("accessibility.h")
#include "ui/widgets/accessibility.h"
#define BENCH_HAS_ACCESSIBILITY 1
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Counts the paint events of the widgets it watches and stamps the end of the last.
class PaintClock : public QObject {
 public:
  using QObject::QObject;
  void Watch(QWidget* widget, bool withChildren) {
    widget->installEventFilter(this);
    if (!withChildren) return;
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
  }
  int count = 0;
  Clock::time_point lastEnd{};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    watched->event(event);  // the widget's own painting, run here to see it end
    lastEnd = Clock::now();
    ++count;
    return true;
  }
};

void Fail(const char* what) {
  std::fprintf(stderr, "bench_game: %s\n", what);
  std::exit(1);
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  }
  return true;
}

void Pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void Key(QWidget* window, Qt::Key key, QEvent::Type type = QEvent::KeyPress) {
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  qt_handleKeyEvent(window->windowHandle(), type, key, Qt::NoModifier, text);
}

// The program's start, then past the splash by a key as a player would.
void StartGame(PaintClock& splashPaints, PaintClock& mainPaints) {
  CreateWindows();
  splashPaints.Watch(splashscreen, true);
  mainPaints.Watch(Form1->Scene(), false);
  if (!RunUntil([&] { return splashPaints.count > 0; }, 10000)) Fail("the splash never painted");
  Key(splashscreen, Qt::Key_Space);
  Key(splashscreen, Qt::Key_Space, QEvent::KeyRelease);
  const int before = mainPaints.count;
  if (!RunUntil([&] { return Form1->isVisible() && mainPaints.count > before; }, 10000)) {
    Fail("the main window never painted");
  }
  Form1->activateWindow();
  Pause(300);
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto at = static_cast<std::size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[std::min(at, v.size() - 1)];
}

struct Press {
  double painted;  // key event to the end of the board's paint event
  double flushed;  // key event to the event loop back from painting and flushing
};

// One key to the main window, waiting for the board to repaint.
Press TimedKey(Qt::Key key, PaintClock& board) {
  const int before = board.count;
  const Clock::time_point start = Clock::now();
  Key(Form1, key);
  if (!RunUntil([&] { return board.count > before; }, 5000)) Fail("a key left the board unpainted");
  const Clock::time_point flushed = Clock::now();
  Key(Form1, key, QEvent::KeyRelease);
  return {Ms(start, board.lastEnd), Ms(start, flushed)};
}

int HeldRingFits(int peg) {
  const int top = engine::TopLevel(Game, peg);
  return top == 0 || engine::Cell(Game, peg, top) < Game.HeldRing;
}

int RingsOn(int peg) {
  int n = 0;
  for (int level = 1; level <= engine::kLevelCount; ++level)
    n += engine::Cell(Game, peg, level) != 0;
  return n;
}

// Inputs that each change the board: steps, lifts, and drops that are allowed and
// do not finish the game.
Qt::Key NextKey(QRandomGenerator& random) {
  std::vector<Qt::Key> keys;
  if (Game.MagnetPeg > 1) keys.push_back(Qt::Key_Left);
  if (Game.MagnetPeg < engine::kPegCount) keys.push_back(Qt::Key_Right);
  const int peg = Game.MagnetPeg;
  if (!Game.MagnetOn && engine::TopLevel(Game, peg) != 0) keys.push_back(Qt::Key_Space);
  if (Game.MagnetOn && Game.HeldRing != 0 && HeldRingFits(peg) &&
      !(peg == engine::kPegCount && RingsOn(peg) == Game.RingCount - 1)) {
    keys.push_back(Qt::Key_Space);
  }
  return keys[random.bounded(static_cast<int>(keys.size()))];
}

int Steps(int count) {
  PaintClock splashPaints, board;
  StartGame(splashPaints, board);
  Game.RingCount = 10;  // the fullest board
  Form1->renewClick();
  RunUntil([&] { return false; }, 200);

  QRandomGenerator random(20240607);
  std::vector<double> painted, flushed;
  for (int i = 0; i < count; ++i) {
    const Press press = TimedKey(NextKey(random), board);
    painted.push_back(press.painted);
    flushed.push_back(press.flushed);
    Pause(1 + static_cast<int>(random.bounded(4)));
  }
  // Idle: the pick-up timer ticks on; nothing of the main window may repaint.
  Game.RingCount = 3;
  Form1->renewClick();
  Pause(300);
  PaintClock anything;
  anything.Watch(Form1, true);
  Pause(3000);
  std::printf("steps n=%d p50=%.3f p99=%.3f max=%.3f flushed_p99=%.3f idle_paints=%d\n", count,
              Percentile(painted, 0.5), Percentile(painted, 0.99),
              *std::max_element(painted.begin(), painted.end()), Percentile(flushed, 0.99),
              anything.count);
  return 0;
}

// Moves of the smallest solution: rings from peg `from` to peg `to`.
void Solution(int rings, int from, int to, std::vector<std::pair<int, int>>& moves) {
  if (rings == 0) return;
  const int via = 6 - from - to;
  Solution(rings - 1, from, via, moves);
  moves.emplace_back(from, to);
  Solution(rings - 1, via, to, moves);
}

std::vector<Qt::Key> SolvingKeys(int rings) {
  std::vector<std::pair<int, int>> moves;
  Solution(rings, 1, 3, moves);
  std::vector<Qt::Key> keys;
  int peg = 1;
  auto goTo = [&](int target) {
    for (; peg < target; ++peg) keys.push_back(Qt::Key_Right);
    for (; peg > target; --peg) keys.push_back(Qt::Key_Left);
  };
  for (auto [from, to] : moves) {
    goTo(from);
    keys.push_back(Qt::Key_Space);
    goTo(to);
    keys.push_back(Qt::Key_Space);
  }
  return keys;
}

int Victories(int count) {
  PaintClock splashPaints, board, victoryPaints;
  StartGame(splashPaints, board);
  victoryPaints.Watch(victory, true);

  std::vector<double> shown, painted, music;
  for (int round = 0; round < count; ++round) {
    Game.RingCount = 3;
    Form1->renewClick();
    Pause(100);
    const std::vector<Qt::Key> keys = SolvingKeys(3);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      TimedKey(keys[i], board);
      Pause(30);
    }
    Pause(200);  // the last cue has died away, as when a player thinks before the drop

    const int before = victoryPaints.count;
    Clock::time_point onScreen{};
    const Clock::time_point start = Clock::now();
    Key(Form1, keys.back());
    if (!RunUntil([&] { return victoryPaints.count > before; }, 5000)) {
      Fail("the victory window never painted");
    }
    // Queued behind the rest of the first paint and its flush to the screen.
    const auto stamp = [&] { onScreen = Clock::now(); };
    QMetaObject::invokeMethod(qApp, stamp, Qt::QueuedConnection);
    RunUntil([&] { return onScreen != Clock::time_point{}; }, 5000);
    shown.push_back(Ms(start, onScreen));
    painted.push_back(Ms(start, victoryPaints.lastEnd));
    // The music follows the window; negative when it started before the window was up.
    const media::MediaPlayer& song = sound::Players().MediaPlayer1;
    if (RunUntil([&] { return song.IsPlaying(); }, 2000)) {
      music.push_back(Ms(onScreen, Clock::now()));
    }
    Key(Form1, keys.back(), QEvent::KeyRelease);
    Pause(300);
    victory->TryClose();
    Pause(100);
  }
  std::printf("victory first=%.3f first_painted=%.3f", shown.front(), painted.front());
  if (shown.size() > 1) {
    const std::vector<double> later(shown.begin() + 1, shown.end());
    std::printf(" later_median=%.3f later_max=%.3f", Percentile(later, 0.5),
                *std::max_element(later.begin(), later.end()));
  }
  if (!music.empty()) std::printf(" music_after_first=%.3f", music.front());
  std::printf(" audio=%s\n", media::AudioAvailable() ? "device" : "silent");
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);  // as the game does
  QApplication app(argc, argv);
  QApplication::setApplicationName("koltsegrad");
  classic::ApplyLook(app);
  QApplication::setWindowIcon(art::AppIcon());
  widgets::InstallInputGate();
#ifdef BENCH_HAS_ACCESSIBILITY
  widgets::InstallAccessibility();
#endif
  QApplication::setQuitOnLastWindowClosed(false);

  const std::string mode = argc > 1 ? argv[1] : "steps";
  const int count = argc > 2 ? std::atoi(argv[2]) : 0;
  int code = 1;
  if (mode == "steps") {
    code = Steps(count > 0 ? count : 2000);
  } else if (mode == "victory") {
    code = Victories(count > 0 ? count : 1);
  } else {
    Fail("usage: bench_game steps [N] | victory [N]");
  }
  DestroyWindows();
  media::CloseAudio();
  return code;
}
