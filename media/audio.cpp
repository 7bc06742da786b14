// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/audio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "media/audio_internal.h"
#include "media/latch.h"
#include "media/media_player.h"
#include "media/music_stream.h"
#include "media/music_synth.h"
#include "media/sdl_library.h"

// Everything here runs on the GUI thread; SDL_mixer's own audio thread only mixes the
// chunks and the song we hand it, and tells when a sound ends (SoundEnded). Two things
// run on threads of their own and touch nothing else here: the device's opening in the
// game (see Opening) and a synthesiser made ahead of the victory music
// (music_stream.cpp).

namespace media {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a cue to feel immediate
constexpr int kRefusalChannel = 0;
constexpr int kSoundOnChannel = 1;
constexpr int kFirstPlayerChannel = 2;
constexpr int kInitialChannels = 16;
// The ends of sounds and of the threads' work are told; only should a tell go missing
// is the rest looked at again after this.
constexpr std::chrono::milliseconds kBackstop = std::chrono::minutes(1);
// SDL's device numbers: the mixer's is the only device the program opens.
constexpr SDL_AudioDeviceID kLastDeviceId = 16;
// How often a lost device is tried again. SDL tells of no sound server coming back, so
// this stays a timed retry.
constexpr std::chrono::milliseconds kRetry = std::chrono::seconds(1);

// kOpening: being opened on a thread of its own (see Opening).
// kResting: opened once, closed again after a quiet spell (see RestIfQuiet).
// kEnded: still open, but the program is ending and nothing is to sound (EndAudio).
// kAbandoned: the program ended while the device was still being opened.
// kLost: it stopped taking sound (its sound server went away) and was closed; it is
// opened again in the background (kOpening meanwhile) until it answers.
enum class Device { kUntried, kOpening, kOpen, kResting, kFailed, kEnded, kAbandoned, kLost };
using Clock = std::chrono::steady_clock;

// Loading the libraries and opening the device can take as long as a sound server
// likes to answer (a hung one: a minute, or for ever), so in the game it runs on a
// thread of its own, which nothing ever waits for. The GUI thread takes the device
// over when it next asks for it (Adopt); until then the game is silent.
struct Opening {
  internal::Latch done;
  std::string failure;  // the line to print; empty when the device opened
  bool subsystemOnly = false;
  // Told when the opening has done, from its thread, so that the GUI thread takes
  // the device over (and lets it rest) without waiting for the next sound.
  RestScheduler doneTold = nullptr;
};

// The opening's thread has done its part.
void Done(Opening& opening) {
  opening.done.Set();
  if (opening.doneTold != nullptr) opening.doneTold(std::chrono::milliseconds(0));
}

struct State {
  Device device = Device::kUntried;
  Mix_Chunk* refusal = nullptr;
  Mix_Chunk* soundOn = nullptr;
  std::vector<bool> channelUsed;
  std::vector<MediaPlayer*> players;
  internal::MusicStream music;  // the victory music, and a synthesiser made ahead of it
  RestScheduler scheduleRest = nullptr;
  bool closing = false;
  bool deferred = false;        // see DeferOpening
  bool audioRequested = false;  // OpenAudio was called while deferred
  bool inBackground = false;    // the device opens on a thread of its own (the game)
  std::shared_ptr<Opening> opening;
  bool subsystemOnly = false;       // SDL's audio is initialised, the device did not open
  Clock::time_point lastSound;      // the latest request for a sound
  bool reopening = false;           // the opening in flight is of a lost device
  bool saidLost = false;            // the line about a lost device was written
  Clock::time_point lastTry;        // the latest opening of a lost device
  std::vector<Mix_Chunk*> orphans;  // freed once the device's thread is done
};

// Whether the open device has been lost: SDL stops it when its sound server goes away
// (and goes on calling the mixer as if it played). The mixer does not say which number
// its device has; it is the only one open.
bool Silenced() {
  for (SDL_AudioDeviceID id = 1; id <= kLastDeviceId; ++id) {
    if (sdl::SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return false;
  }
  return true;
}

// The scheduler again, for SDL's audio thread, which must not touch State.
std::atomic<RestScheduler> toldRest{nullptr};
// RestIfQuiet found the spell over and something still sounding: the end of a sound is
// then told (SoundEnded) rather than looked for again and again.
std::atomic<bool> awaitingEnd{false};

// SDL's audio thread, inside the mixer, or the caller of Mix_HaltChannel: no SDL call
// may be made here.
void SDLCALL ChannelFinished(int /*channel*/) {
  internal::SoundEnded();
}

// Set by EndAudio when a synthesiser made ahead was still being made.
bool aheadLeftRunning = false;

// Never destroyed: a player living in a static may close after exit has begun.
State& Audio() {
  static State* s = new State();
  return *s;
}

Mix_Chunk* MakeBeep(const std::vector<std::int16_t>& pcm) {
  const std::vector<std::uint8_t> wav = internal::WavFile(pcm, internal::kRate);
  // The mixer converts the tone to the device's format and keeps its own copy.
  return sdl::Mix_LoadWAV_RW(sdl::SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

// The mixer's format is fixed (SDL converts for the device), so that the loaded
// sounds stay valid when the device is opened again after a rest.
bool OpenMixer() {
  if (sdl::Mix_OpenAudioDevice(internal::kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames, nullptr, 0) !=
      0) {
    return false;
  }
  sdl::Mix_ChannelFinished(&ChannelFinished);
  return true;
}

void PlayBeep(Mix_Chunk* chunk, int channel) {
  if (chunk != nullptr && internal::Awake()) sdl::Mix_PlayChannelTimed(channel, chunk, 0, -1);
}

// A sound was asked for: the rest is due a quiet spell from now.
void Active() {
  State& s = Audio();
  s.lastSound = Clock::now();
  awaitingEnd.store(false);  // the spell starts again; ends within it need no tell
  if (s.scheduleRest != nullptr) s.scheduleRest(kQuietSpell);
}

std::string Line(const char* format, const std::string& detail) {
  std::string line(format);
  line.replace(line.find("%s"), 2, detail);
  return line;
}

void SayWith(const char* format, const std::string& detail) {
  internal::Say(Line(format, detail));
}

// The slow parts of opening, the driver and the device after the libraries. They
// touch no state of ours, so that they may run on any thread.
void OpenDevice(Opening& result) {
  internal::ConfigureAudioDriver();
  std::string error;
  {
    internal::QuietStderr quiet;
    if (sdl::SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = sdl::SDL_GetError();
    } else if (!OpenMixer()) {
      error = sdl::SDL_GetError();
      // Quitting here would wait up to 100 ms for the device watcher of SDL's ALSA
      // driver, at start-up; CloseAudio quits instead.
      result.subsystemOnly = true;
    }
  }
  if (!error.empty()) {
    result.failure = Line("media: no usable audio device (%s); the game runs without sound",
                          internal::DeviceFailure(error));
  }
  Done(result);
}

bool LoadLibraries(Opening& result) {
  std::string error;
  if (sdl::Load(error)) return true;
  result.failure = Line("media: no sound library (%s); the game runs without sound", error);
  Done(result);
  return false;
}

int SDLCALL OpenOnSdlThread(void* opening) {
  const std::unique_ptr<std::shared_ptr<Opening>> kept(
      static_cast<std::shared_ptr<Opening>*>(opening));
  OpenDevice(**kept);
  return 0;
}

// Off the GUI thread: the libraries, then the device on a thread of SDL's own, which
// gives back what SDL keeps for a thread (its error text) when it ends.
void OpenInBackground(const std::shared_ptr<Opening>& opening) {
  if (!LoadLibraries(*opening)) return;
  auto* kept = new std::shared_ptr<Opening>(opening);
  SDL_Thread* thread = sdl::SDL_CreateThread(&OpenOnSdlThread, "koltsegrad-audio", kept);
  if (thread == nullptr) {
    delete kept;
    OpenDevice(*opening);
    return;
  }
  sdl::SDL_DetachThread(thread);
}

// The GUI thread's part: the device's result becomes ours, reported when it failed.
bool TakeOver(const Opening& opening) {
  State& s = Audio();
  s.device = Device::kFailed;
  s.subsystemOnly = opening.subsystemOnly;
  if (!opening.failure.empty()) {
    internal::Say(opening.failure);
    return false;
  }
  s.device = Device::kOpen;
  Active();

  // Every channel is reserved: each belongs to one beep or one player, never shared.
  sdl::Mix_AllocateChannels(kInitialChannels);
  sdl::Mix_ReserveChannels(kInitialChannels);
  s.channelUsed.assign(kInitialChannels, false);
  s.channelUsed[kRefusalChannel] = true;
  s.channelUsed[kSoundOnChannel] = true;

  s.refusal = MakeBeep(internal::RefusalTone(internal::kRate));
  s.soundOn = MakeBeep(internal::SoundOnTone(internal::kRate));
  internal::PrefetchSoundFont();
  return true;
}

void StartOpening() {
  State& s = Audio();
  s.device = Device::kOpening;
  s.opening = std::make_shared<Opening>();
  s.opening->doneTold = s.scheduleRest;
  // Detached: the process may end while a sound server keeps it waiting.
  std::thread([opening = s.opening] { OpenInBackground(opening); }).detach();
}

// The channels every player and beep had, on a device opened again.
void RestoreChannels() {
  const int channels = static_cast<int>(Audio().channelUsed.size());
  sdl::Mix_AllocateChannels(channels);
  sdl::Mix_ReserveChannels(channels);
}

// A lost device's new opening has done: it is open again with everything loaded, or
// it is tried again later.
void Regain(const Opening& opening) {
  State& s = Audio();
  s.subsystemOnly = opening.subsystemOnly;
  if (!opening.failure.empty()) {
    s.device = Device::kLost;
    return;
  }
  s.device = Device::kOpen;
  s.subsystemOnly = false;
  RestoreChannels();
  Active();
}

int SDLCALL ReopenOnSdlThread(void* opening) {
  const std::unique_ptr<std::shared_ptr<Opening>> kept(
      static_cast<std::shared_ptr<Opening>*>(opening));
  sdl::SDL_QuitSubSystem(SDL_INIT_AUDIO);
  OpenDevice(**kept);
  return 0;
}

// Opens a lost device again on a thread of its own, SDL's audio quit first so that
// nothing of the old connection is kept.
void Reopen() {
  State& s = Audio();
  s.device = Device::kOpening;
  s.reopening = true;
  s.lastTry = Clock::now();
  s.opening = std::make_shared<Opening>();
  s.opening->doneTold = s.scheduleRest;
  // On a thread of SDL's own, which gives back SDL's error text when it ends.
  auto* kept = new std::shared_ptr<Opening>(s.opening);
  SDL_Thread* thread = sdl::SDL_CreateThread(&ReopenOnSdlThread, "koltsegrad-audio", kept);
  if (thread == nullptr) {
    delete kept;
    s.opening->failure = "no thread";
    Done(*s.opening);
    return;
  }
  sdl::SDL_DetachThread(thread);
}

// SDL stopped the device, or it would not wake from a rest: closed, and opened again
// in the background. The loaded cues and beeps stay (the mixer's format is fixed);
// the song is made again.
void Lose(const std::string& error = "it stopped playing") {
  State& s = Audio();
  if (!s.saidLost) {
    SayWith("media: the audio device was lost (%s); it is opened again once it answers",
            internal::DeviceFailure(error));
    s.saidLost = true;
  }
  if (s.device == Device::kOpen) {
    s.music.Free(true);
    sdl::Mix_CloseAudio();
  }
  Reopen();
}

// Takes the device over once its thread has done, and loads the players opened
// meanwhile. Cheap when there is nothing to take over.
void Adopt() {
  State& s = Audio();
  if (s.device != Device::kOpening || !s.opening->done.IsSet()) return;
  const std::shared_ptr<Opening> opening = std::move(s.opening);
  for (Mix_Chunk* chunk : s.orphans) sdl::Mix_FreeChunk(chunk);
  s.orphans.clear();
  if (s.reopening) {
    s.reopening = false;
    Regain(*opening);
    return;
  }
  TakeOver(*opening);
  const std::vector<MediaPlayer*> players = s.players;  // a failed Load unregisters
  for (MediaPlayer* player : players) internal::LoadIfPending(*player);
}

// Never zero: zero would say there is nothing left to wait for.
std::chrono::milliseconds Left(Clock::time_point until) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
  return std::max(left, std::chrono::milliseconds(1));
}

// After the spell, whether something still sounds, and so when to look again: not
// before its end is told. Zero when all is quiet.
std::chrono::milliseconds StillSounding(const State& s) {
  awaitingEnd.store(true);  // before looking, so that an end from now on is told
  if (sdl::Mix_Playing(-1) != 0 || s.music.Sounding()) return kBackstop;
  awaitingEnd.store(false);
  return std::chrono::milliseconds(0);
}

}  // namespace

bool OpenAudio() {
  State& s = Audio();
  if (s.deferred) {
    s.audioRequested = true;
    return true;
  }
  if (s.device != Device::kUntried) return AudioAvailable();
  if (s.inBackground) {
    StartOpening();
    return false;
  }
  Opening opening;
  if (LoadLibraries(opening)) OpenDevice(opening);
  return TakeOver(opening);
}

void DeferOpening() {
  State& s = Audio();
  if (s.device != Device::kUntried) return;
  s.deferred = true;
  s.inBackground = true;
}

void CompleteOpening() {
  State& s = Audio();
  if (!s.deferred) return;
  s.deferred = false;
  if (s.audioRequested) OpenAudio();
  const std::vector<MediaPlayer*> players = s.players;  // a failed Load unregisters
  for (MediaPlayer* player : players) internal::LoadIfPending(*player);
}

std::chrono::milliseconds RestIfQuiet(std::chrono::milliseconds quiet) {
  using std::chrono::milliseconds;
  State& s = Audio();
  Adopt();
  if (s.device == Device::kOpen && Silenced()) Lose();
  if (s.device == Device::kLost && Clock::now() - s.lastTry >= kRetry) Reopen();
  if (s.device == Device::kLost) return Left(s.lastTry + kRetry);
  if (s.device == Device::kOpening && s.reopening) return kBackstop;  // its end is told
  if (s.device == Device::kOpen) {
    if (Clock::now() - s.lastSound < quiet) return Left(s.lastSound + quiet);
    if (const milliseconds wait = StillSounding(s); wait.count() > 0) return wait;
    // The synthesiser is made again when music is next played.
    s.music.Free(true);
    sdl::Mix_CloseAudio();
    s.device = Device::kResting;
  }
  s.music.DropUnwantedAhead();
  // One still being made tells when it is done.
  return s.music.UnwantedAheadLeft() ? kBackstop : milliseconds(0);
}

void SetRestScheduler(RestScheduler schedule) {
  Audio().scheduleRest = schedule;
  toldRest.store(schedule);
}

void ForgetMusicAhead() {
  Audio().music.ForgetAhead();
}

bool MusicPreparedAhead() {
  return Audio().music.AheadPrepared();
}

void EndAudio() {
  State& s = Audio();
  Adopt();
  // A synthesiser still being made keeps its thread inside FluidSynth: nothing more is
  // to be tidied on the way out either.
  aheadLeftRunning = s.music.AheadBuilding();
  if (s.device == Device::kOpening) {
    // Still waiting for the sound server: the process ends without it.
    s.closing = true;
    const std::vector<MediaPlayer*> players = s.players;  // Close unregisters
    for (MediaPlayer* player : players) player->Close();
    s.device = Device::kAbandoned;
    return;
  }
  if (s.device != Device::kOpen) {
    CloseAudio();
    return;
  }
  s.closing = true;
  awaitingEnd.store(false);                             // nothing is to rest any more
  const std::vector<MediaPlayer*> players = s.players;  // Close unregisters
  for (MediaPlayer* player : players) player->Close();
  sdl::Mix_HaltChannel(-1);
  s.music.Halt(true);
  s.music.DropAhead();
  s.device = Device::kEnded;
}

void CloseAudio() {
  State& s = Audio();
  s.music.DropAhead();
  if (s.device == Device::kAbandoned) return;  // the thread may still be in SDL
  if (s.device == Device::kOpening) {
    s.opening->done.Wait();
    Adopt();
  }
  const bool open = s.device == Device::kOpen || s.device == Device::kEnded;
  const bool closed = s.device == Device::kResting || s.device == Device::kLost;
  if (open || closed) {
    s.closing = true;
    awaitingEnd.store(false);
    const std::vector<MediaPlayer*> players = s.players;  // Close unregisters
    for (MediaPlayer* player : players) player->Close();
    if (open) sdl::Mix_HaltChannel(-1);
    s.music.Free(s.device == Device::kOpen);
    if (open) sdl::Mix_CloseAudio();
    sdl::Mix_Quit();
  }
  // The beeps outlive a device that would not open again after a rest.
  if (s.refusal != nullptr) sdl::Mix_FreeChunk(s.refusal);
  if (s.soundOn != nullptr) sdl::Mix_FreeChunk(s.soundOn);
  if (open || closed || s.subsystemOnly) sdl::SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // A later OpenAudio tries again from scratch, with the same scheduler.
  const RestScheduler scheduleRest = s.scheduleRest;
  s = State();
  s.scheduleRest = scheduleRest;
}

bool AudioAbandoned() {
  return Audio().device == Device::kAbandoned || aheadLeftRunning;
}

bool AudioAvailable() {
  Adopt();
  const State& s = Audio();
  return s.device == Device::kOpen || s.device == Device::kResting || s.device == Device::kLost ||
         (s.device == Device::kOpening && s.reopening);
}

bool MusicSynthesiserLoaded() {
  return Audio().music.Loaded();
}

void RefusalBeep() {
  CompleteOpening();
  PlayBeep(Audio().refusal, kRefusalChannel);
}

void SoundOnBeep() {
  CompleteOpening();
  PlayBeep(Audio().soundOn, kSoundOnChannel);
}

bool RefusalBeepSounding() {
  return internal::DeviceOpen() && sdl::Mix_Playing(kRefusalChannel) != 0;
}

bool SoundOnBeepSounding() {
  return internal::DeviceOpen() && sdl::Mix_Playing(kSoundOnChannel) != 0;
}

namespace internal {

bool EnsureAudio() {
  return OpenAudio() && Awake();
}

bool Awake() {
  State& s = Audio();
  Adopt();
  if (s.device == Device::kOpen && Silenced()) Lose();
  if (s.device == Device::kLost && Clock::now() - s.lastTry >= kRetry) Reopen();
  if (s.device == Device::kResting) {
    if (!OpenMixer()) {
      // Its sound server may have gone away during the rest: SDL's connection to it is
      // let go of, and the device opened again in the background.
      Lose(sdl::SDL_GetError());
      return false;
    }
    RestoreChannels();
    s.device = Device::kOpen;
  }
  if (s.device != Device::kOpen) return false;
  Active();
  return true;
}

void SoundEnded() {
  if (!awaitingEnd.exchange(false)) return;
  const RestScheduler told = toldRest.load();
  if (told != nullptr) told(std::chrono::milliseconds(0));
}

bool OpeningDeferred() {
  return Audio().deferred;
}

bool DeviceOpening() {
  Adopt();
  return Audio().device == Device::kOpening;
}

bool DeviceOpen() {
  return Audio().device == Device::kOpen;
}

int AcquireChannel() {
  State& s = Audio();
  if (s.device != Device::kOpen) return -1;
  auto it = std::find(s.channelUsed.begin() + kFirstPlayerChannel, s.channelUsed.end(), false);
  if (it == s.channelUsed.end()) {
    const int count = static_cast<int>(s.channelUsed.size()) * 2;
    sdl::Mix_AllocateChannels(count);
    sdl::Mix_ReserveChannels(count);
    s.channelUsed.resize(static_cast<std::size_t>(count), false);
    it = std::find(s.channelUsed.begin() + kFirstPlayerChannel, s.channelUsed.end(), false);
  }
  *it = true;
  return static_cast<int>(it - s.channelUsed.begin());
}

void FreeChunk(Mix_Chunk* chunk) {
  if (chunk == nullptr) return;
  // The device's thread may be inside the mixer, opening it again.
  if (DeviceOpening()) {
    Audio().orphans.push_back(chunk);
  } else {
    sdl::Mix_FreeChunk(chunk);
  }
}

void ReleaseChannel(int channel) {
  State& s = Audio();
  if (!AudioAvailable() || channel < kFirstPlayerChannel ||
      channel >= static_cast<int>(s.channelUsed.size())) {
    return;
  }
  if (s.device == Device::kOpen) sdl::Mix_HaltChannel(channel);
  s.channelUsed[static_cast<std::size_t>(channel)] = false;
}

void RegisterPlayer(MediaPlayer* player) {
  Audio().players.push_back(player);
}

void UnregisterPlayer(MediaPlayer* player) {
  std::erase(Audio().players, player);
}

std::string PrepareMusic(const std::string& song) {
  State& s = Audio();
  if (!Awake()) return "no audio device";
  return s.music.Prepare(song, s.inBackground, s.scheduleRest);
}

void PrepareMusicAhead(const std::string& song) {
  State& s = Audio();
  if (s.closing) return;
  s.music.PrepareAhead(song, s.scheduleRest);
}

void PlayMusic(const std::string& song, const void* owner) {
  State& s = Audio();
  if (!Awake()) return;
  if (owner == s.music.Owner() && s.music.Sounding()) return;  // still going: let it
  // Let go during a rest: made again now.
  if (!PrepareMusic(song).empty()) return;
  s.music.Play(song, owner);
}

bool MusicPlaying(const void* owner) {
  const State& s = Audio();
  return s.device == Device::kOpen && owner == s.music.Owner() && s.music.Sounding();
}

void StopMusic(const void* owner) {
  State& s = Audio();
  if (s.device != Device::kOpen || owner != s.music.Owner()) return;
  s.music.Halt(true);
}

}  // namespace internal
}  // namespace media
