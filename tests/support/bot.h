// A bot that plays the level on screen to the win through the real pointer, using the level's own solution.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "puzzle/block.h"
#include "puzzle/board.h"
#include "puzzle/game_manager.h"
#include "puzzle/tile.h"

namespace pim::test {

// Presses on each piece, carries it to where its hint ghost waits, and lets go.
inline void PlayToTheWin(HeadlessBackend& backend, Engine& engine, GameManager& game) {
  std::vector<Block*> pieces = game.blocks();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Block* b = pieces[i];
    const Vec3 corner = b->hint->GetTopLeftPos();
    backend.PressAtWorld(b->m_Tile.at(b->m_Height - 1, 0) ? b->m_Tile.at(b->m_Height - 1, 0)->transform().position()
                                                          : b->transform().position());
    engine.RunFrames(1);
    ASSERT_EQ(game.held(), &b->gameObject());
    const Vec3 to = corner - b->m_TopLeftDelta - Vec3{0, 1, 0};
    for (int step = 1; step <= 10; ++step) {
      backend.MoveToWorld(to + Vec3{0, -0.3f * static_cast<float>(10 - step), 0});
      engine.RunFrames(1);
    }
    backend.ReleaseAtWorld(to);
    engine.RunFrames(1);
    EXPECT_TRUE(game.state().IsInPlace(static_cast<int>(i)));
  }
}

}  // namespace pim::test
