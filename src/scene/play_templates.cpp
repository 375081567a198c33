// The pooled objects of the play scene: triangles, pieces, board cells, obstacles and reward coins.
#include <array>
#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "puzzle/block.h"
#include "puzzle/board_tile.h"
#include "puzzle/tile.h"
#include "rewards/flyer.h"
#include "scene/play_scene.h"

namespace pim {
namespace {

// Makes the recipes for the play scene's pooled objects. PlayTemplates::Make calls LoadArt once,
// and the builders that need pictures capture the same shared_ptr, so the sprite table lives as
// long as a template that uses it, well after Make has returned. Each builder creates a fresh
// object in the scene it is given, adds its components and, for layered objects, child sprites
// through AddChildSprite. Parts that must not show at first are switched off in the builder.
struct PlayArt {
  std::array<const Sprite*, Tile::kSpriteCount> tiles{};
  const Sprite* outline = nullptr;
  const Sprite* glow = nullptr;
  const Sprite* cellUp = nullptr;
  const Sprite* cellDown = nullptr;
  const Sprite* obstacleUp = nullptr;
  const Sprite* obstacleDown = nullptr;
  const Sprite* coin = nullptr;
  std::array<const Sprite*, Tile::kSymbolCount> symbols{};
};

// Looked up once per scene; without artwork (tests without a screen) everything still works, unseen.
std::shared_ptr<const PlayArt> LoadArt() {
  auto art = std::make_shared<PlayArt>();
  // One picture stands for the whole set: if tile_0 is missing, no other is asked for and the
  // table goes back with its pointers null.
  if (!SpriteLibrary::Contains("tile_0")) {
    Log::Info("Play scene built without artwork");
    return art;
  }
  // The number in the name is the array index, so tile_3 lands in tiles[3].
  for (int i = 0; i < Tile::kSpriteCount; ++i)
    art->tiles[static_cast<std::size_t>(i)] = SpriteLibrary::Get("tile_" + std::to_string(i));
  art->outline = SpriteLibrary::Get("tile_outline_up");
  art->glow = SpriteLibrary::Get("tile_glow_up");
  art->cellUp = SpriteLibrary::Get("cell_up");
  art->cellDown = SpriteLibrary::Get("cell_down");
  art->obstacleUp = SpriteLibrary::Get("obstacle_up");
  art->obstacleDown = SpriteLibrary::Get("obstacle_down");
  art->coin = SpriteLibrary::Get("coin");
  for (int i = 0; i < Tile::kSymbolCount; ++i)
    art->symbols[static_cast<std::size_t>(i)] = SpriteLibrary::Get("symbol_" + std::to_string(i));
  return art;
}

// The child hangs on the parent's transform and so moves with it. The renderer is returned because
// callers go on to set its alpha or reach its object.
SpriteRenderer* AddChildSprite(Scene& scene, GameObject* parent, const char* name, const Sprite* sprite, int order) {
  GameObject* child = scene.CreateObject(name, &parent->transform());
  SpriteRenderer* sr = child->AddComponent<SpriteRenderer>(sprite);
  sr->sortingOrder = order;
  return sr;
}

}  // namespace

PlayTemplates PlayTemplates::Make() {
  std::shared_ptr<const PlayArt> art = LoadArt();
  PlayTemplates t;
  t.tile = Template("Tile", [art](Scene& scene) {
    GameObject* go = scene.CreateObject("Tile");
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>(art->tiles[0]);
    Tile* tile = go->AddComponent<Tile>();
    tile->m_TilesSprite = art->tiles;
    tile->m_Renderer = sr;
    // Sorting orders within a tile: outline and symbol share 1, the glow has 2 and is drawn over
    // both.
    SpriteRenderer* outline = AddChildSprite(scene, go, "Outline", art->outline, 1);
    tile->m_Outline = &outline->gameObject();
    tile->m_Outline->SetActive(false);
    SpriteRenderer* glow = AddChildSprite(scene, go, "Glow", art->glow, 2);
    // The glow is both transparent and inactive: switching the object on shows nothing until the
    // alpha is raised too.
    glow->SetAlpha(0);
    glow->gameObject().SetActive(false);
    tile->m_GlowRenderer = glow;
    SpriteRenderer* symbol = AddChildSprite(scene, go, "Symbol", art->symbols[0], 1);
    symbol->gameObject().SetActive(false);
    tile->m_SymbolRenderer = symbol;
    tile->m_SymbolSprites = art->symbols;
    return go;
  });
  // A piece has no picture of its own, so this builder captures no art.
  t.block = Template("Block", [](Scene& scene) {
    GameObject* go = scene.CreateObject("Block");
    go->AddComponent<Block>();
    return go;
  });
  t.boardTile = Template("BoardTile", [art](Scene& scene) {
    GameObject* go = scene.CreateObject("BoardTile");
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>(art->cellUp);
    BoardTile* cell = go->AddComponent<BoardTile>();
    // Index 0 is the upward cell, index 1 the downward one; the renderer starts with the upward
    // sprite.
    cell->m_Sprites = {art->cellUp, art->cellDown};
    cell->m_SRs = {sr};
    return go;
  });
  t.hinder = Template("Hinder", [art](Scene& scene) {
    GameObject* go = scene.CreateObject("Hinder");
    // Both directions are created, active and at the same order. The root has no component here,
    // so the child names tell them apart.
    AddChildSprite(scene, go, "Up", art->obstacleUp, 0);
    AddChildSprite(scene, go, "Down", art->obstacleDown, 0);
    return go;
  });
  t.reward = Template("Reward", [art](Scene& scene) {
    GameObject* go = scene.CreateObject("Reward");
    // Drawn above the UI by the reward layer, not with the world.
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>(art->coin);
    // Only the renderer is disabled, not the object: the Flyer stays active and still reaches the
    // coin's sprite through m_Renderer.
    sr->SetEnabled(false);
    go->AddComponent<Flyer>()->m_Renderer = sr;
    return go;
  });
  return t;
}

}  // namespace pim
