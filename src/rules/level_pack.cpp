// The compact pack of the packaged levels: written by the build's level packer, read by the game.
#include "rules/level_pack.h"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace pim {
namespace {

// Turns a set of levels into one byte string and reads single levels back out of it. Write sorts
// and checks the levels, groups them into runs and emits each kind of value together. Parse walks
// the same layout, records every level's sizes and offsets in a map and keeps the raw bytes, from
// which Find decodes one level on demand. The layout is spelled out separately in Write and Parse,
// so a change to the order in one needs the same change in the other. Write and Parse give the
// reason for a failure in `why`; Find just returns nothing.
constexpr std::string_view kMagic = "pimlaro-levels 1\n";

bool FitsByte(int v) { return v >= 0 && v <= 255; }
// Board cells are signed: −1 is written as the byte 0xFF and comes back as −1 because Find reads
// it through signed char.
bool FitsCell(int v) { return v >= -128 && v <= 127; }

std::string Name(const LevelAddress& at) { return "level " + at.ToString(); }

}  // namespace

std::optional<std::string> LevelPack::Write(std::vector<Entry> levels, std::string& why) {
  const auto order = [](const Entry& a, const Entry& b) {
    return std::tie(a.at.group, a.at.pack, a.at.level) < std::tie(b.at.group, b.at.pack, b.at.level);
  };
  // The run building below looks only at the previous run, so a pack's levels must be adjacent and
  // ascending; sorting also brings duplicates together.
  std::sort(levels.begin(), levels.end(), order);
  struct Run {
    int group, pack, count;
  };
  std::vector<Run> runs;
  for (const Entry& e : levels) {
    const LevelInfo& l = e.level;
    if (!FitsByte(e.at.group) || !FitsByte(e.at.pack) || !FitsByte(e.at.level)) {
      why = Name(e.at) + ": its address is out of the pack's range";
      return std::nullopt;
    }
    // Neither field is stored: Find fills both from the address, so a level that disagreed with
    // its address would come back changed.
    if (l.m_Pack != e.at.pack || l.m_ID != e.at.level) {
      why = Name(e.at) + ": m_Pack " + std::to_string(l.m_Pack) + " and m_ID " + std::to_string(l.m_ID) +
            " are not its pack and number";
      return std::nullopt;
    }
    // The order of the tests matters: width and height are known to be non-negative before they
    // are cast and multiplied.
    if (!FitsByte(l.m_Width) || !FitsByte(l.m_Height) || !FitsByte(static_cast<int>(l.m_Index.size())) ||
        l.m_Board.size() != static_cast<std::size_t>(l.m_Width) * static_cast<std::size_t>(l.m_Height) ||
        !std::all_of(l.m_Board.begin(), l.m_Board.end(), FitsCell) ||
        !std::all_of(l.m_Index.begin(), l.m_Index.end(), FitsByte)) {
      why = Name(e.at) + ": the pack cannot hold it as it is (a board of width x height cells and byte-sized values)";
      return std::nullopt;
    }
    const bool continues = !runs.empty() && runs.back().group == e.at.group && runs.back().pack == e.at.pack;
    // A run starts at level 0, so its count is also the next level number. Levels 0, 1, 1 fail at
    // the third (1 < 2, a duplicate); levels 0, 2 fail at the second (2 > 1, a gap). A new pack
    // has to begin with level 0.
    const int expected = continues ? runs.back().count : 0;
    if (e.at.level != expected) {
      why = e.at.level < expected ? Name(e.at) + " is there twice"
                                  : Name(e.at) + " follows a gap (level " + std::to_string(expected) + " is missing)";
      return std::nullopt;
    }
    if (continues) {
      ++runs.back().count;
    } else {
      runs.push_back({e.at.group, e.at.pack, 1});
    }
  }
  if (runs.size() > 0xFFFF) {
    why = "too many packs";
    return std::nullopt;
  }
  std::string out(kMagic);
  // Low byte first: 300 runs are written as 0x2C, 0x01.
  out += static_cast<char>(runs.size() & 0xFF);
  out += static_cast<char>(runs.size() >> 8);
  for (const Run& r : runs) {
    out += static_cast<char>(r.group);
    out += static_cast<char>(r.pack);
    out += static_cast<char>(r.count);
  }
  // Like values side by side: the widths, the heights and the counts each compress to almost nothing.
  for (const Entry& e : levels) out += static_cast<char>(e.level.m_Width);
  for (const Entry& e : levels) out += static_cast<char>(e.level.m_Height);
  for (const Entry& e : levels) out += static_cast<char>(e.level.m_Index.size());
  for (const Entry& e : levels)
    for (int v : e.level.m_Board) out += static_cast<char>(static_cast<signed char>(v));
  for (const Entry& e : levels)
    for (int v : e.level.m_Index) out += static_cast<char>(v);
  return out;
}

std::optional<LevelPack> LevelPack::Parse(std::string bytes, std::string& why) {
  // The cast through unsigned char is needed where char is signed; a width of 200 would otherwise
  // read as −56.
  const auto byte = [&](std::size_t at) { return static_cast<int>(static_cast<unsigned char>(bytes[at])); };
  // compare clamps the length to what is there, so input shorter than the magic is simply unequal.
  if (bytes.compare(0, kMagic.size(), kMagic) != 0) {
    why = "not a level pack";
    return std::nullopt;
  }
  std::size_t at = kMagic.size();
  if (bytes.size() < at + 2) {
    why = "cut short in its run count";
    return std::nullopt;
  }
  const std::size_t runs = static_cast<std::size_t>(byte(at) | byte(at + 1) << 8);
  at += 2;
  if (bytes.size() < at + 3 * runs) {
    why = "cut short in its runs";
    return std::nullopt;
  }
  LevelPack pack;
  // Remembers the levels in byte order, which may differ from the map's key order because Parse
  // accepts runs in any order. The pointers stay valid while the map grows, since std::map never
  // moves its elements.
  std::vector<Place*> order;
  for (std::size_t r = 0; r < runs; ++r, at += 3) {
    const int group = byte(at), packNumber = byte(at + 1), count = byte(at + 2);
    for (int level = 0; level < count; ++level) {
      // Within a run the keys differ, so a clash means that two runs name the same group and pack.
      auto [it, added] = pack.m_Levels.try_emplace(Key({group, packNumber, level}));
      if (!added) {
        why = "level " + LevelAddress{group, packNumber, level}.ToString() + " is there twice";
        return std::nullopt;
      }
      order.push_back(&it->second);
    }
  }
  const std::size_t n = order.size();
  if (bytes.size() < at + 3 * n) {
    why = "cut short in its sizes";
    return std::nullopt;
  }
  // All boards come before all storage entries, so the total board area has to be summed before
  // any storage offset is known. With cells starting at 100, boards of 2 × 3 and 4 × 1 and 5 and 2
  // entries, the boards lie at 100 and 106, the entries at 110 and 115, and the end is 117.
  std::size_t cells = at + 3 * n, storage = cells;
  for (std::size_t i = 0; i < n; ++i) {
    Place& p = *order[i];
    p.width = byte(at + i);
    p.height = byte(at + n + i);
    p.entries = byte(at + 2 * n + i);
    storage += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  }
  std::size_t end = storage;
  for (Place* p : order) {
    p->cells = cells;
    cells += static_cast<std::size_t>(p->width) * static_cast<std::size_t>(p->height);
    p->storage = end;
    end += static_cast<std::size_t>(p->entries);
  }
  // Find reads the bytes with no bounds check of its own, so it relies on this exact match.
  if (end != bytes.size()) {
    why = end > bytes.size() ? "cut short in its levels"
                             : std::to_string(bytes.size() - end) + " bytes follow the last level";
    return std::nullopt;
  }
  // Moved only now, because `byte` and the size checks read from `bytes`. The places hold offsets
  // rather than pointers, so they stay right after the move.
  pack.m_Bytes = std::move(bytes);
  return pack;
}

std::optional<LevelInfo> LevelPack::Find(const LevelAddress& at) const {
  // Key is unique only for byte-sized parts: pack 0, level 256 would give the same key as pack 1,
  // level 0.
  if (!FitsByte(at.group) || !FitsByte(at.pack) || !FitsByte(at.level)) return std::nullopt;
  const auto it = m_Levels.find(Key(at));
  if (it == m_Levels.end()) return std::nullopt;
  const Place& p = it->second;
  LevelInfo level;
  level.m_Pack = at.pack;
  level.m_ID = at.level;
  level.m_Width = p.width;
  level.m_Height = p.height;
  const std::size_t cells = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  level.m_Board.resize(cells);
  for (std::size_t i = 0; i < cells; ++i) level.m_Board[i] = static_cast<signed char>(m_Bytes[p.cells + i]);
  level.m_Index.resize(static_cast<std::size_t>(p.entries));
  for (std::size_t i = 0; i < level.m_Index.size(); ++i)
    level.m_Index[i] = static_cast<unsigned char>(m_Bytes[p.storage + i]);
  return level;
}

}  // namespace pim
