// Every sprite of the game, drawn by code at start and packed into atlas pages.
#pragma once

#include "platform/render/artwork_set.h"

namespace pim {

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
