// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The game finds Snd/ in its working directory; the tests run from the source tree.

#include <gtest/gtest.h>

#include <filesystem>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::filesystem::current_path(KOLTSEGRAD_SOURCE_DIR);
  return RUN_ALL_TESTS();
}
