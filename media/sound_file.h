#pragma once
// Reading a sound file safely: whatever the path names (a pipe, a device, a folder,
// a huge or sparse file), the read neither waits nor runs out of memory.

#include <cstddef>
#include <cstdint>
#include <string>

namespace media::internal {

// No sound of the game comes near this; anything larger is refused from its size.
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t{64} << 20;  // 64 MiB

// Reads the whole regular file at `path` into `bytes`, checking it as a MIDI file
// when `midi`. Returns the reason for refusing it, or empty on success. The file is
// opened without waiting and checked on the opened descriptor, so a pipe swapped in
// after the first look is refused too.
std::string ReadSoundFile(const std::string& path, bool midi, std::string& bytes);

// The `count`-byte big-endian number at `at` (MIDI's byte order); the caller checks
// the bounds.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int count);

}  // namespace media::internal
