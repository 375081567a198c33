// Tile colour, glow and fall.
#include "puzzle/tile.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/base/random.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/tween/tween.h"
#include "platform/base/log.h"
#include "platform/render/sprite_renderer.h"

namespace pim {

// Chooses a triangle's sprites from its colour and its up or down orientation, and animates its
// glow and its fall. SetTileInfo stores the row and column whose parity SetColor reads, so it has
// to run before SetColor. Drop only sets the starting velocity and a flag; Update then moves the
// tile each frame until isDropping is cleared.
void Tile::SetTileInfo(Block* block, int row, int col) {
  m_Block = block;
  m_Row = row;
  m_Col = col;
  // The overlays are drawn for an up cell; a down cell shows them turned half round.
  const Vec3 turn{0, 0, (row + col) % 2 == 0 ? 0.0f : 180.0f};
  if (m_Outline) m_Outline->transform().SetEulerAngles(turn);
  if (m_GlowRenderer) m_GlowRenderer->transform().SetEulerAngles(turn);
  // The symbol stays upright and sits on the triangle's centre, below the middle of an up cell's box.
  if (m_SymbolRenderer) m_SymbolRenderer->transform().SetLocalPosition({0, (row + col) % 2 == 0 ? -0.185f : 0.185f, 0});
}

void Tile::SetColor(int color) {
  if (color >= 9) Log::Info("Color: " + std::to_string(color));
  // Sprites come in up and down pairs: colour 3 on a down cell gives 2 * 3 + 1 = 7. The double
  // modulo keeps the index in range for negative values too, and colour 12 wraps round to colour
  // 0's pair.
  const int index = (((m_Row + m_Col) % 2 + 2 * color) % kSpriteCount + kSpriteCount) % kSpriteCount;
  if (m_Renderer) m_Renderer->sprite = m_TilesSprite[static_cast<std::size_t>(index)];
  if (m_SymbolRenderer) m_SymbolRenderer->sprite = m_SymbolSprites[static_cast<std::size_t>(((color % kSymbolCount) + kSymbolCount) % kSymbolCount)];
}

void Tile::SetAlpha(float a) {
  if (m_Renderer) m_Renderer->SetAlpha(a);
}

float Tile::alpha() const { return m_Renderer ? m_Renderer->alpha() : 1.0f; }

// The upward start makes the tile hop first: at 10 units per second against a gravity of 50 it
// rises for about 0.2 s, roughly one unit, before it falls.
void Tile::Drop() {
  vy = Random::Range(8.0f, 10.0f);
  vx = Random::Range(-5.0f, 5.0f);
  isDropping = true;
  FrameDemand::NextFrame();
}

void Tile::ShowOutline(bool value) {
  if (m_Outline) m_Outline->SetActive(value);
}

void Tile::ShowSymbol(bool value) {
  if (m_SymbolRenderer) m_SymbolRenderer->gameObject().SetActive(value);
}

void Tile::Glow() {
  if (!m_GlowRenderer) return;
  GameObject* glow = &m_GlowRenderer->gameObject();
  glow->SetActive(true);
  SpriteRenderer* sr = m_GlowRenderer;
  Tweens::Value(glow, 0.0f, 0.5f, 0.1f, [sr](float a) { sr->SetAlpha(a); });
  // The delay counts from the call, so the flash rises until 0.1 s, holds until 0.15 s and is gone
  // at 0.25 s. The object stays active at zero alpha.
  Tweens::Value(glow, 0.5f, 0.0f, 0.1f, [sr](float a) { sr->SetAlpha(a); }).SetDelay(0.15f);
}

void Tile::Update() {
  if (!isDropping) return;
  FrameDemand::NextFrame();
  const float dt = Time::deltaTime();
  Transform& t = transform();
  t.SetPosition(t.position() + Vec3{vx * dt, vy * dt, 0});
  vy -= gravity * dt;
  Vec3 euler = t.eulerAngles();
  // 720 degrees per second is two full turns a second, whatever the frame rate.
  t.SetEulerAngles({euler.x, euler.y, euler.z + 720.0f * dt});
}

}  // namespace pim
