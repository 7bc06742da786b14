// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "media/sound_format.h"

namespace media::internal {
namespace {

// Formatters of different versions space these masks differently.
// clang-format off
#if !defined(S_ISDIR)
#define S_ISDIR(mode) (((mode) & S_IFMT) == S_IFDIR)
#endif
#if !defined(S_ISREG)
#define S_ISREG(mode) (((mode) & S_IFMT) == S_IFREG)
#endif
// clang-format on
#if !defined(O_NONBLOCK)
constexpr int O_NONBLOCK = 0;  // Windows: no pipes to wait on among plain paths
#endif
#if !defined(O_CLOEXEC)
constexpr int O_CLOEXEC = 0;
#endif
#if !defined(O_NOCTTY)
constexpr int O_NOCTTY = 0;
#endif
#if !defined(O_BINARY)
constexpr int O_BINARY = 0;
#endif

std::string TypeReason(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "is a directory, not a sound file";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return {};
}

std::string SizeReason(const struct stat& st, bool midi) {
  if (st.st_size == 0) return "file is empty";
  const std::size_t bound = midi ? kMaxSongFileBytes : kMaxCueFileBytes;
  if (static_cast<std::uintmax_t>(st.st_size) > bound) {
    return "file is larger than " + std::to_string(bound >> 20) + " MiB, too large for " +
           (midi ? "the victory music" : "a cue");
  }
  return {};
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

int OpenWithoutWaiting(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_BINARY);
}

std::string ReadSoundFile(const std::string& path, bool midi, std::string& bytes) {
  bytes.clear();
  // A first look without opening: a device or a pipe is never opened at all.
  struct stat st = {};
  if (stat(path.c_str(), &st) != 0) {
    return errno == ENOENT ? "file not found" : std::strerror(errno);
  }
  if (std::string reason = TypeReason(st); !reason.empty()) return reason;
  if (std::string reason = SizeReason(st, midi); !reason.empty()) return reason;

  // Opening without waiting, and looking again at what was opened: the path may
  // have been replaced by a pipe in between.
  Descriptor file{OpenWithoutWaiting(path)};
  if (file.fd < 0) return std::string("cannot read: ") + std::strerror(errno);
  if (fstat(file.fd, &st) != 0) return std::string("cannot read: ") + std::strerror(errno);
  if (std::string reason = TypeReason(st); !reason.empty()) return reason;
  if (std::string reason = SizeReason(st, midi); !reason.empty()) return reason;

  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto got = read(file.fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return std::string("cannot read: ") + std::strerror(errno);
    }
    if (got == 0) break;  // cut short while we read: take what is there
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  std::string reason;
  if (bytes.empty()) {
    reason = "file is empty";
  } else {
    reason = midi ? CheckSong(bytes) : CheckCue(bytes);
  }
  if (!reason.empty()) bytes.clear();
  return reason;
}

}  // namespace media::internal
