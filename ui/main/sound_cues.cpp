#include "sound_cues.h"

#include "MainU.h"
#include "win.h"
#include "windows.h"

namespace sound {

void PlayCue(Cue cue) {
  if (!Game.SoundOn) return;
  switch (cue) {
    case Cue::Move:
      Form1->movplay.Play();
      break;
    case Cue::Lift:
      Form1->dingplay.Play();
      break;
    case Cue::Put:
      Form1->putplayer.Play();
      break;
    case Cue::VictoryMusic:
      // Opened afresh each time, which stops an earlier victory music.
      if (victory->MediaPlayer1.Open()) victory->MediaPlayer1.Play();
      break;
  }
}

}  // namespace sound
