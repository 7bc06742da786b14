// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Writes `text` on stdout; when it cannot be written (a full disk, /dev/full) says so
// on stderr and answers 1, as the standard tools do.
int Answer(const char* text) {
  errno = 0;
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "koltsegrad: write error: %s\n",
               error != 0 ? std::strerror(error) : "output not written");
  return 1;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option == "--version") {
    return Answer(
        "koltsegrad " KOLTSEGRAD_VERSION
        "\n"
        "Copyright (C) 2004-2026 Telvorin\n"
        "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n");
  }
  if (option == "--help" || option == "-h") {
    return Answer(
        "Usage: koltsegrad [--help | --version]\n"
        "Кольцеград (Koltsegrad): the three-peg ring puzzle. Move the stack of rings\n"
        "from the left peg to the right one with an electromagnet on a rail.\n"
        "\n"
        "Without options the game opens its window.\n"
        "  --help     show this help and exit\n"
        "  --version  show the version and exit\n"
        "\n"
        "Keys: Left and Right move the magnet, Space switches it on and off,\n"
        "F2 starts a new game.\n");
  }
  return std::nullopt;
}
