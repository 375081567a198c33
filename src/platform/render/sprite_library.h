// Named sprites over the textures drawn at start, so scene code can ask for "tile_3" by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"

namespace pim {

struct ArtworkSet;
class Image;

class SpriteLibrary {
 public:
  // Turns every atlas page into a texture and every placed sprite into a named Sprite over it.
  // Returns how many sprites were added.
  static int Load(const ArtworkSet& artwork);
  // A texture holding a copy of the image's pixels.
  static TextureId AddTexture(const std::string& name, const Image& image);

  // Stores the sprite under its name and returns the stored copy. A sprite added again under a name keeps
  // its address, so renderers that already point at it see the new region.
  static const Sprite* Add(const Sprite& sprite);
  // The sprite of that name, or null with an error line when there is none.
  static const Sprite* Get(std::string_view name);
  static bool Contains(std::string_view name);
  static int Count();
  static void Clear();
};

}  // namespace pim
