// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A hidden player bound to one sound file, standing in for the platform's media
// control: open, play in the background, close. Wave files play as mixer chunks
// on a channel of their own; MIDI files play as the mixer's music stream.

#include <string>

namespace media {

class MediaPlayer;
namespace internal {
void LoadIfPending(MediaPlayer& player);  // see CompleteOpening
}

class MediaPlayer {
 public:
  // `path` is relative to the working directory, or else to one of the sound folders
  // (sound_folders.h); '\\' is read as the separator.
  explicit MediaPlayer(std::string path);
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Closes first when open. Returns false (and prints one line on stderr naming
  // the file and the reason) when the file is missing or cannot be played.
  // While opening is deferred (media::DeferOpening) only the file is checked here;
  // the rest waits for media::CompleteOpening, which reports a failure the same
  // way and leaves the player closed.
  bool Open();
  // Returns at once. A playback still running goes on untouched; a finished one
  // starts again from the beginning. Does nothing when not open.
  void Play();
  // Stops what plays and releases the file.
  void Close();
  // For a MIDI file: reads it and makes its synthesiser on a thread of its own, so
  // that a later Open and Play of the same song find it ready instead of making it.
  // Returns at once; does nothing for a wave file, without a device or a soundfont
  // (Open reports what is missing). See ForgetMusicAhead.
  void PrepareAhead();

  bool IsOpen() const;
  bool IsPlaying() const;
  const std::string& Path() const { return path_; }

 private:
  friend void internal::LoadIfPending(MediaPlayer& player);
  // The part of opening that needs the device; closes the player on failure.
  bool Load();

  std::string path_;
  struct Impl;
  Impl* impl_ = nullptr;
};

}  // namespace media
