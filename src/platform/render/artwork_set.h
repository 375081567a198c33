// Sprites drawn by code into images and packed into atlas pages: what the sprite library loads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/image.h"
#include "platform/render/texture_atlas.h"

namespace pim {

// Nine-slice borders in pixels of the sprite's image: the corners keep their size, edges stretch.
struct NineSlice {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Any() const { return left | top | right | bottom; }
};

struct SpriteArt {
  std::string name;
  Image image;
  Vec2 size;                 // world units at scale 1
  Vec2 pivot{0.5f, 0.5f};    // 0..1 across the sprite, (0, 0) at its bottom-left corner
  NineSlice border;
  AtlasRegion region;        // its place on a page of the owning set's atlas
};

struct ArtworkSet {
  int pixelsPerUnit = 0;
  std::vector<SpriteArt> sprites;
  TextureAtlas atlas;

  // The sprite of that name, or null (with an error line) when there is none.
  const SpriteArt* Find(std::string_view name) const;
};

}  // namespace pim
