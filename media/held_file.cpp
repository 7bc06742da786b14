// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/held_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#if defined(_WIN32)
#include <io.h>

#include <mutex>
#else
#include <unistd.h>
#endif

#include "media/sound_file.h"

namespace media::internal {
namespace {

#if defined(_WIN32)
// No positioned read: one read at a time moves the descriptor's own offset.
std::mutex seekLock;
long long ReadAtOffset(int fd, void* out, unsigned count, std::uint64_t offset) {
  const std::lock_guard<std::mutex> lock(seekLock);
  if (_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
  return _read(fd, out, count);
}
#else
long long ReadAtOffset(int fd, void* out, std::size_t count, std::uint64_t offset) {
  // pread leaves the descriptor's own offset alone, so threads sharing it need no lock.
  return pread(fd, out, count, static_cast<off_t>(offset));
}
#endif

}  // namespace

std::shared_ptr<HeldFile> HeldFile::Open(const std::string& path) {
  const int fd = OpenWithoutWaiting(path);
  if (fd < 0) return nullptr;
  struct stat st = {};
  // Asks the open descriptor, not the path, so the file checked is the one read later even if the
  // path is replaced in between.
  if (fstat(fd, &st) != 0 || (st.st_mode & S_IFMT) != S_IFREG) {
    close(fd);
    return nullptr;
  }
  return std::shared_ptr<HeldFile>(new HeldFile(fd, static_cast<std::uint64_t>(st.st_size)));
}

HeldFile::~HeldFile() {
  close(fd_);
}

bool HeldFile::ReadAt(std::uint64_t offset, void* out, std::uint64_t count) const {
  auto* bytes = static_cast<char*>(out);
  // One read may return less than asked, so the loop goes on from where it stopped. A count of 0
  // succeeds without reading.
  while (count > 0) {
    // At most 1 GiB a turn, which fits the unsigned count: 2.5 GiB takes at least three reads.
    const auto got = ReadAtOffset(
        fd_, bytes, static_cast<unsigned>(std::min<std::uint64_t>(count, 1U << 30)), offset);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the end of the file came before `count` bytes; `out` may then be partly filled.
    if (got <= 0) return false;
    bytes += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::uint64_t>(got);
  }
  return true;
}

bool HeldFile::ReadAt(std::uint64_t offset, std::string& out, std::uint64_t count) const {
  // Refused before the resize, so a count larger than the file allocates nothing. The offset is
  // left to the read: with 100 bytes, 20 at offset 90 pass here, 10 arrive, and the next read
  // returns 0, giving false.
  if (count > size_) return false;
  out.resize(static_cast<std::size_t>(count));
  return ReadAt(offset, out.data(), count);
}

}  // namespace media::internal
