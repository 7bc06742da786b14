#pragma once
// The four sounds of the game, each on a player of its own, gated by the sound switch:
// the step, the lift and the drop of a ring, and the victory music.

#include "media/media_player.h"

namespace sound {

enum class Cue { Move, Lift, Put, VictoryMusic };

// The players of the four sounds, one each for the whole run.
struct CuePlayers {
  media::MediaPlayer movplay{"Snd\\MOVE.WAV"};        // a step
  media::MediaPlayer dingplay{"Snd\\q2.wav"};         // a ring lifted
  media::MediaPlayer putplayer{"Snd\\q1.wav"};        // a ring lowered
  media::MediaPlayer MediaPlayer1{"Snd\\music.mid"};  // the victory music
};

// Made as the main window is created: the three cue players open at once; the
// music is opened afresh at each win. From then on the sound device is given back
// after a quiet spell, by a single-shot timer armed whenever a sound starts.
void OpenPlayers();
// Stops and releases every player; at the end, once the sound has ended.
void ClosePlayers();
// The players while they exist (between OpenPlayers and ClosePlayers).
CuePlayers& Players();

// Returns at once; the sound plays in the background. Silent while sound is off.
void PlayCue(Cue cue);

// Whether a win is one move away. While it is, the victory music's synthesiser is
// made in the background, so that the win's window and music need not wait for it.
void ExpectVictory(bool near);

}  // namespace sound
