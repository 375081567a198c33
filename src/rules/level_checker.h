// The rules every level must meet: one level on its own (the level tool and the editor), and the
// rules across a pack and the whole set (the level tool), each fault reported as one line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/level_cutter.h"
#include "rules/level_file.h"

namespace pim {

struct StorageLayout;

struct LevelSummary {
  std::string name;  // G-P-L
  int group = 0;
  int pack = 0;
  int level = 0;
  int pieces = 0;
  int cells = 0;
  int width = 0;
  int height = 0;
  int obstacles = 0;
  int solutions = 0;
  int difficulty = 0;
  long long nodes = 0;
  double storageTall = 0;    // storage cell width on 1080 × 1920
  double storageTaller = 0;  // on 1080 × 2400
  std::string picture;
};

struct LevelReport {
  LevelSummary summary;
  std::vector<std::string> faults;  // plain sentences, in the order the rules run
};

// Every rule a level of that pack must meet on its own: form, storage order, play area, piece count,
// colours, sizes, balance, storage fit on the reference screens and exactly one solution. A search longer
// than maxNodes (0: no limit) is stopped and reported as a fault.
LevelReport CheckLevel(const LevelInfo& level, int group, int pack, std::string_view sourceName = "",
                       std::int64_t maxNodes = 0);

// The rules without which a level cannot be played at all, which the game enforces as it loads one too:
// every colour within the palette's 1 … 12 and every piece finding a place in the pack's storage area.
// Judged on the pieces cut from the level's board, which the game then plays with; worded as CheckLevel
// words them; none for a playable level. Where the storage rule was judged, packing (when given) receives
// the pieces' layout on the pack's own storage grid, which play can lay them out with.
std::vector<std::string> PlayFaults(const std::vector<CutPiece>& pieces, const std::vector<int>& index, int pack,
                                    StorageLayout* packing = nullptr);

// Rules a caller adds to the checker's own (the level tool keeps its variety rules this way).
class ExtraLevelRules {
 public:
  virtual ~ExtraLevelRules() = default;
  // Faults of one level whose file reads and whose trimmed board fits the play area.
  virtual std::vector<std::string> AddLevel(int group, int pack, int level, const std::string& name,
                                            const CellGrid& board) = 0;
  // Faults across the levels added, each with the name of the level it belongs to.
  virtual std::vector<std::pair<std::string, std::string>> Finish() = 0;
};

class Checker {
 public:
  Checker() = default;
  // `extra` is not owned and must outlive the checker.
  explicit Checker(ExtraLevelRules* extra) : m_Extra(extra) {}

  // Checks one level file on its own; cross-level rules wait for Finish.
  void AddLevel(int group, int pack, int level, const std::string& text);
  void AddMissing(const std::string& name);
  // Piece-count progression within packs and repeated pictures across the whole set.
  void Finish();

  const std::vector<std::string>& Faults() const { return m_Faults; }
  const std::vector<LevelSummary>& Summaries() const { return m_Summaries; }

 private:
  void Fault(const std::string& name, const std::string& message);

  std::vector<std::string> m_Faults;
  std::vector<LevelSummary> m_Summaries;
  ExtraLevelRules* m_Extra = nullptr;
};

// Every packaged level file under dir (G-P-L.json for all packs), as `levelgen check` runs it.
Checker CheckDirectory(const std::string& dir, ExtraLevelRules* extra = nullptr);

std::string LevelName(int group, int pack, int level);

}  // namespace pim
