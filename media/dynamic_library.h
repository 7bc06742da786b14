// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Loading a shared library at run time and binding its functions by name.

#include <string>

namespace media::dynamic {

// Never closed: the libraries' threads and data live until the program ends.
// Null on failure, with the reason in `error`.
void* Open(const char* name, std::string& error);

// Sets `pointer` to the function `name` of `library`; on failure names it in `error`.
template <typename Function>
bool Bind(void* library, const char* name, Function& pointer, std::string& error);

void* Symbol(void* library, const char* name);

// What binding a library's functions came to.
struct Loaded {
  bool ok = false;
  std::string error;
};

// Runs `bind` on the first call only; every call reports its outcome.
template <Loaded (*bind)()>
bool LoadOnce(std::string& error) {
  static const Loaded loaded = bind();
  error = loaded.error;
  return loaded.ok;
}

template <typename Function>
bool Bind(void* library, const char* name, Function& pointer, std::string& error) {
  pointer = reinterpret_cast<Function>(Symbol(library, name));
  if (pointer == nullptr) error = std::string("no ") + name + " in the sound library";
  return pointer != nullptr;
}

}  // namespace media::dynamic
