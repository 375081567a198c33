// Where a level sits: group (0 classic, 1 premium), pack and level, counted from 0, written "G-P-L".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pim {

struct LevelAddress {
  int group = 0;
  int pack = 0;
  int level = 0;
  bool operator==(const LevelAddress&) const = default;

  // "0-3-12"; none unless each part is a plain whole number in range (group 0 or 1, pack 0 to 99, level 0 to 79).
  static std::optional<LevelAddress> Parse(std::string_view text);
  std::string ToString() const;
};

}  // namespace pim
