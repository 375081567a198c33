// Candidate search per level, each level on its own random stream, so threads cannot change the output;
// the plan over the game then runs in level order on one thread.
#include "generator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "lattice_shapes.h"
#include "outline.h"
#include "pack_planner.h"
#include "rules/solver.h"
#include "rules/storage_order.h"
#include "silhouette.h"

namespace pim::levelgen {

namespace {

constexpr int kExtraCandidates = 8;
constexpr int kClassicCuts = 12;
constexpr int kPremiumCuts = 48;
constexpr int kFewPieceCuts = 24;  // three pieces: a branch point soon found or not at all
constexpr int kWindowCells = 8;
const SilhouetteFamily kCutStone{"cut stone", CrystalShape};
constexpr int kAttempts = 3000;
// Further candidate sets a level may draw when the first breaks a rule of the plan: in rounds of a fixed
// size, made side by side, so the thread count never changes which sets exist.
constexpr int kExtraRounds = 5;
constexpr int kExtraPerRound = 4;
// A premium pack's pictures come in fewer shapes and its boards are small, so its levels look further,
// and more widely, before a rule turns them down.
constexpr int kPremiumExtraRounds = 40;
// Candidates for levels that more rules bind: a classic pack's last twenty, and a premium level that needs
// a branch point, whose target reaches up to the hardest of its candidates.
constexpr int kWideCandidates = 48;
constexpr int kPremiumCandidates = 96;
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
  // A premium pack shows obstacles from its eighth level on, more often the more pieces it has to go round them.
  if (plan.group == 1) return level < 8 ? 0 : 20 + 10 * plan.pack;
  if (plan.pack < 3 || level < 20) return 0;
  return 12 + plan.pack * 2;
}

}  // namespace

bool Partition(const Grid& mask, int pieces, Rng& rng, Grid& out, std::vector<std::vector<Cell>>* pieceCells) {
  std::vector<Cell> cells;
  for (int r = 0; r < mask.rows; ++r)
    for (int c = 0; c < mask.cols; ++c)
      if (mask.At(r, c) > 0) cells.push_back({r, c});
  const int total = static_cast<int>(cells.size());
  if (pieces < 1 || total < pieces * 3) return false;
  out = mask;
  for (int& v : out.cells) v = v > 0 ? 0 : v;
  // Each cell's edge neighbours as indices into `cells`, -1 where no playable cell lies; the region of
  // each cell, 0 while it has none.
  std::vector<std::array<int, 3>> next(cells.size());
  {
    Grid index(mask.rows, mask.cols, -1);
    for (int k = 0; k < total; ++k) index.Set(cells[static_cast<size_t>(k)].first, cells[static_cast<size_t>(k)].second, k);
    for (int k = 0; k < total; ++k) {
      const auto around = EdgeNeighbours(cells[static_cast<size_t>(k)].first, cells[static_cast<size_t>(k)].second);
      for (size_t j = 0; j < 3; ++j)
        next[static_cast<size_t>(k)][j] = index.Inside(around[j].first, around[j].second) ? index.At(around[j].first, around[j].second) : -1;
    }
  }
  std::vector<int> owner(cells.size(), 0);

  // Seeds spread apart: each new seed is far from the others (squared distance), with some chance.
  std::vector<int> seeds{static_cast<int>(rng.Below(static_cast<uint32_t>(total)))};
  while (static_cast<int>(seeds.size()) < pieces) {
    int best = -1;
    double bestScore = -1;
    for (int k = 0; k < 12; ++k) {
      const int cand = static_cast<int>(rng.Below(static_cast<uint32_t>(total)));
      double d = 1e9;
      for (int s : seeds) {
        const double dy = (cells[static_cast<size_t>(cand)].first - cells[static_cast<size_t>(s)].first) * 0.866;
        const double dx = (cells[static_cast<size_t>(cand)].second - cells[static_cast<size_t>(s)].second) * 0.5;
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
  for (int i = 0; i < pieces; ++i) owner[static_cast<size_t>(seeds[static_cast<size_t>(i)])] = i + 1;

  // Grow the smallest region that can still grow, preferring cells that keep it compact.
  std::vector<int> order(static_cast<size_t>(pieces));
  std::vector<std::pair<int, int>> frontier;  // cells touching, cell
  frontier.reserve(cells.size());
  for (int assigned = pieces; assigned < total;) {
    int region = -1;
    for (int i = 0; i < pieces; ++i) order[static_cast<size_t>(i)] = i + 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size[static_cast<size_t>(a)] < size[static_cast<size_t>(b)]; });
    for (int id : order) {
      frontier.clear();
      for (int k = 0; k < total; ++k) {
        if (owner[static_cast<size_t>(k)] != 0) continue;
        int touching = 0;
        for (int n : next[static_cast<size_t>(k)]) touching += n >= 0 && owner[static_cast<size_t>(n)] == id;
        if (touching > 0) frontier.push_back({touching, k});
      }
      if (!frontier.empty()) {
        region = id;
        break;
      }
    }
    if (region < 0) return false;
    int weightSum = 0;
    for (const auto& [touching, k] : frontier) weightSum += touching * touching * 3 + 1;
    int pick = static_cast<int>(rng.Below(static_cast<uint32_t>(weightSum)));
    for (const auto& [touching, k] : frontier) {
      pick -= touching * touching * 3 + 1;
      if (pick < 0) {
        owner[static_cast<size_t>(k)] = region;
        break;
      }
    }
    ++size[static_cast<size_t>(region)];
    ++assigned;
  }
  for (int k = 0; k < total; ++k) out.Set(cells[static_cast<size_t>(k)].first, cells[static_cast<size_t>(k)].second, owner[static_cast<size_t>(k)]);
  const auto [lo, hi] = std::minmax_element(size.begin() + 1, size.end());
  if (*lo < 3 || *hi > 2 * *lo) return false;

  // Each region grew by shared edges, so it is one piece; listed as the game's cutting lists them, in
  // reading order of their first cell.
  std::vector<std::vector<Cell>> byRegion(static_cast<size_t>(pieces) + 1);
  std::vector<int> firstSeen;
  for (const Cell& cell : cells) {
    const int id = out.At(cell.first, cell.second);
    if (byRegion[static_cast<size_t>(id)].empty()) firstSeen.push_back(id);
    byRegion[static_cast<size_t>(id)].push_back(cell);
  }
  std::vector<std::vector<Cell>> regions;
  for (int id : firstSeen) regions.push_back(std::move(byRegion[static_cast<size_t>(id)]));

  // Pieces of one shape could swap places, so every shape must be distinct.
  std::set<std::vector<Cell>> shapes;
  for (const std::vector<Cell>& r : regions)
    if (!shapes.insert(NormalisedShape(r)).second) return false;
  if (pieceCells) *pieceCells = std::move(regions);
  return true;
}

CandidateSet Generator::MakeCandidates(const PackPlan& plan, int level, uint64_t salt, int count) const {
  const uint64_t stream = Rng::Mix(Rng::Mix(m_Seed, static_cast<uint64_t>(plan.group * 100 + plan.pack)),
                                   static_cast<uint64_t>(level) * 7919 + salt);
  Rng rng(stream);
  const auto& shapes = SilhouetteFamilies(plan.group, plan.pack);
  const int pieces = plan.PiecesForLevel(level);
  const auto [minCells, maxCells] = plan.CellsForPieces(pieces);
  const double scale = std::clamp((minCells + maxCells) * 0.5 / 70.0, 0.0, 1.0);
  // A level takes the hardest of the first few cuts of its outline that have one solution: one at the
  // start of a classic pack, more towards its end, so the pack rises and can end at least as hard as the
  // one before; a premium level that needs a branch point, with its few pieces, the hardest of many.
  const int cuts = !plan.Premium() ? kClassicCuts : pieces <= 3 ? kFewPieceCuts : kPremiumCuts;
  const int keep = plan.NeedsBranchPoint(level) ? kPremiumCuts
                   : plan.Premium()            ? 1
                                               : 1 + level * (kClassicCuts - 1) / (kLevelsPerPack - 1);
  // A premium level that needs no branch point shows a window, the premium packs' own mark: on a few
  // pieces a board with one cannot need a guess anyway. Two pieces cover too small a board to frame one
  // every time: where it does not fit, a cut stone comes instead, so the pack's pictures stay for the
  // levels that need a guess.
  const bool window = plan.Premium() && !plan.NeedsBranchPoint(level);
  const bool windowOptional = pieces <= 2;

  CandidateSet set;
  std::set<std::string> outlines;
  for (int attempt = 0; attempt < kAttempts && static_cast<int>(set.candidates.size()) < count; ++attempt) {
    const SilhouetteFamily* shape = &shapes[rng.Below(static_cast<uint32_t>(shapes.size()))];
    // A window takes six cells or more, so the shape is drawn that much larger.
    Grid drawn = shape->make(rng, window ? scale + kWindowCells / 70.0 : scale);
    if (window && HoleCells(drawn) == 0) {
      Grid framed = WithWindows(drawn, 1, rng);
      if (HoleCells(framed) > 0) {
        drawn = std::move(framed);
      } else if (windowOptional) {
        shape = &kCutStone;
        drawn = shape->make(rng, scale);
      } else {
        continue;
      }
    }
    Grid mask = FillNotches(drawn);
    if (!FitsPlayArea(mask) || !IsConnected(mask)) continue;
    ++set.tried;
    set.straightened += Playable(mask) != Playable(drawn);
    if (IsRagged(MeasureEdge(mask))) {
      ++set.ragged;
      continue;
    }
    if (!plan.Premium() && HoleCells(mask) > 0) continue;  // windows are the premium packs' own
    if (rng.Chance(ObstacleChance(plan, level))) AddObstacles(mask, rng.Range(1, 3), rng);
    const int cells = Playable(mask);
    if (cells < minCells || cells > maxCells) continue;
    const std::string outline = OutlineKey(mask);
    if (outlines.count(outline)) continue;
    if (NeckCells(mask) > 0) continue;  // parts hung together by a thread of cells
    // One cut per outline keeps the candidates varied.
    Candidate best;
    best.difficulty = -1;
    for (int cut = 0, unique = 0; cut < cuts && unique < keep; ++cut) {
      Grid board;
      std::vector<std::vector<Cell>> pieceCells;
      if (!Partition(mask, pieces, rng, board, &pieceCells)) continue;
      Solver solver(board, pieceCells);
      const SolveResult result = solver.Solve(2);
      if (result.solutions != 1) continue;
      ++unique;
      if (Solver::Difficulty(result) <= best.difficulty) continue;
      best.regions = board;
      best.difficulty = Solver::Difficulty(result);
      best.nodes = result.nodes;
      if (pieces <= 3 && best.difficulty > 0) break;  // three pieces seldom need more than one guess
    }
    if (best.difficulty < 0) continue;
    outlines.insert(outline);
    best.storageSeed = rng.Next();
    best.shape = shape->name;
    best.outline = outline;
    best.puzzle = PuzzleKey(best.regions);
    best.spiky = MeasureEdge(mask).spikes > 0;
    best.silhouette = MakeSilhouette(mask);
    set.candidates.push_back(std::move(best));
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
  parallel(slots.size(), [&](size_t k) {
    const PackPlan& plan = *slots[k].plan;
    const int level = slots[k].level;
    // On three pieces every candidate with a branch point has just the one: more of them buy nothing.
    const bool wide = plan.NeedsBranchPoint(level) || (!plan.Premium() && level >= kLevelsPerPack - kEdgeLevels);
    const int count = plan.NeedsBranchPoint(level) && plan.PiecesForLevel(level) > 3 ? kPremiumCandidates
                      : wide                                                          ? kWideCandidates
                                                                                      : kCandidatesPerLevel;
    sets[k] = MakeCandidates(plan, level, 0, count);
  });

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
      // A premium pack is paid for: its levels aim higher among their candidates, up to the hardest.
      planner.BeginPack(plan, plan.Premium() ? GamePlanner::DifficultyTargets(pack, 0.2, 1.0)
                                             : GamePlanner::DifficultyTargets(pack));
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
    const bool bound = plan.Premium() || level >= kLevelsPerPack - kEdgeLevels;
    for (int round = 0; !placed && round < (bound ? kPremiumExtraRounds : kExtraRounds); ++round) {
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
    if (!placed && planner.Place(plan, level, pool, true, kAnyDifficulty, made[i])) {
      placed = true;
      ++planner.Report().gameRepeats;
    }
    // Last, a premium level may go without the branch point it should have; the pack still needs half.
    if (!placed && plan.NeedsBranchPoint(level) &&
        planner.Place(plan, level, pool, false, kAnyDifficulty, made[i], true)) {
      placed = true;
      ++planner.Report().branchWaived;
    }
    PackReport& report = planner.Report();
    auto count = [&report](const CandidateSet& set) {
      report.outlinesTried += set.tried;
      report.straightened += set.straightened;
      report.raggedRefused += set.ragged;
    };
    count(sets[i]);
    for (const CandidateSet& set : extra) count(set);
    if (placed) ++report.shapes[made[i].shape];
    made[i].group = plan.group;
    made[i].pack = plan.pack;
    made[i].level = level;
    const bool lastOfPack = i + 1 == slots.size() || slots[i + 1].plan != &plan;
    if (reports && lastOfPack) reports->push_back(report);
  }
  return made;
}

}  // namespace pim::levelgen
