#pragma once
// The audio device shared by every player and beep. Opening it may fail (no sound
// card); the game then runs silently.

namespace media {

// Opens the mixer once; later calls return the first result.
bool OpenAudio();
// Closes every player's sound and the device (at program end).
void CloseAudio();
bool AudioAvailable();

// Stand-ins for the platform's message beeps: two short distinct tones made in memory.
void RefusalBeep();  // message beep type 1: a refused drop (sounds with sound switched off too)
void SoundOnBeep();  // message beep type 0: sound switched on, a refused keystroke
// Whether a beep is sounding now.
bool RefusalBeepSounding();
bool SoundOnBeepSounding();

}  // namespace media
