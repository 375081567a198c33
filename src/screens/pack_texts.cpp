// Pack titles and piece counts from the catalogue.
#include "screens/pack_texts.h"

#include <string>

#include "rules/pack_catalogue.h"

namespace pim {

LocalText PackTitle(int group, int pack) {
  const PackageInfo* info = FindPackage(group, pack);
  if (!info) return {};
  // The letter after the kind: "Classic A" is pack A of the classic ones.
  const std::string& name = info->name;
  const std::size_t space = name.rfind(' ');
  return Tr(group == 0 ? "pack.classic" : "pack.premium", {TextArg::Text("letter", name.substr(space == std::string::npos ? 0 : space + 1))});
}

LocalText PackPieces(int group, int pack) {
  const auto [fewest, most] = PieceCountRange(group, pack);
  if (most <= 0) return {};
  if (fewest == most) return Tr("pack.pieces", {TextArg::Number("count", most)});
  return Tr("pack.pieces_range", {TextArg::Number("min", fewest), TextArg::Number("max", most), TextArg::Number("count", most)});
}

}  // namespace pim
