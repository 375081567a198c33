// The game scene of a returning player at 1080 × 1920 on the simulated clock, with its artwork and font: the
// ground the screen and reward benchmarks stand on.
#pragma once

#include "art/artwork.h"
#include "art/game_font.h"
#include "infra/simple_pool.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/io/memory_settings_store.h"
#include "platform/io/settings_store.h"
#include "platform/render/sprite_library.h"
#include "scene/game_scene.h"
#include "screens/ui_manager.h"

namespace pim {

struct GameSceneBench {
  HeadlessBackend backend{1080, 1920, 1.0 / 60.0};
  Engine engine{backend};
  MemorySettingsStore store;
  UIManager* ui = nullptr;

  explicit GameSceneBench(const GameOptions& options = {}) {
    Log::SetConsoleEnabled(false);
    Settings::SetStore(&store);
    SimplePool::Release();
    if (!SpriteLibrary::Contains("tile_0")) SpriteLibrary::Load(BuildArtwork(100));
    UseGameFont();
    store.SetInt(UIManager::kFirstOpenKey, 1);
    BuildGameScene(engine.scene(), options);
    engine.RunFrames(2);
    ui = UIManager::Instance();
  }
  ~GameSceneBench() {
    engine.scene().DestroyAll(true);
    Settings::SetStore(nullptr);
    Log::SetConsoleEnabled(true);
  }
  GameSceneBench(const GameSceneBench&) = delete;
  GameSceneBench& operator=(const GameSceneBench&) = delete;
};

}  // namespace pim
