// One triangle of a piece: its colour artwork, outline, glow flash and break-up fall.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace pim {

class Block;
class Board;
class GameObject;
class SpriteRenderer;

class Tile : public Component {
 public:
  static constexpr int kSpriteCount = 24;  // colour k: 2k up, 2k + 1 down
  static constexpr int kSymbolCount = 12;  // one per colour, for telling pieces apart without colour

  Block* m_Block = nullptr;
  Board* m_Board = nullptr;  // the editor's painting cells
  int m_Row = 0, m_Col = 0;
  float vx = 0, vy = 0;
  static constexpr float gravity = 50;
  bool isDropping = false;
  std::array<const Sprite*, kSpriteCount> m_TilesSprite{};
  GameObject* m_Outline = nullptr;
  SpriteRenderer* m_Renderer = nullptr;  // the triangle
  SpriteRenderer* m_GlowRenderer = nullptr;  // on the child "Glow"
  SpriteRenderer* m_SymbolRenderer = nullptr;  // on the child "Symbol"
  std::array<const Sprite*, kSymbolCount> m_SymbolSprites{};

  void SetTileInfo(Block* block, int row, int col);
  void SetColor(int color);
  void SetAlpha(float alpha);
  float alpha() const;
  void Drop();
  void StopMove() { isDropping = false; }
  void ShowOutline(bool value);
  void ShowSymbol(bool value);
  void Glow();

  void Update() override;
};

}  // namespace pim
