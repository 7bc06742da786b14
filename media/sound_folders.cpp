// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/sound_folders.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace media {
namespace {

std::vector<std::string>& Folders() {
  static std::vector<std::string> folders;
  return folders;
}

// Present at all: a broken file found first is reported rather than passed over.
bool Present(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

}  // namespace

void SetSoundFolders(std::vector<std::string> folders) {
  std::erase_if(folders, [](const std::string& folder) {
    return !std::filesystem::path(folder).is_absolute();
  });
  Folders() = std::move(folders);
}

namespace internal {

std::string FindSoundFile(const std::string& relative) {
  const std::filesystem::path name(relative);
  if (name.is_absolute() || Present(name)) return relative;
  for (const std::string& folder : Folders()) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (Present(candidate)) return candidate.string();
  }
  return relative;
}

}  // namespace internal
}  // namespace media
