// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/audio.h"
#include "media/sound_folders.h"
#include "ui/widgets/platform.h"

namespace sound {
namespace {

std::unique_ptr<CuePlayers> players;
bool* switchOn = nullptr;  // the game's sound switch, handed in with the players

bool SoundOn() {
  return switchOn != nullptr && *switchOn;
}
// Asks the device to rest at the moment the rest is due, as the device last said: a
// sound asked for puts it a quiet spell off, the end of the last sound or of a thread's
// work brings it to now. Armed again only when the device has something left to wait for.
std::unique_ptr<QTimer> rest;
bool expectingVictory = false;

void ScheduleRest(std::chrono::milliseconds delay) {
  // The device may report from another thread; the timer lives on the GUI thread and
  // is looked at only there.
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  QMetaObject::invokeMethod(app, [delay] {
    if (rest) rest->start(delay);
  });
}

}  // namespace

void HoldDeviceUntilSplash() {
  media::DeferOpening();
}

void OpenDeviceBehindSplash() {
  media::CompleteOpening();
}

void EndSound() {
  media::EndAudio();
}

bool AbandonedAtEnd() {
  return media::AudioAbandoned();
}

void OpenPlayers(bool& soundSwitch) {
  switchOn = &soundSwitch;
  if (!rest) {
    rest = std::make_unique<QTimer>();
    rest->setSingleShot(true);
    rest->setTimerType(Qt::CoarseTimer);
    QObject::connect(rest.get(), &QTimer::timeout, [] {
      if (const auto again = media::RestIfQuiet(); again.count() > 0) rest->start(again);
    });
    media::SetRestScheduler(&ScheduleRest);
  }
  std::vector<std::string> folders;
  for (const QString& folder : platform::DataFolders())
    folders.push_back(QFile::encodeName(folder).toStdString());
  media::SetSoundFolders(std::move(folders));
  media::OpenAudio();
  if (!players) players = std::make_unique<CuePlayers>();
  players->movplay.Open();
  players->dingplay.Open();
  players->putplayer.Open();
}

void ClosePlayers() {
  if (!players) return;
  for (media::MediaPlayer* player :
       {&players->movplay, &players->dingplay, &players->putplayer, &players->MediaPlayer1}) {
    player->Close();
  }
  players.reset();
  media::ForgetMusicAhead();
  media::SetRestScheduler(nullptr);
  rest.reset();
  expectingVictory = false;
  switchOn = nullptr;
}

CuePlayers& Players() {
  return *players;
}

void PlayCue(Cue cue) {
  if (!SoundOn() || !players) return;
  switch (cue) {
    case Cue::Move:
      players->movplay.Play();
      break;
    case Cue::Lift:
      players->dingplay.Play();
      break;
    case Cue::Put:
      players->putplayer.Play();
      break;
    case Cue::VictoryMusic:
      // Opened afresh each time, which stops an earlier victory music.
      if (players->MediaPlayer1.Open()) players->MediaPlayer1.Play();
      break;
  }
}

void SetSwitch(bool on) {
  if (switchOn == nullptr) return;
  if (on && !*switchOn) media::SoundOnBeep();
  *switchOn = on;
}

void RefusalBeep() {
  media::RefusalBeep();
}

void RefusedKeyBeep() {
  media::SoundOnBeep();
}

void ExpectVictory(bool near) {
  if (near == expectingVictory || !players) return;
  expectingVictory = near;
  if (!near) {
    media::ForgetMusicAhead();
  } else if (SoundOn()) {
    players->MediaPlayer1.PrepareAhead();
  }
}

}  // namespace sound
