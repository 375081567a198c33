// Sprite quads and the list of visible sprite renderers.
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/base/engine_context.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"

namespace pim {
namespace {

struct VisibleRenderers {
  std::vector<SpriteRenderer*> list;
};

std::vector<SpriteRenderer*>& VisibleList() { return EngineContext::Current().Get<VisibleRenderers>().list; }

std::uint64_t NextCreation() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

SpriteRenderer::SpriteRenderer() : m_Creation(NextCreation()) {}

SpriteRenderer::SpriteRenderer(const Sprite* s, Color c) : sprite(s), color(c), m_Creation(NextCreation()) {}

// A renderer freed without its disable hook must not stay listed.
SpriteRenderer::~SpriteRenderer() { Unlist(); }

const std::vector<SpriteRenderer*>& SpriteRenderer::Visible() { return VisibleList(); }

void SpriteRenderer::OnEnable() {
  if (m_List) return;
  m_List = &VisibleList();
  m_ListIndex = m_List->size();
  m_List->push_back(this);
}

void SpriteRenderer::OnDisable() { Unlist(); }

void SpriteRenderer::Unlist() {
  if (!m_List) return;
  // The renderer sorts every frame, so the list's order carries nothing and a swap removes in O(1).
  auto& list = *m_List;
  SpriteRenderer* last = list.back();
  list[m_ListIndex] = last;
  last->m_ListIndex = m_ListIndex;
  list.pop_back();
  m_List = nullptr;
}

void SpriteRenderer::AppendTo(DrawList& list, const CameraView& view) const {
  if (!sprite || color.a <= 0) return;
  const Affine2D m = transform().LocalToWorld();
  const float x0 = -sprite->pivot.x * sprite->size.x, x1 = x0 + sprite->size.x;
  const float y0 = -sprite->pivot.y * sprite->size.y, y1 = y0 + sprite->size.y;
  const Vec3 local[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    float scale = 0;
    if (!view.Project(m.Apply(local[i]), corners[i], scale)) return;
  }
  RectF uv = sprite->uv;
  if (flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
  if (flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
  list.AddQuad(sprite->texture, corners, uv, color);
}

}  // namespace pim
