// Where a rewarded video was asked for; the name goes to analytics.
#pragma once

namespace pim {

enum class RewardedAdsPlacement { INGAME = 0, ENDGAME = 1, MYSTERY_BOX = 2, SHOP = 3 };

inline const char* ToString(RewardedAdsPlacement placement) {
  switch (placement) {
    case RewardedAdsPlacement::INGAME: return "INGAME";
    case RewardedAdsPlacement::ENDGAME: return "ENDGAME";
    case RewardedAdsPlacement::MYSTERY_BOX: return "MYSTERY_BOX";
    case RewardedAdsPlacement::SHOP: return "SHOP";
  }
  return "UNKNOWN";
}

}  // namespace pim
