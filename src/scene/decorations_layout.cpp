// The backdrop's slow life: a few faint triangles that rise and turn behind the menus.
#include <string>

#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "rewards/decorations.h"
#include "scene/reward_layouts.h"

namespace pim {

void BuildDecorations(Scene& scene) {
  // Spread over the width and the height, so the first rise starts from all over the view.
  struct Drift {
    float x, y;
    int colour;
    float scale;
  };
  constexpr Drift drifts[] = {{-3.8f, -7.5f, 0, 1.6f}, {-1.6f, 2.5f, 6, 1.1f}, {1.2f, -2.0f, 2, 1.4f},
                              {3.6f, 6.0f, 9, 1.2f},   {4.2f, -5.0f, 4, 0.9f}, {-4.4f, 8.0f, 8, 1.0f}};
  GameObject* root = scene.CreateObject("Decorations");
  root->AddComponent<Backdrop>();
  for (const Drift& d : drifts) {
    const std::string sprite = "tile_" + std::to_string(2 * d.colour);
    if (!SpriteLibrary::Contains(sprite)) return;  // no artwork, nothing to see
    GameObject* o = scene.CreateObject("Atom", &root->transform());
    o->transform().SetPosition({d.x, d.y, Atom::kRestartZ});
    o->transform().SetLocalScale(d.scale);
    SpriteRenderer* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite));
    sr->SetAlpha(0.07f);
    o->AddComponent<Atom>();
  }
}

}  // namespace pim
