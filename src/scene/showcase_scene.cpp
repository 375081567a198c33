// The showcase layout: a camera, 400 tiles in the twelve colours, a cell backdrop and two panels.
#include "scene/showcase_scene.h"

#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace pim {
namespace {

// Lays out a board of interlocking triangles centred on the origin, with a cell sprite behind each
// tile and a panel above and below. The grid steps are worked out from the cell width, and the
// sprites are scaled from their art width to fit it.
constexpr float kCellWidth = 0.9f;
constexpr float kTileArtWidth = 1.28f;

// The sprite's name also names the object; a null parent leaves it at the top of the scene.
void AddSprite(Scene& scene, Transform* parent, const char* name, Vec3 at, Vec3 scale) {
  const Sprite* sprite = SpriteLibrary::Get(name);
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(scale);
  o->AddComponent<SpriteRenderer>(sprite);
}

}  // namespace

void BuildShowcaseScene(Scene& scene) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>();

  GameObject* board = scene.CreateObject("Board");
  // Height of an equilateral triangle: side 0.9 gives about 0.78.
  const float rowHeight = std::sqrt(0.75f * kCellWidth * kCellWidth);
  // Columns are half a cell apart, so 20 of them span 21 halves, 9.45 wide, and left is -4.725.
  // The tile centres then run from -4.275 to 4.275.
  const float left = -(kShowcaseColumns + 1) * kCellWidth / 4;
  const float top = (kShowcaseRows - 1) * rowHeight / 2;
  const float scale = kCellWidth / kTileArtWidth;
  for (int row = 0; row < kShowcaseRows; ++row) {
    for (int col = 0; col < kShowcaseColumns; ++col) {
      const bool up = (row + col) % 2 == 0;
      // Bands two rows high and three columns wide share a colour. Row 3, column 7 gives 1 + 2 =
      // 3; the sum 10 is even, so the tile points up and is tile_6. Odd numbers point down.
      const int colour = (row / 2 + col / 3) % 12;
      const std::string name = "tile_" + std::to_string(2 * colour + (up ? 0 : 1));
      Vec3 at{left + (col + 1) * kCellWidth / 2, top - row * rowHeight, 0};
      AddSprite(scene, &board->transform(), name.c_str(), at, {scale, scale, 1});
      // Depth 1 puts the cell behind its tile at 0; the panels lie at 2.
      AddSprite(scene, &board->transform(), up ? "cell_up" : "cell_down", {at.x, at.y, 1}, {scale, scale, 1});
    }
  }
  AddSprite(scene, nullptr, "panel", {0, 8.6f, 2}, {4, 0.6f, 1});
  AddSprite(scene, nullptr, "panel", {0, -8.8f, 2}, {4, 0.8f, 1});
}

}  // namespace pim
