#pragma once
// The four sounds of the game, each on a player of its own, gated by the sound switch.

namespace sound {

enum class Cue { Move, Lift, Put, VictoryMusic };

// Returns at once; the sound plays in the background. Silent while sound is off.
void PlayCue(Cue cue);

}  // namespace sound
