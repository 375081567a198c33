// Level-order choice among candidates: rule filters first, then the difficulty the level's place asks for.
#include "pack_planner.h"

#include <algorithm>
#include <cmath>

namespace pim::levelgen {

namespace {

// What the last twenty aim at above that, so a level that falls short at the very end still keeps them there.
constexpr double kFloorMargin = 1.02;

}  // namespace

std::vector<double> GamePlanner::DifficultyTargets(const std::vector<const CandidateSet*>& sets, double from,
                                                   double to) {
  std::vector<double> targets;
  for (size_t level = 0; level < sets.size(); ++level) {
    std::vector<int> d;
    for (const Candidate& c : sets[level]->candidates) d.push_back(c.difficulty);
    std::sort(d.begin(), d.end());
    const double q = from + (to - from) * static_cast<double>(level) / std::max<size_t>(1, sets.size() - 1);
    targets.push_back(d.empty() ? (targets.empty() ? 0 : targets.back())
                                : d[static_cast<size_t>(std::lround(q * (static_cast<double>(d.size()) - 1)))]);
  }
  // Pool adjacent violators: each run that falls is replaced by its mean, until nothing falls.
  std::vector<std::pair<double, int>> runs;  // mean, length
  for (double t : targets) {
    runs.push_back({t, 1});
    while (runs.size() > 1 && runs[runs.size() - 2].first > runs.back().first) {
      auto [mean, length] = runs.back();
      runs.pop_back();
      runs.back() = {(runs.back().first * runs.back().second + mean * length) / (runs.back().second + length),
                     runs.back().second + length};
    }
  }
  targets.clear();
  for (const auto& [mean, length] : runs) targets.insert(targets.end(), static_cast<size_t>(length), mean);
  return targets;
}

void GamePlanner::BeginPack(const PackPlan& plan, std::vector<double> targets) {
  m_Plan = plan;
  m_Targets = std::move(targets);
  m_Taken.clear();
  m_LastTwentyFloor = plan.Premium() ? -1 : m_PreviousLastTwenty;
  m_Drift = 0;
  m_PackOutlines.clear();
  m_Families = FamilyBook{};
  m_PackSilhouettes.clear();
  m_SpikyLevels = 0;
  m_Colours = ColourPlanner{};
  m_Report = PackReport{};
  m_Report.group = plan.group;
  m_Report.pack = plan.pack;
}

double GamePlanner::Taken(int from, int to) const {
  double sum = 0;
  for (int k = from; k < to && k < static_cast<int>(m_Taken.size()); ++k) sum += m_Taken[static_cast<size_t>(k)];
  return sum;
}

double GamePlanner::TargetFor(int level) const {
  double target = static_cast<size_t>(level) < m_Targets.size() ? m_Targets[static_cast<size_t>(level)] : 0;
  if (m_Plan.NeedsBranchPoint(level)) target = std::max(target, 1.0);
  if (m_LastTwentyFloor < 0) return target;
  if (level >= kLevelsPerPack - kEdgeLevels) return std::max(target, static_cast<double>(MinDifficulty(level)));
  if (level < kEdgeLevels) {
    // What the first twenty may still spend, shared over the ones to come.
    const double left = m_LastTwentyFloor * kEdgeLevels - Taken(0, level);
    target = std::clamp(left / (kEdgeLevels - level), 0.0, target);
  }
  return target;
}

int GamePlanner::MinDifficulty(int level) const {
  const int lastStart = kLevelsPerPack - kEdgeLevels;
  if (m_LastTwentyFloor < 0 || level < lastStart) return 0;
  // Each of the last twenty takes at least its share of what is still owed, so the share never grows
  // and the last level settles the rest.
  const double owed = m_LastTwentyFloor * kFloorMargin * kEdgeLevels - Taken(lastStart, level);
  return std::max(0, static_cast<int>(std::ceil(owed / (kLevelsPerPack - level) - 1e-9)));
}

bool GamePlanner::Admissible(const PackPlan& plan, int level, const Candidate& c, bool allowGameRepeat,
                             bool branchOptional) const {
  if (!branchOptional && plan.NeedsBranchPoint(level) && c.difficulty == 0) return false;
  if (c.difficulty < MinDifficulty(level)) return false;
  if (m_PackOutlines.count(c.outline) || m_GamePuzzles.count(c.puzzle)) return false;
  if (!allowGameRepeat && m_GameOutlines.count(c.outline)) return false;
  if (c.spiky && m_SpikyLevels >= kMaxSpikyLevels) return false;
  const size_t n = m_PackSilhouettes.size();
  for (size_t back = 1; back < static_cast<size_t>(kFamilySpacing) && back <= n; ++back)
    if (Likeness(c.silhouette, m_PackSilhouettes[n - back]) >= kFamilyLikeness) return false;
  const FamilyBook::Join join = m_Families.Match(c.silhouette);
  return join.family < 0 || m_Families.SizeOf(join.family) < kMaxFamilySize;
}

bool GamePlanner::Place(const PackPlan& plan, int level, const std::vector<const Candidate*>& pool,
                        bool allowGameRepeat, double tolerance, GeneratedLevel& out, bool branchOptional) {
  std::vector<const Candidate*> fit;
  for (const Candidate* c : pool)
    if (Admissible(plan, level, *c, allowGameRepeat, branchOptional)) fit.push_back(c);
  if (fit.empty()) return false;
  // Nearest the level's target on a scale that counts doubling alike at every level of difficulty, ties
  // to the fewer search nodes; a candidate whose pieces find no storage order or no colours gives way to
  // the next nearest.
  const double target = TargetFor(level);
  // Aims past the target by what the last levels missed it by, so misses even out over a few levels.
  const double aim = std::log1p(target) - m_Drift;
  auto distance = [aim](const Candidate* c) { return std::abs(std::log1p(c->difficulty) - aim); };
  std::stable_sort(fit.begin(), fit.end(), [&](const Candidate* a, const Candidate* b) {
    const double da = distance(a), db = distance(b);
    return da != db ? da < db : a->nodes < b->nodes;
  });
  Rng rng(Rng::Mix(Rng::Mix(m_Seed ^ 0x91a7, static_cast<uint64_t>(plan.group * 100 + plan.pack)),
                   static_cast<uint64_t>(level)));
  for (size_t at = 0; at < fit.size(); ++at) {
    const Candidate& pick = *fit[at];
    if (distance(&pick) > tolerance) break;
    Rng storageRng(pick.storageSeed);
    const std::vector<int> index = ChooseStorageOrder(pick.regions, plan.pack, storageRng);
    if (index.empty()) continue;
    std::vector<int> colourOf;
    if (!m_Colours.Paint(pick.regions, rng, colourOf)) continue;
    const Grid board = Recolour(pick.regions, colourOf);
    out.shape = pick.shape;
    out.family = m_Families.Add(pick.silhouette, level);
    out.difficulty = pick.difficulty;
    out.file.m_Pack = plan.pack;
    out.file.m_ID = level;
    out.file.m_Width = board.cols;
    out.file.m_Height = board.rows;
    out.file.m_Board = board.cells;
    out.file.m_Index = RecolourIndex(index, colourOf);
    m_GameOutlines.insert(pick.outline);
    m_GamePuzzles.insert(pick.puzzle);
    m_PackOutlines.insert(pick.outline);
    m_SpikyLevels += pick.spiky;
    m_Taken.push_back(pick.difficulty);
    if (!plan.Premium() && level == kLevelsPerPack - 1) {
      double sum = 0;
      for (size_t k = m_Taken.size() - kEdgeLevels; k < m_Taken.size(); ++k) sum += m_Taken[k];
      m_PreviousLastTwenty = sum / kEdgeLevels;
    }
    m_PackSilhouettes.push_back(pick.silhouette);
    m_Drift = std::clamp(0.5 * m_Drift + (std::log1p(pick.difficulty) - std::log1p(target)), -0.5, 0.5);
    m_Report.families = m_Families.FamilyCount();
    return true;
  }
  return false;
}

}  // namespace pim::levelgen
