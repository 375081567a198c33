// Every packaged level in one compact file, for the build that downloads its levels (the browser's): a
// third less to download than the level files packed as they are. The desktop reads the level files.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/level_address.h"
#include "rules/level_info.h"

namespace pim {

// The form (all counts and cells one byte, except the run count):
//   "pimlaro-levels 1\n"; the run count, two bytes little-endian; per run its group, pack and level count
//   (the run holds that pack's levels 0 … count − 1, in order); then for every level in run order its width,
//   then every height, then every storage entry count; then the cells of each board (width × height signed
//   bytes) one board after another; then the storage entries of each level; and nothing after them.
// Each level's m_Pack and m_ID are its pack and number, as the shipped files have them.
class LevelPack {
 public:
  struct Entry {
    LevelAddress at;
    LevelInfo level;
  };

  // The bytes of a pack of these levels, or none with the reason in `why`: a level the form cannot hold
  // as it is (its m_Pack or m_ID not its address, a board longer than width × height, a value out of a
  // byte's range), a gap in a pack's numbering or the same level twice.
  static std::optional<std::string> Write(std::vector<Entry> levels, std::string& why);
  // None, with the reason in `why`, unless `bytes` is one whole pack.
  static std::optional<LevelPack> Parse(std::string bytes, std::string& why);

  std::optional<LevelInfo> Find(const LevelAddress& at) const;
  std::size_t Count() const { return m_Levels.size(); }

 private:
  struct Place {
    int width = 0, height = 0, entries = 0;
    std::size_t cells = 0, storage = 0;  // offsets into m_Bytes
  };
  static int Key(const LevelAddress& at) { return (at.group * 256 + at.pack) * 256 + at.level; }

  std::string m_Bytes;
  std::map<int, Place> m_Levels;
};

}  // namespace pim
