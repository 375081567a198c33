// The pack catalogue and the fixed play constants: cell sizes, storage widths, daily gift coins.
#pragma once

#include <array>
#include <string>
#include <utility>

namespace pim {

struct PackageInfo {
  std::string name;
  std::string description;  // the range of piece counts of the pack's levels
  int completedLevels = 0;
  int totalLevels = 0;
  bool isLocked = false;
  int coinNeedToUnlock = 0;

  PackageInfo(std::string _name, std::string _description, int _completed, int _levels, int _price,
              bool _isLocked)
      : name(std::move(_name)),
        description(std::move(_description)),
        completedLevels(_completed),
        totalLevels(_levels),
        isLocked(_isLocked),
        coinNeedToUnlock(_price) {}
};

constexpr int kLevelsPerPack = 80;
constexpr int kStorageRows = 9;
constexpr float kDefaultBoardSize = 1.3f;
constexpr float kDefaultSmallSize = 0.75f;
// The largest board, after trimming, that the play area shows at a good cell size.
constexpr int kMaxBoardCols = 13;
constexpr int kMaxBoardRows = 7;

// Group 0, index = pack number. There is no "Classic E".
inline const std::array<PackageInfo, 14> kBasicPackages = {{
    {"Classic A", "3 to 5 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic B", "5 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic C", "5 to 6 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic D", "6 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic F", "6 to 7 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic G", "7 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic H", "7 to 8 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic I", "8 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic J", "8 to 9 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic K", "9 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic L", "9 to 10 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic M", "10 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic N", "10 to 11 pieces", 0, kLevelsPerPack, 0, false},
    {"Classic O", "11 pieces", 0, kLevelsPerPack, 0, false},
}};

// Group 1, unlocked with coins.
inline const std::array<PackageInfo, 4> kPremiumPackages = {{
    {"Premium A", "2 to 3 pieces", 0, kLevelsPerPack, 100, true},
    {"Premium B", "3 to 4 pieces", 0, kLevelsPerPack, 200, true},
    {"Premium C", "4 to 6 pieces", 0, kLevelsPerPack, 300, true},
    {"Premium D", "6 to 7 pieces", 0, kLevelsPerPack, 400, true},
}};

// Storage columns by pack number alone: premium pack n shares classic pack n's width.
constexpr std::array<int, 14> kStorageMaxWidth = {25, 25, 32, 28, 32, 35, 32, 32, 32, 32, 32, 32, 32, 32};

// Coins for day 1 … day 7 of the daily gift.
constexpr std::array<int, 7> kDailyGiftRewardAmount = {5, 10, 15, 20, 25, 30, 100};

// The pack of a group (0 classic, 1 premium), or nullptr with an error line when there is none.
const PackageInfo* FindPackage(int group, int pack);
// A pack number outside the table logs an error and uses the nearest entry.
int StorageWidthForPack(int pack);
// {min, max} pieces per level, read from the pack's description; {0, 0} for an unknown pack.
std::pair<int, int> PieceCountRange(int group, int pack);

}  // namespace pim
