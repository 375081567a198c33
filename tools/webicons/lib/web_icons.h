// The web page's icons and loading logo, drawn with the game's own artwork and typeface.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace pim::webicons {

enum class IconShape {
  Rounded,   // transparent corners: browsers show it as it is
  FullBleed  // opaque to every edge, the mark inside the central safe circle: launchers cut their own shape
};

// The game's mark (nine tiles in three rows, as on the main menu) on the game's background, size × size.
Image DrawIcon(int size, IconShape shape);

// The mark over the game's name in its typeface, on transparent ground, `width` pixels wide; none without
// a usable font.
std::optional<Image> DrawLogo(int width, const std::vector<unsigned char>& font);

// Fraction of an icon's side that a launcher's mask always keeps: a centred circle of this radius.
inline constexpr float kSafeRadius = 0.4f;

struct IconFile {
  std::string name;
  int size;
  IconShape shape;
};
// What the page and its manifest name.
inline const std::vector<IconFile>& IconFiles() {
  static const std::vector<IconFile> files = {{"icon-192.png", 192, IconShape::Rounded},
                                              {"icon-512.png", 512, IconShape::Rounded},
                                              {"icon-maskable-512.png", 512, IconShape::FullBleed},
                                              {"apple-touch-icon.png", 180, IconShape::FullBleed}};
  return files;
}

}  // namespace pim::webicons
