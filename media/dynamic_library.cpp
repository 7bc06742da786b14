// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/dynamic_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace media::dynamic {

#if defined(_WIN32)
void* Open(const char* name, std::string& error) {
  HMODULE library = LoadLibraryA(name);
  if (library == nullptr) {
    error = std::string("cannot load ") + name + ": error " + std::to_string(GetLastError());
  }
  return reinterpret_cast<void*>(library);
}
// Null when the library has no such name; Bind turns that into its error text.
void* Symbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
#else
void* Open(const char* name, std::string& error) {
  // RTLD_NOW resolves the library's undefined functions here, so an unmet dependency fails the
  // load and not a later call. RTLD_LOCAL keeps its names from serving libraries loaded
  // afterwards.
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // Read once and kept: dlerror clears its message when called, so a second call would return
    // null.
    const char* reason = dlerror();
    error =
        std::string("cannot load ") + name + ": " + (reason != nullptr ? reason : "unknown error");
  }
  return library;
}
void* Symbol(void* library, const char* name) {
  return dlsym(library, name);
}
#endif

}  // namespace media::dynamic
