// Every sprite of the game, drawn by code at start and packed into atlas pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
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

// World size of the triangle artwork: side 1.28, height 1.28 × √3 / 2.
inline constexpr float kTileWorldWidth = 1.28f;
inline constexpr float kTileWorldHeight = 1.28f * 0.8660254f;

// Names: "tile_0".."tile_23" (2k up, 2k + 1 down for colour k), "tile_outline_up/down",
// "tile_glow_up/down", "cell_up/down", "obstacle_up/down", "coin", "star", "star_empty", "cup", "lock",
// "tick", "gift_body", "gift_lid", "panel", "panel_dark", "button_green", "button_blue", "button_orange",
// "button_grey", "button_round", "white", "dot", and the white icons "icon_play", "icon_pause",
// "icon_restart", "icon_hint", "icon_settings", "icon_back", "icon_sound", "icon_music",
// "icon_notifications", "icon_video", "icon_shop", "icon_close", "icon_slash".
// pixelsPerUnit is clamped to 8..400; 100 suits a 1080 × 1920 screen.
ArtworkSet BuildArtwork(int pixelsPerUnit);

}  // namespace pim
