#include "soundfont_view.h"

#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "sound_file.h"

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

// The records of one sub-chunk of the preset list.
struct Records {
  std::string bytes;
  std::size_t size = 0;  // bytes per record
  std::size_t Count() const { return bytes.size() / size; }
  std::string At(std::size_t i) const { return bytes.substr(i * size, size); }
};

constexpr int kInstrumentGenerator = 41;  // a preset zone's instrument

}  // namespace

Programs ProgramsOf(const std::string& song) {
  Programs all;
  all.fill(true);
  Programs used{};
  used[0] = true;
  std::size_t at = song.find("MThd");
  if (at == std::string::npos || at + 14 > song.size()) return all;
  at += 8 + BigEndian(song, at + 4, 4);
  auto vlq = [&song](std::size_t& p, std::size_t end, std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      if (p >= end) return false;
      const auto c = static_cast<std::uint8_t>(song[p++]);
      v = (v << 7) | (c & 0x7Fu);
      if ((c & 0x80u) == 0) return true;
    }
    return false;
  };
  while (at + 8 <= song.size()) {
    const std::size_t length = BigEndian(song, at + 4, 4);
    if (length > song.size() - at - 8) return all;
    const std::size_t end = at + 8 + length;
    if (song.compare(at, 4, "MTrk") == 0) {
      std::uint8_t running = 0;
      for (std::size_t p = at + 8; p < end;) {
        std::uint32_t skip = 0;
        if (!vlq(p, end, skip) || p >= end) return all;
        std::uint8_t status = running;
        if (static_cast<std::uint8_t>(song[p]) & 0x80u)
          status = static_cast<std::uint8_t>(song[p++]);
        if (status < 0x80) return all;
        if (status < 0xF0) running = status;
        if (status == 0xFF) {
          if (++p > end || !vlq(p, end, skip)) return all;
          p += skip;
        } else if (status == 0xF0 || status == 0xF7) {
          if (!vlq(p, end, skip)) return all;
          p += skip;
        } else {
          const int kind = status >> 4;
          if (kind == 0xC && p < end) used[static_cast<std::uint8_t>(song[p]) & 0x7Fu] = true;
          p += (kind == 0xC || kind == 0xD) ? 1 : 2;
        }
        if (p > end) return all;
      }
    }
    at = end;
  }
  return used;
}

SoundFontView ReduceSoundFont(const std::string& path, const Programs& programs) {
  SoundFontView view;
  std::ifstream in(path, std::ios::binary);
  std::string head(12, '\0');
  if (!in.read(head.data(), 12) || head.compare(0, 4, "RIFF") != 0 ||
      head.compare(8, 4, "sfbk") != 0) {
    return view;
  }
  // Find the preset list among the top-level chunks.
  std::uint64_t at = 12;
  std::string pdta;
  std::string chunk(12, '\0');
  while (in.seekg(static_cast<std::streamoff>(at)) && in.read(chunk.data(), 12)) {
    const std::uint32_t size = Le(chunk, 4, 4);
    if (chunk.compare(0, 4, "LIST") == 0 && chunk.compare(8, 4, "pdta") == 0) {
      if (size < 4 || size > (16U << 20)) return view;
      pdta.resize(size - 4);
      if (!in.read(pdta.data(), static_cast<std::streamsize>(pdta.size()))) return view;
      break;
    }
    at += 8 + size + (size & 1);
  }
  if (pdta.empty()) return view;

  // Its nine sub-chunks, in their fixed order.
  const std::pair<const char*, std::size_t> kinds[] = {{"phdr", 38}, {"pbag", 4},  {"pmod", 10},
                                                       {"pgen", 4},  {"inst", 22}, {"ibag", 4},
                                                       {"imod", 10}, {"igen", 4},  {"shdr", 46}};
  std::map<std::string, Records> list;
  std::size_t p = 0;
  for (const auto& [name, record] : kinds) {
    if (p + 8 > pdta.size() || pdta.compare(p, 4, name) != 0) return view;
    const std::size_t size = Le(pdta, p + 4, 4);
    if (size > pdta.size() - p - 8 || size % record != 0 || size < record) return view;
    list[name] = Records{pdta.substr(p + 8, size), record};
    p += 8 + size;
  }
  const Records& phdr = list["phdr"];
  const Records& pbag = list["pbag"];
  const Records& pmod = list["pmod"];
  const Records& pgen = list["pgen"];
  const Records& inst = list["inst"];
  const Records& ibag = list["ibag"];
  const Records& imod = list["imod"];
  const Records& igen = list["igen"];

  Records out_phdr{{}, 38}, out_pbag{{}, 4}, out_pmod{{}, 10}, out_pgen{{}, 4};
  Records out_inst{{}, 22}, out_ibag{{}, 4}, out_imod{{}, 10}, out_igen{{}, 4};
  std::vector<std::size_t> instruments;  // old index of each kept instrument, in new order
  std::map<std::size_t, std::size_t> new_index;

  // Copies the zones [first, last) of one preset or instrument with their
  // generators and modulators; `remap` adjusts a generator before it is kept.
  auto copy_zones = [](const Records& bags, const Records& gens, const Records& mods,
                       std::size_t first, std::size_t last, Records& out_bags, Records& out_gens,
                       Records& out_mods, auto remap) {
    if (first > last || last >= bags.Count()) return false;
    for (std::size_t b = first; b < last; ++b) {
      const std::size_t g0 = Le(bags.bytes, b * 4, 2), g1 = Le(bags.bytes, b * 4 + 4, 2);
      const std::size_t m0 = Le(bags.bytes, b * 4 + 2, 2), m1 = Le(bags.bytes, b * 4 + 6, 2);
      if (g0 > g1 || g1 >= gens.Count() || m0 > m1 || m1 >= mods.Count()) return false;
      std::string bag(4, '\0');
      PutLe(bag, 0, static_cast<std::uint32_t>(out_gens.Count()), 2);
      PutLe(bag, 2, static_cast<std::uint32_t>(out_mods.Count()), 2);
      out_bags.bytes += bag;
      for (std::size_t g = g0; g < g1; ++g) {
        std::string gen = gens.At(g);
        if (!remap(gen)) return false;
        out_gens.bytes += gen;
      }
      out_mods.bytes += mods.bytes.substr(m0 * 10, (m1 - m0) * 10);
    }
    return true;
  };
  auto terminate = [](Records& bags, Records& gens, Records& mods) {
    std::string bag(4, '\0');
    PutLe(bag, 0, static_cast<std::uint32_t>(gens.Count()), 2);
    PutLe(bag, 2, static_cast<std::uint32_t>(mods.Count()), 2);
    bags.bytes += bag;
    gens.bytes += std::string(4, '\0');
    mods.bytes += std::string(10, '\0');
  };

  for (std::size_t i = 0; i + 1 < phdr.Count(); ++i) {
    const std::size_t program = Le(phdr.bytes, i * 38 + 20, 2);
    if (program >= programs.size() || !programs[program]) continue;
    std::string header = phdr.At(i);
    PutLe(header, 24, static_cast<std::uint32_t>(out_pbag.Count()), 2);
    out_phdr.bytes += header;
    const bool ok = copy_zones(pbag, pgen, pmod, Le(phdr.bytes, i * 38 + 24, 2),
                               Le(phdr.bytes, i * 38 + 38 + 24, 2), out_pbag, out_pgen, out_pmod,
                               [&](std::string& gen) {
                                 if (Le(gen, 0, 2) != kInstrumentGenerator) return true;
                                 const std::size_t old = Le(gen, 2, 2);
                                 if (old + 1 >= inst.Count()) return false;
                                 auto [it, added] = new_index.emplace(old, instruments.size());
                                 if (added) instruments.push_back(old);
                                 PutLe(gen, 2, static_cast<std::uint32_t>(it->second), 2);
                                 return true;
                               });
    if (!ok) return view;
  }
  std::string end_of_presets = phdr.At(phdr.Count() - 1);
  PutLe(end_of_presets, 24, static_cast<std::uint32_t>(out_pbag.Count()), 2);
  out_phdr.bytes += end_of_presets;
  terminate(out_pbag, out_pgen, out_pmod);

  for (std::size_t old : instruments) {
    std::string header = inst.At(old);
    PutLe(header, 20, static_cast<std::uint32_t>(out_ibag.Count()), 2);
    out_inst.bytes += header;
    if (!copy_zones(ibag, igen, imod, Le(inst.bytes, old * 22 + 20, 2),
                    Le(inst.bytes, old * 22 + 22 + 20, 2), out_ibag, out_igen, out_imod,
                    [](std::string&) { return true; })) {
      return view;
    }
  }
  std::string end_of_instruments = inst.At(inst.Count() - 1);
  PutLe(end_of_instruments, 20, static_cast<std::uint32_t>(out_ibag.Count()), 2);
  out_inst.bytes += end_of_instruments;
  terminate(out_ibag, out_igen, out_imod);
  if (out_pbag.Count() > 0xFFFF || out_ibag.Count() > 0xFFFF) return view;

  std::string tail = "LIST----pdta";
  const Records* parts[] = {&out_phdr, &out_pbag, &out_pmod, &out_pgen,    &out_inst,
                            &out_ibag, &out_imod, &out_igen, &list["shdr"]};
  for (std::size_t k = 0; k < 9; ++k) {
    std::string sub = std::string(kinds[k].first) + "----";
    PutLe(sub, 4, static_cast<std::uint32_t>(parts[k]->bytes.size()), 4);
    tail += sub + parts[k]->bytes;
  }
  PutLe(tail, 4, static_cast<std::uint32_t>(tail.size() - 8), 4);
  view.path = path;
  view.head = head;
  PutLe(view.head, 4, static_cast<std::uint32_t>(at + tail.size() - 8), 4);
  view.kept = at;
  view.tail = std::move(tail);
  return view;
}

}  // namespace media::internal
