// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the fuzz entry points share. A broken property prints why and aborts: libFuzzer
// keeps the input as a crash, and the replay tests fail on it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

[[noreturn]] inline void Fail(const std::string& why) {
  std::fprintf(stderr, "property broken: %s\n", why.c_str());
  std::fflush(stderr);
  std::abort();
}

inline void Expect(bool holds, const char* why) {
  if (!holds) Fail(why);
}

}  // namespace fuzz
