#include "sdl_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace media::sdl {
namespace {

#if defined(_WIN32)
using Handle = HMODULE;
Handle OpenLibrary(const char* name) {
  return LoadLibraryA(name);
}
void* Symbol(Handle library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(library, name));
}
std::string LastError() {
  return "error " + std::to_string(GetLastError());
}
#else
using Handle = void*;
Handle OpenLibrary(const char* name) {
  return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}
void* Symbol(Handle library, const char* name) {
  return dlsym(library, name);
}
std::string LastError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}
#endif

struct Loaded {
  bool ok = false;
  std::string error;
};

template <typename Function>
bool Bind(Handle library, const char* name, Function& pointer, std::string& error) {
  pointer = reinterpret_cast<Function>(Symbol(library, name));
  if (pointer == nullptr) error = std::string("no ") + name + " in the sound library";
  return pointer != nullptr;
}

void Clear() {
#define KOLTSEGRAD_CLEAR(name) name = nullptr;
  KOLTSEGRAD_SDL_FUNCTIONS(KOLTSEGRAD_CLEAR)
  KOLTSEGRAD_MIXER_FUNCTIONS(KOLTSEGRAD_CLEAR)
#undef KOLTSEGRAD_CLEAR
}

Loaded LoadOnce() {
  Loaded result;
  // Never closed: the mixer's thread and FluidSynth live until the program ends.
  const Handle sdl = OpenLibrary(KOLTSEGRAD_SDL_LIBRARY);
  if (sdl == nullptr) {
    result.error = std::string("cannot load " KOLTSEGRAD_SDL_LIBRARY ": ") + LastError();
    return result;
  }
  const Handle mixer = OpenLibrary(KOLTSEGRAD_MIXER_LIBRARY);
  if (mixer == nullptr) {
    result.error = std::string("cannot load " KOLTSEGRAD_MIXER_LIBRARY ": ") + LastError();
    return result;
  }
  bool ok = true;
#define KOLTSEGRAD_BIND_SDL(name) ok = ok && Bind(sdl, #name, name, result.error);
#define KOLTSEGRAD_BIND_MIXER(name) ok = ok && Bind(mixer, #name, name, result.error);
  KOLTSEGRAD_SDL_FUNCTIONS(KOLTSEGRAD_BIND_SDL)
  KOLTSEGRAD_MIXER_FUNCTIONS(KOLTSEGRAD_BIND_MIXER)
#undef KOLTSEGRAD_BIND_SDL
#undef KOLTSEGRAD_BIND_MIXER
  if (!ok) Clear();
  result.ok = ok;
  return result;
}

}  // namespace

bool Load(std::string& error) {
  static const Loaded loaded = LoadOnce();
  error = loaded.error;
  return loaded.ok;
}

}  // namespace media::sdl
