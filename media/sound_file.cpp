#include "sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace media::internal {
namespace {

#if !defined(S_ISDIR)
#define S_ISDIR(mode) (((mode)&S_IFMT) == S_IFDIR)
#endif
#if !defined(S_ISREG)
#define S_ISREG(mode) (((mode)&S_IFMT) == S_IFREG)
#endif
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
  for (at += 8 + std::size_t{header}; at + 8 <= bytes.size();) {
    const std::size_t length = BigEndian(bytes, at + 4, 4);
    if (length > bytes.size() - at - 8) return "MIDI file is cut short";
    tracks += bytes.compare(at, 4, "MTrk") == 0 ? 1 : 0;
    at += 8 + length;
  }
  return tracks == 0 ? "MIDI file has no tracks" : "";
}

std::string TypeReason(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "is a directory, not a sound file";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return {};
}

std::string SizeReason(const struct stat& st) {
  if (st.st_size == 0) return "file is empty";
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSoundFileBytes) {
    return "file is larger than 64 MiB, too large for a sound";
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

std::string ReadSoundFile(const std::string& path, bool midi, std::string& bytes) {
  bytes.clear();
  // A first look without opening: a device or a pipe is never opened at all.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    return errno == ENOENT ? "file not found" : std::strerror(errno);
  }
  if (std::string reason = TypeReason(st); !reason.empty()) return reason;
  if (std::string reason = SizeReason(st); !reason.empty()) return reason;

  // Opening without waiting, and looking again at what was opened: the path may
  // have been replaced by a pipe in between.
  Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_BINARY)};
  if (file.fd < 0) return std::string("cannot read: ") + std::strerror(errno);
  if (fstat(file.fd, &st) != 0) return std::string("cannot read: ") + std::strerror(errno);
  if (std::string reason = TypeReason(st); !reason.empty()) return reason;
  if (std::string reason = SizeReason(st); !reason.empty()) return reason;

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
  } else if (midi) {
    reason = CheckMidi(bytes);
  } else if (bytes.size() < 12) {
    reason = "too short to be a sound file";
  }
  if (!reason.empty()) bytes.clear();
  return reason;
}

}  // namespace media::internal
