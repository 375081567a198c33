// Named sprites over the textures drawn at start, so scene code can ask for "tile_3" by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"

namespace pim {

struct ArtworkSet;

class SpriteLibrary {
 public:
  // Turns every atlas page into a texture (the pages move into the texture store: pass the set itself when
  // it is done with, a copy otherwise) and every placed sprite into a named Sprite over it.
  // Returns how many sprites were added.
  static int Load(ArtworkSet artwork);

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
