// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Reading a sound file safely: whatever the path names (a pipe, a device, a folder,
// a huge or sparse file), the read neither waits nor runs out of memory.

#include <cstddef>
#include <cstdint>
#include <string>

namespace media::internal {

// Reads the whole regular file at `path` into `bytes` and checks it as the victory
// music when `midi`, else as a cue (sound_format.h, which also bounds the file's size). Returns the
// reason for refusing it, or empty on success. The file is opened without waiting and checked on
// the opened descriptor, so a pipe swapped in after the first look is refused too.
std::string ReadSoundFile(const std::string& path, bool midi, std::string& bytes);

// Opens `path` for reading without waiting (a pipe, a device or a leased file answer at
// once) and without handing the descriptor to children; -1 with errno on failure.
int OpenWithoutWaiting(const std::string& path);

// The `count`-byte big-endian number at `at` (MIDI's byte order); the caller checks
// the bounds.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int count);

}  // namespace media::internal
