// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform-specific choices of the sound layer, in one place. Elsewhere than
// Linux the soundfont comes from SDL_SOUNDFONTS and stderr is left alone.

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <pthread.h>
#include <unistd.h>
#include <csignal>
#include <ctime>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "media/audio_internal.h"
#include "media/sdl_library.h"
#include "media/sound_file.h"

namespace media::internal {
namespace {

// Debian's timgm6mb-soundfont first: at 6 MB FluidSynth loads it in about 15 ms.
// Then the General MIDI soundfont that sf2-soundfont-gm or sf3-soundfont-gm provides
// (whichever package of the kind is installed: FluidR3 is larger and slower to load).
constexpr std::string_view kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
};

// `text` with control characters, quotes and backslashes escaped: one line whatever
// it holds, and no terminal control sequence.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
      constexpr char kHex[] = "0123456789abcdef";
      escaped += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// A setting as the user wrote it, in quotes and on one line whatever it holds.
std::string Quoted(std::string_view text) {
  return '"' + Escaped(text) + '"';
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string DeviceFailure(const std::string& error) {
  // SDL repeats the driver's name as given, control characters and all.
  std::string detail = Escaped(error);
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver != nullptr && *driver != '\0') {
    detail = "SDL_AUDIODRIVER=" + Quoted(driver) + ": " + detail;
  }
  return detail;
}

void ConfigureAudioDriver() {
  // SDL itself picks PipeWire, PulseAudio or ALSA, whichever answers, and honours
  // SDL_AUDIODRIVER. We only name the stream for the desktop's volume mixer.
  sdl::SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Кольцеград");
  sdl::SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Звуки игры");
  sdl::SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
}

// On a machine without a sound card ALSA prints a screenful of its own while SDL
// probes it; the one line OpenAudio prints, with SDL's reason, says it better. The
// device may be opened on a thread of its own while the synthesiser quiets stderr on
// the GUI thread: the first to begin silences it, the last to end gives it back, and
// meanwhile Say writes to the real stderr kept aside.
namespace {
std::mutex quietLock;
// Unused where stderr is left alone (Windows).
[[maybe_unused]] int quietDepth = 0;
[[maybe_unused]] int realStderr = -1;  // while quiet
}  // namespace

#if defined(__linux__)
QuietStderr::QuietStderr() {
  const std::lock_guard<std::mutex> lock(quietLock);
  if (quietDepth++ > 0) return;
  std::fflush(stderr);
  realStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (realStderr >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);
}

QuietStderr::~QuietStderr() {
  const std::lock_guard<std::mutex> lock(quietLock);
  if (--quietDepth > 0) return;
  std::fflush(stderr);
  if (realStderr < 0) return;
  dup2(realStderr, STDERR_FILENO);
  close(realStderr);
  realStderr = -1;
}
#else
QuietStderr::QuietStderr() = default;
QuietStderr::~QuietStderr() = default;
#endif

std::vector<std::string> FindSoundFonts() {
  // SDL_SOUNDFONTS (semicolon-separated, as SDL_mixer reads it) lets the user choose;
  // every file it names is a candidate, tried in turn.
  std::vector<std::string> fonts;
  if (const char* env = std::getenv("SDL_SOUNDFONTS"); env != nullptr && *env != '\0') {
    std::string_view list = env;
    while (!list.empty()) {
      const auto end = list.find(';');
      std::string path(list.substr(0, end));
      if (!path.empty() && IsFile(path)) fonts.push_back(path);
      list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return fonts;
  }
  for (const std::string& path : SoundFontCandidates()) {
    if (IsFile(path)) fonts.push_back(path);
  }
  return fonts;
}

std::vector<std::string> SoundFontCandidates() {
  return {std::begin(kSoundFonts), std::end(kSoundFonts)};
}

// FluidSynth reads the whole soundfont when the victory music is first opened;
// asking the kernel to read it ahead now spares that moment a cold disk.
void PrefetchSoundFont() {
#if defined(__linux__)
  const std::vector<std::string> fonts = FindSoundFonts();
  if (fonts.empty()) return;
  const std::string& font = fonts.front();
  // Without waiting: another process may hold a lease on the file, and this runs on
  // the GUI thread.
  const int fd = OpenWithoutWaiting(font);
  if (fd < 0) return;
  posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
  close(fd);
#endif
}

std::string SoundFontHint(bool found) {
  if (const char* env = std::getenv("SDL_SOUNDFONTS"); env != nullptr && *env != '\0') {
    // Only regular files are tried: a folder or a device is no soundfont file.
    return "none of SDL_SOUNDFONTS=" + Quoted(env) +
           (found ? " is a usable soundfont" : " is a soundfont file");
  }
  return found ? "the General MIDI soundfont in /usr/share/sounds did not load"
               : "no General MIDI soundfont in /usr/share/sounds (install timgm6mb-soundfont)";
}

void Say(const std::string& line) {
#if defined(__unix__) || defined(__APPLE__)
  // With stderr a pipe nobody reads, a write would end the game by SIGPIPE: the
  // signal is held back for this thread while writing, and taken if it came.
  sigset_t pipeOnly;
  sigset_t previous;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  sigset_t pending;
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  {
    const std::lock_guard<std::mutex> lock(quietLock);
    // Only when it can be written at once: a pipe nobody reads fills up, and a
    // blocking write would then hold the game for good. A line is far shorter than
    // what a pipe takes in one piece, so a pipe with room takes it whole.
    const std::string text = line.substr(0, PIPE_BUF - 1) + "\n";
    pollfd out = {realStderr >= 0 ? realStderr : STDERR_FILENO, POLLOUT, 0};
    if (poll(&out, 1, 0) == 1 && (out.revents & POLLOUT) != 0) {
      [[maybe_unused]] const auto written = write(out.fd, text.data(), text.size());
    }
  }
  sigpending(&pending);
  if (!alreadyPending && sigismember(&pending, SIGPIPE) == 1) {
#if defined(__linux__)
    const timespec now{};
    sigtimedwait(&pipeOnly, nullptr, &now);
#else
    int taken = 0;
    sigwait(&pipeOnly, &taken);
#endif
  }
  std::clearerr(stderr);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
#else
  std::fputs((line + "\n").c_str(), stderr);
  std::fflush(stderr);
#endif
}

void GiveBackHeap() {
#if defined(__GLIBC__)
  // glibc keeps freed memory in its arenas; the synthesiser's megabytes go back now.
  malloc_trim(0);
#endif
}

}  // namespace media::internal
