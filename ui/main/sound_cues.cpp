/*
 * Plays the game's four sounds on one shared set of players, which OpenPlayers creates and
 * ClosePlayers destroys; PlayCue stays silent outside that span or while Game.SoundOn is false.
 */
#include "sound_cues.h"

#include <memory>

#include "MainU.h"
#include "audio.h"

namespace sound {
namespace {

std::unique_ptr<CuePlayers> players;

}  // namespace

void OpenPlayers() {
  media::OpenAudio();
  // A repeated call keeps the existing players and opens them again.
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
}

// Call only between OpenPlayers and ClosePlayers: outside them there is no object to refer to.
CuePlayers& Players() {
  return *players;
}

void PlayCue(Cue cue) {
  if (!Game.SoundOn || !players) return;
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

}  // namespace sound
