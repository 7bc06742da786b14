// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A file held open by its descriptor once it has been looked at: whatever later
// replaces or changes the path (a package upgrade renames a new file over it), what
// is read is the file that was opened. Reads at an offset, from any thread.

#include <cstdint>
#include <memory>
#include <string>

namespace media::internal {

class HeldFile {
 public:
  // The regular file at `path`, opened without waiting (a pipe, a device or a file
  // another process holds a lease on is not waited for); null when it cannot be.
  static std::shared_ptr<HeldFile> Open(const std::string& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Its size when it was opened.
  std::uint64_t Size() const { return size_; }
  // Reads exactly `count` bytes at `offset`; false when the file holds fewer.
  bool ReadAt(std::uint64_t offset, void* out, std::uint64_t count) const;
  // Reads `count` bytes at `offset` into `out`; false when the file holds fewer.
  bool ReadAt(std::uint64_t offset, std::string& out, std::uint64_t count) const;

 private:
  HeldFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  int fd_;
  std::uint64_t size_;
};

}  // namespace media::internal
