// The play scene's holder of the pack catalogue and of the cell sizes fitted to the screen and the level.
#pragma once

#include <array>

#include "infra/singleton.h"
#include "rules/pack_catalogue.h"

namespace pim {

class GameConfig : public Singleton<GameConfig> {
 public:
  std::array<PackageInfo, 14> m_BasicPackages = kBasicPackages;
  std::array<PackageInfo, 4> m_PremiumPackages = kPremiumPackages;
  // Main-board cell width; the play controller fits it to the screen at start.
  float m_BoardSize = kDefaultBoardSize;
  // Storage cell width; the play controller fits it to every level's pieces.
  float m_SmallSize = kDefaultSmallSize;
  std::array<int, 14> m_StorageMaxWidth = kStorageMaxWidth;
  std::array<int, 7> m_DailyGiftRewardAmount = kDailyGiftRewardAmount;

  // The scene's config, or one of default sizes for a scene without it (which still plays).
  static GameConfig& Current() {
    static GameConfig fallback;
    GameConfig* config = Instance();
    return config ? *config : fallback;
  }

  // Pieces in storage are drawn at this fraction of their board size.
  float StorageScale() const { return m_SmallSize / m_BoardSize; }
};

}  // namespace pim
