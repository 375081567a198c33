// The rules that keep a pack varied: no outline twice (mirror images count as one), shape families rare
// and apart, no ragged outline, no confusable colours side by side, colours spread over the pack; and the
// count of distinct outlines over the game.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grid.h"
#include "likeness.h"
#include "outline.h"
#include "rules/level_checker.h"

namespace pim::levelgen {

// Levels next to each other may share at most this share of their colours beyond what the palette's
// twelve force on them.
inline constexpr double kMaxSharedColours = 0.5;
// Distinct outlines the whole game must keep, of its 1,440 levels.
inline constexpr int kMinDistinctOutlines = 1400;
inline constexpr int kGameLevels = 1440;

struct LevelVariety {
  std::string name;
  int group = 0, pack = 0, level = 0;
  std::string outline;  // OutlineKey
  std::string picture;  // PictureKey
  Silhouette silhouette;
  EdgeMeasure edge;
  std::vector<int> colours;  // colour numbers on the board, ascending
  int family = -1;           // set by Finish
};

struct FamilyCount {
  std::string founder;  // the level that first shows the family
  int levels = 0;
};

struct PackVariety {
  int group = 0, pack = 0;
  std::vector<FamilyCount> families;  // in order of first appearance
  int maxTeeth = 0, maxNotches = 0;
  double maxPerimeterRatio = 0;
  int coloursUsed = 0;
};

using NamedFault = std::pair<std::string, std::string>;  // level name, message

// Attached to the game's level checker, which hands it every level that reads and fits the play area.
class VarietyChecker : public ExtraLevelRules {
 public:
  // The rules a level breaks on its own: raggedness and touching colours, one message per fault.
  std::vector<std::string> AddLevel(int group, int pack, int level, const std::string& name,
                                    const Grid& board) override;
  // The rules across levels, pack by pack in level order; the game-wide count when every level is there.
  std::vector<NamedFault> Finish() override;

  const std::vector<LevelVariety>& Levels() const { return m_Levels; }
  const std::vector<PackVariety>& Packs() const { return m_Packs; }
  int DistinctOutlines() const { return m_DistinctOutlines; }

 private:
  std::vector<LevelVariety> m_Levels;
  std::vector<PackVariety> m_Packs;
  int m_DistinctOutlines = 0;
};

// The per-level rules alone, for one board (an editor can use them as the tool does).
std::vector<std::string> LevelVarietyFaults(const Grid& board);

}  // namespace pim::levelgen
