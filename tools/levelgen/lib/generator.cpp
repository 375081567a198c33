// Candidate search per level, each level on its own random stream, so threads cannot change the output;
// the plan over the game then runs in level order on one thread.
#include "generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "outline.h"
#include "pack_planner.h"
#include "rules/solver.h"
#include "rules/storage_order.h"
#include "silhouette.h"

namespace pim::levelgen {

namespace {

constexpr int kExtraCandidates = 8;
constexpr int kAttempts = 3000;
// Further candidate sets a level may draw when the first breaks a rule of the plan: in rounds of a fixed
// size, made side by side, so the thread count never changes which sets exist.
constexpr int kExtraRounds = 5;
constexpr int kExtraPerRound = 4;
// How far from its target difficulty a level may land before it searches on: about a factor of two.
constexpr double kDifficultyTolerance = 0.7;
constexpr double kAnyDifficulty = 1e9;

int Playable(const Grid& g) {
  return static_cast<int>(std::count_if(g.cells.begin(), g.cells.end(), [](int v) { return v > 0; }));
}

// Obstacles sit well inside the outline and never split the board.
void AddObstacles(Grid& mask, int count, Rng& rng) {
  for (int placed = 0, guard = 0; placed < count && guard < 200; ++guard) {
    const int r = rng.Range(1, mask.rows - 1), c = rng.Range(1, mask.cols - 1);
    if (mask.At(r, c) != 1) continue;
    bool interior = true;
    for (const auto& [nr, nc] : EdgeNeighbours(r, c)) interior = interior && mask.At(nr, nc) == 1;
    if (!interior) continue;
    mask.Set(r, c, -1);
    if (!IsConnected(mask)) {
      mask.Set(r, c, 1);
      continue;
    }
    ++placed;
  }
}

int ObstacleChance(const PackPlan& plan, int level) {
  if (plan.group == 1) return plan.pack == 0 ? (level >= 40 ? 10 : 0) : 20 + 10 * plan.pack;
  if (plan.pack < 3 || level < 20) return 0;
  return 12 + plan.pack * 2;
}

}  // namespace

bool Partition(const Grid& mask, int pieces, Rng& rng, Grid& out) {
  std::vector<Cell> cells;
  for (int r = 0; r < mask.rows; ++r)
    for (int c = 0; c < mask.cols; ++c)
      if (mask.At(r, c) > 0) cells.push_back({r, c});
  const int total = static_cast<int>(cells.size());
  if (pieces < 1 || total < pieces * 3) return false;
  out = mask;
  for (int& v : out.cells) v = v > 0 ? 0 : v;
  auto owner = [&](int r, int c) { return out.Inside(r, c) && mask.At(r, c) > 0 ? out.At(r, c) : -2; };

  // Seeds spread apart: each new seed is far from the others (squared distance), with some chance.
  std::vector<Cell> seeds{cells[rng.Below(static_cast<uint32_t>(total))]};
  while (static_cast<int>(seeds.size()) < pieces) {
    Cell best{-1, -1};
    double bestScore = -1;
    for (int k = 0; k < 12; ++k) {
      const Cell cand = cells[rng.Below(static_cast<uint32_t>(total))];
      double d = 1e9;
      for (const Cell& s : seeds) {
        const double dy = (cand.first - s.first) * 0.866, dx = (cand.second - s.second) * 0.5;
        d = std::min(d, dx * dx + dy * dy);
      }
      if (d > bestScore) {
        bestScore = d;
        best = cand;
      }
    }
    if (bestScore <= 0) return false;
    seeds.push_back(best);
  }
  std::vector<int> size(static_cast<size_t>(pieces) + 1, 1);
  for (int i = 0; i < pieces; ++i) out.Set(seeds[static_cast<size_t>(i)].first, seeds[static_cast<size_t>(i)].second, i + 1);

  // Grow the smallest region that can still grow, preferring cells that keep it compact.
  for (int assigned = pieces; assigned < total;) {
    int region = -1;
    std::vector<std::pair<int, Cell>> frontier;
    std::vector<int> order(static_cast<size_t>(pieces));
    for (int i = 0; i < pieces; ++i) order[static_cast<size_t>(i)] = i + 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size[static_cast<size_t>(a)] < size[static_cast<size_t>(b)]; });
    for (int id : order) {
      frontier.clear();
      for (const Cell& cell : cells) {
        if (out.At(cell.first, cell.second) != 0) continue;
        int touching = 0;
        for (const auto& [nr, nc] : EdgeNeighbours(cell.first, cell.second)) touching += owner(nr, nc) == id;
        if (touching > 0) frontier.push_back({touching, cell});
      }
      if (!frontier.empty()) {
        region = id;
        break;
      }
    }
    if (region < 0) return false;
    int weightSum = 0;
    for (auto& [touching, cell] : frontier) weightSum += touching * touching * 3 + 1;
    int pick = static_cast<int>(rng.Below(static_cast<uint32_t>(weightSum)));
    for (auto& [touching, cell] : frontier) {
      pick -= touching * touching * 3 + 1;
      if (pick < 0) {
        out.Set(cell.first, cell.second, region);
        break;
      }
    }
    ++size[static_cast<size_t>(region)];
    ++assigned;
  }
  const auto [lo, hi] = std::minmax_element(size.begin() + 1, size.end());
  if (*lo < 3 || *hi > 2 * *lo) return false;

  // Pieces of one shape could swap places, so every shape must be distinct.
  std::set<std::vector<Cell>> shapes;
  for (const Region& r : FindRegions(out))
    if (!shapes.insert(NormalisedShape(r.cells)).second) return false;
  if (static_cast<int>(shapes.size()) != pieces) return false;

  return true;
}

CandidateSet Generator::MakeCandidates(const PackPlan& plan, int level, uint64_t salt, int count) const {
  const uint64_t stream = Rng::Mix(Rng::Mix(m_Seed, static_cast<uint64_t>(plan.group * 100 + plan.pack)),
                                   static_cast<uint64_t>(level) * 7919 + salt);
  Rng rng(stream);
  const auto& shapes = SilhouetteFamilies(plan.group, plan.pack);
  const int pieces = plan.PiecesForLevel(level);
  const int minCells = pieces * 4, maxCells = std::min(88, pieces * 6 + 1);
  const double scale = std::clamp((minCells + maxCells) * 0.5 / 70.0, 0.0, 1.0);

  CandidateSet set;
  std::set<std::string> outlines;
  for (int attempt = 0; attempt < kAttempts && static_cast<int>(set.candidates.size()) < count; ++attempt) {
    const SilhouetteFamily& shape = shapes[rng.Below(static_cast<uint32_t>(shapes.size()))];
    const Grid drawn = shape.make(rng, scale);
    Grid mask = FillNotches(drawn);
    if (!FitsPlayArea(mask) || !IsConnected(mask)) continue;
    ++set.tried;
    set.straightened += Playable(mask) != Playable(drawn);
    if (IsRagged(MeasureEdge(mask))) {
      ++set.ragged;
      continue;
    }
    if (rng.Chance(ObstacleChance(plan, level))) AddObstacles(mask, rng.Range(1, 3), rng);
    const int cells = Playable(mask);
    if (cells < minCells || cells > maxCells) continue;
    const std::string outline = OutlineKey(mask);
    if (outlines.count(outline)) continue;
    if (NeckCells(mask) > 0) continue;  // parts hung together by a thread of cells
    for (int cut = 0; cut < 12; ++cut) {
      Grid board;
      if (!Partition(mask, pieces, rng, board)) continue;
      Solver solver(board);
      const SolveResult result = solver.Solve(2);
      if (result.solutions != 1) continue;
      outlines.insert(outline);
      set.candidates.push_back({board, rng.Next(), Solver::Difficulty(result), result.nodes, shape.name, outline,
                                PictureKey(mask), MakeSilhouette(mask)});
      break;  // one cut per outline keeps the candidates varied
    }
  }
  std::stable_sort(set.candidates.begin(), set.candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.difficulty != b.difficulty ? a.difficulty < b.difficulty : a.nodes < b.nodes;
  });
  return set;
}

std::vector<GeneratedLevel> Generator::MakePacks(const std::vector<PackPlan>& plans, int threads,
                                                 std::vector<PackReport>* reports, int levels) const {
  struct Slot {
    const PackPlan* plan;
    int level;
  };
  std::vector<Slot> slots;
  for (const PackPlan& plan : plans)
    for (int level = 0; level < std::min(levels, kLevelsPerPack); ++level) slots.push_back({&plan, level});

  // Runs make(k) for k in [0, count) on up to `threads` threads.
  auto parallel = [threads](size_t count, auto make) {
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t k = next++; k < count; k = next++) make(k);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min<int>(std::max(1, threads), static_cast<int>(count)); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  };

  // The expensive part, every level on its own: candidates.
  std::vector<CandidateSet> sets(slots.size());
  parallel(slots.size(), [&](size_t k) { sets[k] = MakeCandidates(*slots[k].plan, slots[k].level); });

  // The plan, in level order: what one level takes, the later ones cannot.
  std::vector<GeneratedLevel> made(slots.size());
  GamePlanner planner(m_Seed);
  if (reports) reports->clear();
  for (size_t i = 0; i < slots.size(); ++i) {
    const PackPlan& plan = *slots[i].plan;
    const int level = slots[i].level;
    if (level == 0) {
      std::vector<const CandidateSet*> pack;
      for (size_t k = i; k < slots.size() && slots[k].plan == &plan; ++k) pack.push_back(&sets[k]);
      planner.BeginPack(plan, GamePlanner::DifficultyTargets(pack));
    }
    std::vector<CandidateSet> extra;
    std::vector<const Candidate*> pool;
    auto gather = [&] {
      pool.clear();
      for (const Candidate& c : sets[i].candidates) pool.push_back(&c);
      for (const CandidateSet& set : extra)
        for (const Candidate& c : set.candidates) pool.push_back(&c);
    };
    gather();
    bool placed = planner.Place(plan, level, pool, false, kDifficultyTolerance, made[i]);
    for (int round = 0; !placed && round < kExtraRounds; ++round) {
      const size_t first = extra.size();
      extra.resize(first + kExtraPerRound);
      parallel(kExtraPerRound, [&](size_t k) {
        extra[first + k] = MakeCandidates(plan, level, 1 + first + k, kExtraCandidates);
      });
      ++planner.Report().extraSearches;
      gather();
      placed = planner.Place(plan, level, pool, false, kDifficultyTolerance, made[i]);
    }
    if (!placed) placed = planner.Place(plan, level, pool, false, kAnyDifficulty, made[i]);
    if (!placed && planner.Place(plan, level, pool, true, kAnyDifficulty, made[i])) ++planner.Report().gameRepeats;
    PackReport& report = planner.Report();
    auto count = [&report](const CandidateSet& set) {
      report.outlinesTried += set.tried;
      report.straightened += set.straightened;
      report.raggedRefused += set.ragged;
    };
    count(sets[i]);
    for (const CandidateSet& set : extra) count(set);
    made[i].group = plan.group;
    made[i].pack = plan.pack;
    made[i].level = level;
    const bool lastOfPack = i + 1 == slots.size() || slots[i + 1].plan != &plan;
    if (reports && lastOfPack) reports->push_back(report);
  }
  return made;
}

}  // namespace pim::levelgen
