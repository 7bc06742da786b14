// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the start-up figure: the least a Qt Widgets program does to put a
// window the size of the splash on the screen, with the splash's window flags.
// Built a second time with BENCH_WITH_AUDIO, it also opens the audio device and the
// three cue players as the main window does, and prints how long that took.
// With the argument "tick" it also runs an empty 55 ms precise timer, the floor of
// the game's idle figure; with "music" (audio build) it also plays the victory music,
// so that its peak memory holds everything the sound needs and nothing of the game.
// With "framed" it shows instead a framed QMainWindow with a menu bar and a status
// bar: the least a desktop program a player would compare with, the memory floor.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "app/first_paint.h"

#ifdef BENCH_WITH_AUDIO
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <chrono>
#include <cstdio>
#include <memory>

#include "media/audio.h"
#include "media/media_player.h"
#endif

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ReportFirstPaints(app);

#ifdef BENCH_WITH_AUDIO
#if defined(__linux__)
  // The sound libraries are loaded on their own first, as the game loads them behind
  // its splash, so that the figure below is the device and the players alone.
  const auto load = std::chrono::steady_clock::now();
  const bool loaded = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) != nullptr;
  const std::chrono::duration<double, std::milli> loading = std::chrono::steady_clock::now() - load;
  std::printf("audio-libraries %.3f %s\n", loading.count(), loaded ? "loaded" : "missing");
#endif
  const auto start = std::chrono::steady_clock::now();
  media::OpenAudio();
  auto move = std::make_unique<media::MediaPlayer>("Snd\\MOVE.WAV");
  auto ding = std::make_unique<media::MediaPlayer>("Snd\\q2.wav");
  auto put = std::make_unique<media::MediaPlayer>("Snd\\q1.wav");
  const bool opened = move->Open() & ding->Open() & put->Open();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("audio-open %.3f %s\n", took.count(),
              media::AudioAvailable() && opened ? "device" : "silent");
  std::fflush(stdout);
  auto music = std::make_unique<media::MediaPlayer>("Snd\\music.mid");
  if (argc > 1 && std::strcmp(argv[1], "music") == 0 && music->Open()) music->Play();
#endif

  const bool framed = argc > 1 && std::strcmp(argv[1], "framed") == 0;
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  QMainWindow mainWindow;
  if (framed) {
    mainWindow.menuBar()->addMenu("Файл")->addAction("Выход");
    mainWindow.statusBar()->showMessage("Готово");
    mainWindow.resize(618, 460);
    mainWindow.show();
  } else {
    window.setFixedSize(570, 402);
    window.show();
  }
  QTimer tick;
  if (argc > 1 && std::strcmp(argv[1], "tick") == 0) {
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(55);
  }
  const int code = app.exec();
#ifdef BENCH_WITH_AUDIO
  music.reset();
  move.reset();
  ding.reset();
  put.reset();
  media::CloseAudio();
#endif
  return code;
}
