// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a sound named relative to the working directory is found: the working
// directory first, then the sound folders in their order.
#include "media/sound_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/media/media_test_support.h"

namespace {

namespace fs = std::filesystem;
using media_test::ScratchDir;

struct Lookup {
  const char* name;
  std::vector<std::string> hasIt;  // of "cwd", "first", "second"; "none" for a dangling link
  bool relativeFolderFirst;        // an entry "second" given as a relative path too
  std::string expected;            // "cwd", "first", "second" or "as given"
};

class SoundFolders : public testing::TestWithParam<Lookup> {
 protected:
  void SetUp() override {
    oldCwd_ = fs::current_path();
    for (const char* place : {"cwd", "first", "second"}) {
      fs::create_directories(fs::path(scratch_.File(place)) / "Snd");
    }
    fs::current_path(scratch_.File("cwd"));
  }
  void TearDown() override {
    fs::current_path(oldCwd_);
    media::SetSoundFolders({});
  }
  std::string In(const std::string& place) const { return scratch_.File(place) + "/Snd/q1.wav"; }

  ScratchDir scratch_;
  fs::path oldCwd_;
};

TEST_P(SoundFolders, FindsTheFirstPlaceThatHoldsTheFile) {
  const Lookup& c = GetParam();
  for (const std::string& place : c.hasIt) {
    if (place == "none") {
      fs::create_symlink(scratch_.File("nowhere"), "Snd/q1.wav");  // found, then reported
    } else {
      media_test::WriteBytes(In(place), "RIFF");
    }
  }
  std::vector<std::string> folders{scratch_.File("first"), scratch_.File("second")};
  if (c.relativeFolderFirst) folders.insert(folders.begin(), "../second");
  media::SetSoundFolders(folders);

  const std::string found = media::internal::FindSoundFile("Snd/q1.wav");
  const std::string expected =
      c.expected == "cwd" || c.expected == "as given" ? "Snd/q1.wav" : In(c.expected);
  EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundFolders,
    testing::Values(Lookup{"working_directory_first", {"cwd", "first", "second"}, false, "cwd"},
                    Lookup{"then_the_first_folder", {"first", "second"}, false, "first"},
                    Lookup{"then_the_next", {"second"}, false, "second"},
                    Lookup{"nowhere_the_name_as_given", {}, false, "as given"},
                    Lookup{"a_dangling_link_here_is_still_here", {"none", "first"}, false, "cwd"},
                    Lookup{"relative_folders_ignored", {"second"}, true, "second"}),
    [](const testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

TEST(SoundFolderPaths, AbsolutePathIsTakenAsItIs) {
  ScratchDir scratch;
  media::SetSoundFolders({scratch.File("")});
  EXPECT_EQ(media::internal::FindSoundFile("/nonexistent/Snd/q1.wav"), "/nonexistent/Snd/q1.wav");
  media::SetSoundFolders({});
}

}  // namespace
