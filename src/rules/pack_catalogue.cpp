// Lookups over the pack catalogue.
#include "rules/pack_catalogue.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace pim {

// Looks up packs and storage widths by number in fixed tables, logging an error for a number
// outside them. The returned package points into the shared table, so callers must not free it.
// PieceCountRange takes its numbers from the description that FindPackage yields, so rewording a
// description can change its result.
const PackageInfo* FindPackage(int group, int pack) {
  if (group == 0 && pack >= 0 && pack < static_cast<int>(kBasicPackages.size())) return &kBasicPackages[pack];
  if (group == 1 && pack >= 0 && pack < static_cast<int>(kPremiumPackages.size()))
    return &kPremiumPackages[pack];
  Log::Error("No pack " + std::to_string(pack) + " in group " + std::to_string(group));
  return nullptr;
}

int StorageWidthForPack(int pack) {
  int last = static_cast<int>(kStorageMaxWidth.size()) - 1;
  if (pack < 0 || pack > last) {
    Log::Error("No storage width for pack " + std::to_string(pack));
    pack = std::clamp(pack, 0, last);
  }
  return kStorageMaxWidth[static_cast<std::size_t>(pack)];
}

std::pair<int, int> PieceCountRange(int group, int pack) {
  const PackageInfo* info = FindPackage(group, pack);
  if (!info) return {0, 0};
  std::vector<int> numbers;
  const std::string& text = info->description;
  for (std::size_t i = 0; i < text.size();) {
    // The cast matters: isdigit is undefined for a negative char.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    int value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i++] - '0');
    numbers.push_back(value);
  }
  if (numbers.empty()) return {0, 0};
  // "5 to 6 pieces" gives {5, 6}; "5 pieces" holds one number, which is both front and back, so it
  // gives {5, 5}.
  return {numbers.front(), numbers.back()};
}

}  // namespace pim
