// Level-order choice among candidates: rule filters first, then the difficulty the level's place asks for.
#include "pack_planner.h"

#include <algorithm>
#include <cmath>

namespace pim::levelgen {

std::vector<double> GamePlanner::DifficultyTargets(const std::vector<const CandidateSet*>& sets) {
  std::vector<double> targets;
  for (size_t level = 0; level < sets.size(); ++level) {
    std::vector<int> d;
    for (const Candidate& c : sets[level]->candidates) d.push_back(c.difficulty);
    std::sort(d.begin(), d.end());
    const double q = 0.1 + 0.8 * static_cast<double>(level) / std::max<size_t>(1, sets.size() - 1);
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
  m_Targets = std::move(targets);
  m_Drift = 0;
  m_PackPictures.clear();
  m_Families = FamilyBook{};
  m_PackSilhouettes.clear();
  m_Colours = ColourPlanner{};
  m_Report = PackReport{};
  m_Report.group = plan.group;
  m_Report.pack = plan.pack;
}

bool GamePlanner::Admissible(const Candidate& c, bool allowGameRepeat) const {
  if (m_PackPictures.count(c.picture)) return false;
  if (!allowGameRepeat && m_GameOutlines.count(c.outline)) return false;
  const size_t n = m_PackSilhouettes.size();
  for (size_t back = 1; back < static_cast<size_t>(kFamilySpacing) && back <= n; ++back)
    if (Likeness(c.silhouette, m_PackSilhouettes[n - back]) >= kFamilyLikeness) return false;
  const FamilyBook::Join join = m_Families.Match(c.silhouette);
  return join.family < 0 || m_Families.SizeOf(join.family) < kMaxFamilySize;
}

bool GamePlanner::Place(const PackPlan& plan, int level, const std::vector<const Candidate*>& pool,
                        bool allowGameRepeat, double tolerance, GeneratedLevel& out) {
  std::vector<const Candidate*> fit;
  for (const Candidate* c : pool)
    if (Admissible(*c, allowGameRepeat)) fit.push_back(c);
  if (fit.empty()) return false;
  // Nearest the level's target on a scale that counts doubling alike at every level of difficulty, ties
  // to the fewer search nodes; a candidate whose pieces find no storage order or no colours gives way to
  // the next nearest.
  const double target = static_cast<size_t>(level) < m_Targets.size() ? m_Targets[static_cast<size_t>(level)] : 0;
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
    m_PackPictures.insert(pick.picture);
    m_PackSilhouettes.push_back(pick.silhouette);
    m_Drift = std::clamp(0.5 * m_Drift + (std::log1p(pick.difficulty) - std::log1p(target)), -0.5, 0.5);
    m_Report.families = m_Families.FamilyCount();
    return true;
  }
  return false;
}

}  // namespace pim::levelgen
