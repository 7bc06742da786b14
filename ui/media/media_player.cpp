#include "media_player.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "audio.h"
#include "audio_internal.h"
#include "sdl_library.h"

namespace media {
namespace {

bool IsMidiName(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".mid" || ext == ".midi";
}

void Report(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "media: cannot open sound file \"%s\": %s\n", path.c_str(), reason.c_str());
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// FluidSynth accepts any bytes that begin with "MThd" and only finds out while
// playing (in silence), so the chunk structure is checked here.
std::string CheckMidi(const std::string& bytes) {
  std::size_t at = 0;
  if (bytes.compare(0, 4, "RIFF") == 0 && bytes.size() >= 12 && bytes.compare(8, 4, "RMID") == 0) {
    at = bytes.find("MThd", 12);  // RIFF-wrapped: the standard file sits in its data chunk
    if (at == std::string::npos) return "RIFF MIDI file without MIDI data";
  }
  if (bytes.compare(at, 4, "MThd") != 0) return "not a MIDI file";
  if (bytes.size() < at + 14) return "MIDI file is cut short";
  const std::uint32_t header = BigEndian(bytes, at + 4, 4);
  const std::uint32_t format = BigEndian(bytes, at + 8, 2);
  if (header < 6 || format > 2 || BigEndian(bytes, at + 12, 2) == 0) return "bad MIDI header";
  int tracks = 0;
  for (at += 8 + header; at + 8 <= bytes.size();) {
    const std::size_t length = BigEndian(bytes, at + 4, 4);
    if (at + 8 + length > bytes.size()) return "MIDI file is cut short";
    tracks += bytes.compare(at, 4, "MTrk") == 0 ? 1 : 0;
    at += 8 + length;
  }
  return tracks == 0 ? "MIDI file has no tracks" : "";
}

// Checks what the mixer would report vaguely or not at all: a directory or a pipe
// (reading one would block), an empty or unreadable file, a broken MIDI file.
// Returns the reason, or empty when the file looks playable.
std::string CheckFile(const std::string& path, bool midi) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return "file not found";
  if (ec) return ec.message();
  if (fs::is_directory(status)) return "is a directory, not a sound file";
  if (!fs::is_regular_file(status)) return "not a regular file";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (size == 0) return "file is empty";

  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("cannot read: ") + std::strerror(errno);
  if (!midi) return size < 12 ? "too short to be a sound file" : "";
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return "cannot read";
  return CheckMidi(bytes);
}

}  // namespace

struct MediaPlayer::Impl {
  bool midi = false;
  std::string file;  // the path with '/' separators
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
  const bool midi = IsMidiName(file);

  // The file is checked even without a device: a missing sound is worth a line.
  if (std::string reason = CheckFile(file, midi); !reason.empty()) {
    Report(file, reason);
    return false;
  }
  impl_ = new Impl{midi, file};
  internal::RegisterPlayer(this);
  if (internal::OpeningDeferred()) {
    impl_->pending = true;
    return true;
  }
  return Load();
}

bool MediaPlayer::Load() {
  impl_->pending = false;
  // No device: already reported once by OpenAudio; the game simply stays silent.
  if (!internal::EnsureAudio()) {
    Close();
    return false;
  }
  const std::string file = impl_->file;
  if (impl_->midi) {
    if (std::string reason = internal::LoadMusic(file); !reason.empty()) {
      Report(file, reason);
      Close();
      return false;
    }
    return true;
  }
  impl_->chunk = sdl::Mix_LoadWAV_RW(sdl::SDL_RWFromFile(file.c_str(), "rb"), 1);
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
    internal::PlayMusic(impl_->file, this);
    return;
  }
  if (IsPlaying()) return;  // a cue still sounding goes on rather than stutter
  sdl::Mix_PlayChannelTimed(impl_->channel, impl_->chunk, 0, -1);
}

void MediaPlayer::Close() {
  if (impl_ == nullptr) return;
  if (impl_->midi) {
    internal::StopMusic(this);
  } else {
    internal::ReleaseChannel(impl_->channel);
    if (impl_->chunk != nullptr) sdl::Mix_FreeChunk(impl_->chunk);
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
