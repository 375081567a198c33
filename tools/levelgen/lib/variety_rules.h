// The rules that keep a pack varied: no outline twice (turns and mirror images count as one), shape
// families rare and apart, no ragged outline and few spikes, no confusable colours side by side, colours
// spread over the pack; over the game, no puzzle twice and enough distinct outlines.
#pragma once

#include <array>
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
// Outlines distinct under every turn and mirror that the whole game must keep, of its 1,440 levels.
inline constexpr int kMinDistinctOutlines = 1420;
inline constexpr int kGameLevels = 1440;

struct LevelVariety {
  std::string name;
  int group = 0, pack = 0, level = 0;
  std::array<std::string, 3> outlines;  // OutlineKey under each kind of Motions
  std::string puzzle;                   // PuzzleKey
  std::string picture;                  // CanonicalPicture: the game's own checker finds these repeats
  Silhouette silhouette;
  EdgeMeasure edge;
  std::vector<int> colours;  // colour numbers on the board, ascending
  std::vector<std::pair<int, int>> touching;  // palette slots of pieces that share an edge, smaller first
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
  int spikyLevels = 0;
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
  int DistinctOutlines(Motions motions = Motions::kAll) const {
    return m_DistinctOutlines[static_cast<size_t>(motions)];
  }

 private:
  std::vector<LevelVariety> m_Levels;
  std::vector<PackVariety> m_Packs;
  std::array<int, 3> m_DistinctOutlines = {};
};

// The per-level rules alone, for one board (an editor can use them as the tool does).
std::vector<std::string> LevelVarietyFaults(const Grid& board);

}  // namespace pim::levelgen
