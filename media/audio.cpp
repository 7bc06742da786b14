#include "audio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "audio_internal.h"
#include "media_player.h"
#include "music_synth.h"
#include "sdl_library.h"

// Everything here runs on the GUI thread; SDL_mixer's own audio thread only mixes the
// chunks and the song we hand it, and a synthesiser made ahead of the victory music
// is built on a thread of its own that touches nothing else here.

namespace media {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a cue to feel immediate
constexpr int kRefusalChannel = 0;
constexpr int kSoundOnChannel = 1;
constexpr int kFirstPlayerChannel = 2;
constexpr int kInitialChannels = 16;
// How often a device that waits to rest looks again while something still sounds.
constexpr std::chrono::milliseconds kRestPoll = std::chrono::seconds(1);

// kResting: opened once, closed again after a quiet spell (see RestIfQuiet).
// kEnded: still open, but the program is ending and nothing is to sound (EndAudio).
enum class Device { kUntried, kOpen, kResting, kFailed, kEnded };
using Clock = std::chrono::steady_clock;

struct State {
  Device device = Device::kUntried;
  Mix_Chunk* refusal = nullptr;
  Mix_Chunk* sound_on = nullptr;
  std::vector<bool> channel_used;
  std::vector<MediaPlayer*> players;
  // The victory music's synthesiser with its soundfont: made when the music is
  // opened, freed with the heap it used once the device rests.
  std::unique_ptr<internal::MusicSynth> synth;
  // A synthesiser being made, or made, ahead of the music (PrepareMusicAhead); kept
  // across rests while wanted, otherwise freed at the next rest once built.
  std::future<std::unique_ptr<internal::MusicSynth>> ahead;
  bool ahead_wanted = false;
  RestScheduler schedule_rest = nullptr;
  const void* music_owner = nullptr;  // the player whose song is on the stream
  bool closing = false;
  bool deferred = false;         // see DeferOpening
  bool audio_requested = false;  // OpenAudio was called while deferred
  bool subsystem_only = false;   // SDL's audio is initialised, the device did not open
  Clock::time_point last_sound;  // the latest request for a sound
};

// Never destroyed: a player living in a static may close after exit has begun.
State& state() {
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
  return sdl::Mix_OpenAudioDevice(internal::kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames, nullptr,
                                  0) == 0;
}

void PlayBeep(Mix_Chunk* chunk, int channel) {
  if (chunk != nullptr && internal::Awake()) sdl::Mix_PlayChannelTimed(channel, chunk, 0, -1);
}

void SDLCALL RenderMusic(void* synth, Uint8* stream, int bytes) {
  // The mixer's format is fixed: 16-bit stereo.
  static_cast<internal::MusicSynth*>(synth)->Render(reinterpret_cast<std::int16_t*>(stream),
                                                    bytes / 4);
}

// Takes the synthesiser off the mixer; once this returns it is not rendering.
void Unhook() {
  sdl::Mix_HookMusic(nullptr, nullptr);
}

void Hook() {
  sdl::Mix_HookMusic(&RenderMusic, state().synth.get());
}

// Halts the music stream.
void HaltSong() {
  State& s = state();
  if (s.synth) {
    if (s.device == Device::kOpen) Unhook();
    s.synth->Stop();
  }
  s.music_owner = nullptr;
}

// Frees the synthesiser and its soundfont, and gives the memory back.
void FreeSynth() {
  State& s = state();
  HaltSong();
  s.synth.reset();
  internal::GiveBackHeap();
}

// A sound was asked for: the rest is due a quiet spell from now.
void Active() {
  State& s = state();
  s.last_sound = Clock::now();
  if (s.schedule_rest != nullptr) s.schedule_rest(kQuietSpell);
}

bool AheadBuilding() {
  const State& s = state();
  return s.ahead.valid() && s.ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// Frees a synthesiser made ahead that nobody wants any more, once it is built.
void DropUnwantedAhead() {
  State& s = state();
  if (!s.ahead.valid() || s.ahead_wanted || AheadBuilding()) return;
  s.ahead.get().reset();
  internal::GiveBackHeap();
}

// Waits for a synthesiser still being made and frees it.
void DropAhead() {
  State& s = state();
  if (s.ahead.valid()) s.ahead.get().reset();
  s.ahead_wanted = false;
}

bool MusicSounding() {
  const State& s = state();
  return s.synth && s.synth->Playing();
}

void SayWith(const char* format, const std::string& detail) {
  std::string line(format);
  line.replace(line.find("%s"), 2, detail);
  internal::Say(line);
}

}  // namespace

bool OpenAudio() {
  State& s = state();
  if (s.deferred) {
    s.audio_requested = true;
    return true;
  }
  if (s.device != Device::kUntried) return AudioAvailable();
  s.device = Device::kFailed;

  std::string error;
  if (!sdl::Load(error)) {
    SayWith("media: no sound library (%s); the game runs without sound", error);
    return false;
  }
  internal::ConfigureAudioDriver();
  {
    internal::QuietStderr quiet;
    if (sdl::SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = sdl::SDL_GetError();
    } else if (!OpenMixer()) {
      error = sdl::SDL_GetError();
      // Quitting here would wait up to 100 ms for the device watcher of SDL's ALSA
      // driver, at start-up; CloseAudio quits instead.
      s.subsystem_only = true;
    }
  }
  if (!error.empty()) {
    SayWith("media: no usable audio device (%s); the game runs without sound", error);
    return false;
  }
  s.device = Device::kOpen;
  Active();

  // Every channel is reserved: each belongs to one beep or one player, never shared.
  sdl::Mix_AllocateChannels(kInitialChannels);
  sdl::Mix_ReserveChannels(kInitialChannels);
  s.channel_used.assign(kInitialChannels, false);
  s.channel_used[kRefusalChannel] = true;
  s.channel_used[kSoundOnChannel] = true;

  s.refusal = MakeBeep(internal::RefusalTone(internal::kRate));
  s.sound_on = MakeBeep(internal::SoundOnTone(internal::kRate));
  internal::PrefetchSoundFont();
  return true;
}

void DeferOpening() {
  State& s = state();
  if (s.device == Device::kUntried) s.deferred = true;
}

void CompleteOpening() {
  State& s = state();
  if (!s.deferred) return;
  s.deferred = false;
  if (s.audio_requested) OpenAudio();
  const std::vector<MediaPlayer*> players = s.players;  // a failed Load unregisters
  for (MediaPlayer* player : players) internal::LoadIfPending(*player);
}

std::chrono::milliseconds RestIfQuiet(std::chrono::milliseconds quiet) {
  using std::chrono::milliseconds;
  State& s = state();
  if (s.device == Device::kOpen) {
    const auto quiet_for = Clock::now() - s.last_sound;
    if (quiet_for < quiet) {
      return std::chrono::ceil<milliseconds>(quiet - quiet_for);
    }
    if (sdl::Mix_Playing(-1) != 0 || MusicSounding()) return kRestPoll;
    // The synthesiser is made again when music is next played.
    FreeSynth();
    sdl::Mix_CloseAudio();
    s.device = Device::kResting;
  }
  DropUnwantedAhead();
  return s.ahead.valid() && !s.ahead_wanted ? kRestPoll : milliseconds(0);
}

void SetRestScheduler(RestScheduler schedule) {
  state().schedule_rest = schedule;
}

void ForgetMusicAhead() {
  state().ahead_wanted = false;
}

bool MusicPreparedAhead() {
  return state().ahead.valid();
}

void EndAudio() {
  State& s = state();
  if (s.device != Device::kOpen) {
    CloseAudio();
    return;
  }
  s.closing = true;
  const std::vector<MediaPlayer*> players = s.players;  // Close unregisters
  for (MediaPlayer* player : players) player->Close();
  sdl::Mix_HaltChannel(-1);
  HaltSong();
  DropAhead();
  s.device = Device::kEnded;
}

void CloseAudio() {
  State& s = state();
  DropAhead();
  const bool open = s.device == Device::kOpen || s.device == Device::kEnded;
  if (open || s.device == Device::kResting) {
    s.closing = true;
    const std::vector<MediaPlayer*> players = s.players;  // Close unregisters
    for (MediaPlayer* player : players) player->Close();
    if (open) sdl::Mix_HaltChannel(-1);
    FreeSynth();
    if (open) sdl::Mix_CloseAudio();
    sdl::Mix_Quit();
  }
  // The beeps outlive a device that would not open again after a rest.
  if (s.refusal != nullptr) sdl::Mix_FreeChunk(s.refusal);
  if (s.sound_on != nullptr) sdl::Mix_FreeChunk(s.sound_on);
  if (open || s.device == Device::kResting || s.subsystem_only) {
    sdl::SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // A later OpenAudio tries again from scratch, with the same scheduler.
  const RestScheduler schedule_rest = s.schedule_rest;
  s = State();
  s.schedule_rest = schedule_rest;
}

bool AudioAvailable() {
  const Device device = state().device;
  return device == Device::kOpen || device == Device::kResting;
}

bool MusicSynthesiserLoaded() {
  return state().synth != nullptr;
}

void RefusalBeep() {
  CompleteOpening();
  PlayBeep(state().refusal, kRefusalChannel);
}

void SoundOnBeep() {
  CompleteOpening();
  PlayBeep(state().sound_on, kSoundOnChannel);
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
  State& s = state();
  if (s.device == Device::kResting) {
    if (!OpenMixer()) {
      SayWith("media: the audio device did not open again (%s); the game goes on without sound",
              sdl::SDL_GetError());
      s.device = Device::kFailed;
      s.subsystem_only = true;
      return false;
    }
    const int channels = static_cast<int>(s.channel_used.size());
    sdl::Mix_AllocateChannels(channels);
    sdl::Mix_ReserveChannels(channels);
    s.device = Device::kOpen;
  }
  if (s.device != Device::kOpen) return false;
  Active();
  return true;
}

bool OpeningDeferred() {
  return state().deferred;
}

bool DeviceOpen() {
  return state().device == Device::kOpen;
}

int AcquireChannel() {
  State& s = state();
  if (s.device != Device::kOpen) return -1;
  auto it = std::find(s.channel_used.begin() + kFirstPlayerChannel, s.channel_used.end(), false);
  if (it == s.channel_used.end()) {
    const int count = static_cast<int>(s.channel_used.size()) * 2;
    sdl::Mix_AllocateChannels(count);
    sdl::Mix_ReserveChannels(count);
    s.channel_used.resize(static_cast<std::size_t>(count), false);
    it = std::find(s.channel_used.begin() + kFirstPlayerChannel, s.channel_used.end(), false);
  }
  *it = true;
  return static_cast<int>(it - s.channel_used.begin());
}

void ReleaseChannel(int channel) {
  State& s = state();
  if (!AudioAvailable() || channel < kFirstPlayerChannel ||
      channel >= static_cast<int>(s.channel_used.size())) {
    return;
  }
  if (s.device == Device::kOpen) sdl::Mix_HaltChannel(channel);
  s.channel_used[static_cast<std::size_t>(channel)] = false;
}

void RegisterPlayer(MediaPlayer* player) {
  state().players.push_back(player);
}

void UnregisterPlayer(MediaPlayer* player) {
  std::erase(state().players, player);
}

std::string PrepareMusic(const std::string& song) {
  State& s = state();
  if (!Awake()) return "no audio device";
  // Without a soundfont FluidSynth would play silence and report nothing, so look first.
  const std::vector<std::string> fonts = internal::FindSoundFonts();
  if (fonts.empty()) return internal::SoundFontHint(false);
  const internal::Programs programs = internal::ProgramsOf(song);
  if (s.synth && s.synth->Fonts() == fonts && s.synth->Instruments() == programs) return {};
  if (s.ahead.valid()) {
    s.ahead_wanted = false;
    if (std::unique_ptr<MusicSynth> made = s.ahead.get();
        made && made->Fonts() == fonts && made->Instruments() == programs) {
      FreeSynth();
      s.synth = std::move(made);
      return {};
    }
  }
  FreeSynth();
  std::string reason;
  s.synth = internal::MusicSynth::Create(internal::kRate, fonts, programs, reason);
  if (!s.synth) return reason.empty() ? internal::SoundFontHint(true) : reason;
  return {};
}

void PrepareMusicAhead(const std::string& song) {
  State& s = state();
  if (s.closing) return;
  s.ahead_wanted = true;
  if (s.ahead.valid()) return;  // the song is the same one each time
  const std::vector<std::string> fonts = internal::FindSoundFonts();
  if (fonts.empty()) return;
  const internal::Programs programs = internal::ProgramsOf(song);
  if (s.synth && s.synth->Fonts() == fonts && s.synth->Instruments() == programs) return;
  s.ahead = std::async(std::launch::async, [fonts, programs] {
    std::string reason;  // PrepareMusic makes it again, and says why, when this fails
    return MusicSynth::Create(kRate, fonts, programs, reason);
  });
}

void PlayMusic(const std::string& song, const void* owner) {
  State& s = state();
  if (!Awake()) return;
  if (owner == s.music_owner && MusicSounding()) return;  // still going: let it
  // Let go during a rest: made again now.
  if (!PrepareMusic(song).empty()) return;
  HaltSong();  // whatever else was on the stream
  if (!s.synth->Start(song)) return;
  Hook();
  s.music_owner = owner;
}

bool MusicPlaying(const void* owner) {
  const State& s = state();
  return s.device == Device::kOpen && owner == s.music_owner && MusicSounding();
}

void StopMusic(const void* owner) {
  State& s = state();
  if (s.device != Device::kOpen || owner != s.music_owner) return;
  HaltSong();
}

}  // namespace internal
}  // namespace media
