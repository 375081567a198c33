// The rules every shipped level must meet, each fault reported as one line naming the file.
#pragma once

#include <string>
#include <vector>

#include "level_file.h"
#include "variety_rules.h"

namespace pim::levelgen {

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

class Checker {
 public:
  // Checks one level on its own; cross-level rules wait for Finish.
  void AddLevel(int group, int pack, int level, const std::string& text);
  void AddMissing(const std::string& name);
  // Piece-count progression within packs and repeated pictures across the whole set.
  void Finish();

  const std::vector<std::string>& Faults() const { return m_Faults; }
  const std::vector<LevelSummary>& Summaries() const { return m_Summaries; }
  const VarietyChecker& Variety() const { return m_Variety; }

 private:
  void Fault(const std::string& name, const std::string& message);

  std::vector<std::string> m_Faults;
  std::vector<LevelSummary> m_Summaries;
  VarietyChecker m_Variety;
};

// Every packaged level file under dir (G-P-L.json for all packs), as `levelgen check` runs it.
Checker CheckDirectory(const std::string& dir);

std::string LevelName(int group, int pack, int level);

}  // namespace pim::levelgen
