// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/media_player.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "media/audio.h"
#include "media/audio_internal.h"
#include "media/sdl_library.h"
#include "media/sound_file.h"
#include "media/sound_folders.h"

namespace media {
namespace {

bool IsMidiName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".mid" || ext == ".midi";
}

void Report(const std::string& path, const std::string& reason) {
  internal::Say("media: cannot open sound file \"" + path + "\": " + reason);
}

}  // namespace

struct MediaPlayer::Impl {
  bool midi = false;
  std::string file;  // the path with '/' separators
  std::string wav;   // a wave file's bytes until it is loaded
  std::string song;  // a MIDI file's bytes, checked; played from memory
  Mix_Chunk* chunk = nullptr;
  int channel = -1;
  bool pending = false;  // opened while opening was deferred; not loaded yet
};

MediaPlayer::MediaPlayer(std::string path) : path_(std::move(path)) {}

MediaPlayer::~MediaPlayer() {
  Close();
}

bool MediaPlayer::Open() {
  Close();
  std::string file = path_;
  std::replace(file.begin(), file.end(), '\\', '/');
  file = internal::FindSoundFile(file);
  const bool midi = IsMidiName(file);

  // The file is read and checked even without a device: a missing sound is worth a
  // line. What was read is what plays; the path is not opened again.
  std::string bytes;
  if (std::string reason = internal::ReadSoundFile(file, midi, bytes); !reason.empty()) {
    Report(file, reason);
    return false;
  }
  impl_ = new Impl();
  impl_->midi = midi;
  impl_->file = file;
  if (midi) {
    impl_->song = std::move(bytes);
  } else {
    impl_->wav = std::move(bytes);
  }
  internal::RegisterPlayer(this);
  if (internal::OpeningDeferred()) {
    impl_->pending = true;
    return true;
  }
  return Load();
}

bool MediaPlayer::Load() {
  impl_->pending = false;
  bool ready = internal::EnsureAudio();
  if (!ready && internal::DeviceOpening()) {
    impl_->pending = true;  // loaded when the device has answered
    return true;
  }
  if (!ready) ready = internal::EnsureAudio();  // it may have answered just now
  if (!ready) {
    // No device: already reported once by OpenAudio; the game simply stays silent.
    Close();
    return false;
  }
  const std::string file = impl_->file;
  if (impl_->midi) {
    if (std::string reason = internal::PrepareMusic(impl_->song); !reason.empty()) {
      Report(file, reason);
      Close();
      return false;
    }
    return true;
  }
  const std::string wav = std::move(impl_->wav);
  impl_->chunk =
      sdl::Mix_LoadWAV_RW(sdl::SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (impl_->chunk == nullptr) {
    Report(file, std::string("not playable (") + sdl::SDL_GetError() + ")");
    Close();
    return false;
  }
  impl_->channel = internal::AcquireChannel();
  return true;
}

void MediaPlayer::Play() {
  if (impl_ != nullptr && impl_->pending) CompleteOpening();
  if (impl_ == nullptr || !internal::Awake()) return;
  if (impl_->midi) {
    internal::PlayMusic(impl_->song, this);
    return;
  }
  if (IsPlaying()) return;  // a cue still sounding goes on rather than stutter
  sdl::Mix_PlayChannelTimed(impl_->channel, impl_->chunk, 0, -1);
}

void MediaPlayer::PrepareAhead() {
  std::string file = path_;
  std::replace(file.begin(), file.end(), '\\', '/');
  file = internal::FindSoundFile(file);
  if (!IsMidiName(file) || !AudioAvailable()) return;
  std::string song;
  if (!internal::ReadSoundFile(file, true, song).empty()) return;
  internal::PrepareMusicAhead(song);
}

void MediaPlayer::Close() {
  if (impl_ == nullptr) return;
  if (impl_->midi) {
    internal::StopMusic(this);
  } else {
    internal::ReleaseChannel(impl_->channel);
    internal::FreeChunk(impl_->chunk);
  }
  internal::UnregisterPlayer(this);
  delete impl_;
  impl_ = nullptr;
}

namespace internal {

void LoadIfPending(MediaPlayer& player) {
  if (player.impl_ != nullptr && player.impl_->pending) player.Load();
}

}  // namespace internal

bool MediaPlayer::IsOpen() const {
  return impl_ != nullptr;
}

bool MediaPlayer::IsPlaying() const {
  if (impl_ == nullptr || impl_->pending || !internal::DeviceOpen()) return false;
  if (impl_->midi) return internal::MusicPlaying(this);
  return sdl::Mix_Playing(impl_->channel) != 0 && sdl::Mix_GetChunk(impl_->channel) == impl_->chunk;
}

}  // namespace media
