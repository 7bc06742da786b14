// SPDX-FileCopyrightText: 2026 Telvorin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "media/soundfont_view.h"

#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace media::internal {
namespace {

std::uint32_t Le(const std::string& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + std::size_t(i)]);
  return v;
}

void PutLe(std::string& b, std::size_t at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + std::size_t(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Bytes per record of each sub-chunk of the preset list.
constexpr std::size_t kPresetHeaderSize = 38;      // phdr
constexpr std::size_t kBagSize = 4;                // pbag, ibag: first generator, first modulator
constexpr std::size_t kModulatorSize = 10;         // pmod, imod
constexpr std::size_t kGeneratorSize = 4;          // pgen, igen: operator, amount
constexpr std::size_t kInstrumentHeaderSize = 22;  // inst
constexpr std::size_t kSampleHeaderSize = 46;      // shdr

// Where the fields used here stand in their records.
constexpr std::size_t kPresetProgramAt = 20;         // phdr: the program number
constexpr std::size_t kPresetBagAt = 24;             // phdr: the first zone
constexpr std::size_t kInstrumentBagAt = 20;         // inst: the first zone
constexpr std::size_t kGeneratorAmountAt = 2;        // pgen, igen
constexpr std::size_t kBagModulatorAt = 2;           // pbag, ibag
constexpr int kInstrumentGenerator = 41;             // a preset zone's instrument
constexpr std::uint32_t kMaxPresetList = 16U << 20;  // larger is no soundfont of ours
constexpr std::uint32_t kMaxBags = 0xFFFF;           // a bag index has 16 bits

// The records of one sub-chunk of the preset list.
struct Records {
  std::string bytes;
  std::size_t size = 0;  // bytes per record
  std::size_t Count() const { return bytes.size() / size; }
  std::string At(std::size_t i) const { return bytes.substr(i * size, size); }
  // The 16-bit field at `offset` of record `i`.
  std::size_t Field(std::size_t i, std::size_t offset) const {
    return Le(bytes, i * size + offset, 2);
  }
};

// The zones of the presets or of the instruments: each bag names where its
// generators and modulators start, and the next bag where they end.
struct Zones {
  Records bags{{}, kBagSize};
  Records gens{{}, kGeneratorSize};
  Records mods{{}, kModulatorSize};
};

// The preset list's nine sub-chunks, in their fixed order.
struct PresetList {
  Records phdr{{}, kPresetHeaderSize};
  Zones presetZones;  // pbag, pmod, pgen
  Records inst{{}, kInstrumentHeaderSize};
  Zones instrumentZones;  // ibag, imod, igen
  Records shdr{{}, kSampleHeaderSize};
};

// The sub-chunks' names, each with its records, in the order of the file.
std::array<std::pair<const char*, Records*>, 9> SubChunks(PresetList& list) {
  return {{{"phdr", &list.phdr},
           {"pbag", &list.presetZones.bags},
           {"pmod", &list.presetZones.mods},
           {"pgen", &list.presetZones.gens},
           {"inst", &list.inst},
           {"ibag", &list.instrumentZones.bags},
           {"imod", &list.instrumentZones.mods},
           {"igen", &list.instrumentZones.gens},
           {"shdr", &list.shdr}}};
}

// The file's first 12 bytes, when it is a RIFF soundfont.
bool ReadHead(const HeldFile& in, std::string& head) {
  return in.ReadAt(0, head, 12) && head.compare(0, 4, "RIFF") == 0 &&
         head.compare(8, 4, "sfbk") == 0;
}

// Walks the top-level chunks to the preset list ("LIST" of kind "pdta"): sets `at`
// to its offset and `pdta` to its body. False when it is too large to be read.
bool FindPresetList(const HeldFile& in, std::uint64_t& at, std::string& pdta) {
  at = 12;
  std::string chunk;
  while (in.ReadAt(at, chunk, 12)) {
    const std::uint32_t size = Le(chunk, 4, 4);
    if (chunk.compare(0, 4, "LIST") == 0 && chunk.compare(8, 4, "pdta") == 0) {
      if (size < 4 || size > kMaxPresetList) return false;
      return in.ReadAt(at + 12, pdta, size - 4);
    }
    at += 8 + std::uint64_t{size} + (size & 1);
  }
  return true;
}

// Splits the preset list's body into its nine sub-chunks, each a whole, non-empty
// number of records.
bool SplitPresetList(const std::string& pdta, PresetList& list) {
  std::size_t p = 0;
  for (const auto& [name, records] : SubChunks(list)) {
    if (p + 8 > pdta.size() || pdta.compare(p, 4, name) != 0) return false;
    const std::size_t size = Le(pdta, p + 4, 4);
    if (size > pdta.size() - p - 8 || size % records->size != 0 || size < records->size) {
      return false;
    }
    records->bytes = pdta.substr(p + 8, size);
    p += 8 + size;
  }
  return true;
}

// A bag pointing at the generators and modulators `zones` holds so far.
std::string BagAtEnd(const Zones& zones) {
  std::string bag(kBagSize, '\0');
  PutLe(bag, 0, static_cast<std::uint32_t>(zones.gens.Count()), 2);
  PutLe(bag, kBagModulatorAt, static_cast<std::uint32_t>(zones.mods.Count()), 2);
  return bag;
}

// Copies the zones [first, last) of one preset or instrument with their generators
// and modulators; `remap` adjusts a generator before it is kept, or refuses it.
template <typename Remap>
bool CopyZones(const Zones& from, std::size_t first, std::size_t last, Zones& to, Remap remap) {
  if (first > last || last >= from.bags.Count()) return false;
  for (std::size_t b = first; b < last; ++b) {
    const std::size_t g0 = from.bags.Field(b, 0), g1 = from.bags.Field(b + 1, 0);
    const std::size_t m0 = from.bags.Field(b, kBagModulatorAt);
    const std::size_t m1 = from.bags.Field(b + 1, kBagModulatorAt);
    if (g0 > g1 || g1 >= from.gens.Count() || m0 > m1 || m1 >= from.mods.Count()) return false;
    to.bags.bytes += BagAtEnd(to);
    for (std::size_t g = g0; g < g1; ++g) {
      std::string gen = from.gens.At(g);
      if (!remap(gen)) return false;
      to.gens.bytes += gen;
    }
    to.mods.bytes += from.mods.bytes.substr(m0 * kModulatorSize, (m1 - m0) * kModulatorSize);
  }
  return true;
}

// The closing records a list of zones ends with: a bag past the last zone, an empty
// generator and an empty modulator.
void Terminate(Zones& zones) {
  zones.bags.bytes += BagAtEnd(zones);
  zones.gens.bytes += std::string(kGeneratorSize, '\0');
  zones.mods.bytes += std::string(kModulatorSize, '\0');
}

// Copies the headers (presets or instruments) numbered `chosen`, in that order, each
// with its zones and pointing at its first zone (the field at `bagAt`); then the
// closing header and the closing records. `remap` adjusts or refuses a generator.
template <typename Remap>
bool KeepHeaders(const Records& headers, const Zones& zones, std::size_t bagAt,
                 const std::vector<std::size_t>& chosen, Records& outHeaders, Zones& outZones,
                 Remap remap) {
  for (const std::size_t i : chosen) {
    std::string header = headers.At(i);
    PutLe(header, bagAt, static_cast<std::uint32_t>(outZones.bags.Count()), 2);
    outHeaders.bytes += header;
    if (!CopyZones(zones, headers.Field(i, bagAt), headers.Field(i + 1, bagAt), outZones, remap)) {
      return false;
    }
  }
  std::string end = headers.At(headers.Count() - 1);
  PutLe(end, bagAt, static_cast<std::uint32_t>(outZones.bags.Count()), 2);
  outHeaders.bytes += end;
  Terminate(outZones);
  return true;
}

// Keeps the presets of `programs`, with their zones; their instruments are numbered
// anew in the order first met, and `instruments` gets the old number of each.
bool KeepPresets(const PresetList& in, const Programs& programs, PresetList& out,
                 std::vector<std::size_t>& instruments) {
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i + 1 < in.phdr.Count(); ++i) {
    const std::size_t program = in.phdr.Field(i, kPresetProgramAt);
    if (program < programs.size() && programs[program]) chosen.push_back(i);
  }
  std::map<std::size_t, std::size_t> newIndex;
  const auto renumber = [&](std::string& gen) {
    if (Le(gen, 0, 2) != kInstrumentGenerator) return true;
    const std::size_t old = Le(gen, kGeneratorAmountAt, 2);
    if (old + 1 >= in.inst.Count()) return false;
    auto [it, added] = newIndex.emplace(old, instruments.size());
    if (added) instruments.push_back(old);
    PutLe(gen, kGeneratorAmountAt, static_cast<std::uint32_t>(it->second), 2);
    return true;
  };
  return KeepHeaders(in.phdr, in.presetZones, kPresetBagAt, chosen, out.phdr, out.presetZones,
                     renumber);
}

// Keeps the instruments named by their old numbers, in that order, with their zones.
bool KeepInstruments(const PresetList& in, const std::vector<std::size_t>& instruments,
                     PresetList& out) {
  return KeepHeaders(in.inst, in.instrumentZones, kInstrumentBagAt, instruments, out.inst,
                     out.instrumentZones, [](std::string&) { return true; });
}

// The preset list chunk, sizes filled in, as it stands in a file.
std::string WritePresetList(PresetList& list) {
  std::string chunk = "LIST----pdta";
  for (const auto& [name, records] : SubChunks(list)) {
    std::string sub = std::string(name) + "----";
    PutLe(sub, 4, static_cast<std::uint32_t>(records->bytes.size()), 4);
    chunk += sub + records->bytes;
  }
  PutLe(chunk, 4, static_cast<std::uint32_t>(chunk.size() - 8), 4);
  return chunk;
}

}  // namespace

Programs ProgramsOf(const std::string& song) {
  return ReadSong(song).programs;
}

SoundFontView ReduceSoundFont(const HeldFile& in, const Programs& programs) {
  SoundFontView view;
  std::string head;
  std::uint64_t at = 0;
  std::string pdta;
  if (!ReadHead(in, head) || !FindPresetList(in, at, pdta) || pdta.empty()) return view;

  PresetList list;
  if (!SplitPresetList(pdta, list)) return view;
  PresetList out;
  out.shdr = list.shdr;                  // every sample header stays: the samples stay in the file
  std::vector<std::size_t> instruments;  // old number of each kept instrument, in new order
  if (!KeepPresets(list, programs, out, instruments) || !KeepInstruments(list, instruments, out)) {
    return view;
  }
  if (out.presetZones.bags.Count() > kMaxBags || out.instrumentZones.bags.Count() > kMaxBags) {
    return view;
  }

  std::string tail = WritePresetList(out);
  view.head = head;
  PutLe(view.head, 4, static_cast<std::uint32_t>(at + tail.size() - 8), 4);
  view.kept = at;
  view.tail = std::move(tail);
  return view;
}

}  // namespace media::internal
