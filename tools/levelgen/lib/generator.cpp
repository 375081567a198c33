// Generator search; each level draws from its own random stream, so threads cannot change the output.
#include "generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "silhouette.h"
#include "puzzle/solver.h"
#include "puzzle/storage_order.h"

namespace pim::levelgen {

namespace {

constexpr int kCandidates = 16;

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

struct Candidate {
  Grid board;
  std::vector<int> index;
  int difficulty = 0;
  int64_t nodes = 0;
};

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

  // Colour numbers in random order, so the storage colours tell nothing about the board.
  std::vector<int> colors(static_cast<size_t>(pieces));
  for (int i = 0; i < pieces; ++i) colors[static_cast<size_t>(i)] = i + 1;
  for (int i = pieces - 1; i > 0; --i) std::swap(colors[static_cast<size_t>(i)], colors[rng.Below(static_cast<uint32_t>(i + 1))]);
  for (int& v : out.cells)
    if (v > 0) v = colors[static_cast<size_t>(v - 1)];
  return true;
}

std::vector<int> Generator::FamilyPlan(const PackPlan& plan) const {
  const auto& families = SilhouetteFamilies(plan.group, plan.pack);
  const int n = static_cast<int>(families.size());
  Rng rng(Rng::Mix(Rng::Mix(m_Seed, 0xfa5e), static_cast<uint64_t>(plan.group * 100 + plan.pack)));
  std::vector<int> plan80;
  for (int level = 0; level < kLevelsPerPack; ++level) {
    int pick = 0;
    for (int guard = 0; guard < 50; ++guard) {
      pick = rng.Range(0, n);
      const int size = static_cast<int>(plan80.size());
      const bool recent = (size >= 1 && plan80[static_cast<size_t>(size - 1)] == pick) ||
                          (size >= 2 && n > 3 && plan80[static_cast<size_t>(size - 2)] == pick);
      if (!recent) break;
    }
    plan80.push_back(pick);
  }
  return plan80;
}

double Raggedness(const Grid& mask) {
  int cells = 0, boundary = 0;
  for (int r = 0; r < mask.rows; ++r)
    for (int c = 0; c < mask.cols; ++c) {
      if (mask.At(r, c) == 0) continue;
      ++cells;
      for (const auto& [nr, nc] : EdgeNeighbours(r, c)) boundary += mask.At(nr, nc) == 0;
    }
  return cells == 0 ? 1e9 : boundary / std::sqrt(static_cast<double>(cells));
}

GeneratedLevel Generator::MakeLevel(const PackPlan& plan, int level, int familyIndex, uint64_t salt,
                                    const std::set<std::string>* taken) const {
  const uint64_t stream = Rng::Mix(Rng::Mix(m_Seed, static_cast<uint64_t>(plan.group * 100 + plan.pack)),
                                   static_cast<uint64_t>(level) * 7919 + salt);
  Rng rng(stream);
  const auto& families = SilhouetteFamilies(plan.group, plan.pack);
  const int pieces = plan.PiecesForLevel(level);
  const int minCells = pieces * 4, maxCells = std::min(88, pieces * 6 + 1);
  const double scale = std::clamp((minCells + maxCells) * 0.5 / 70.0, 0.0, 1.0);

  std::vector<Candidate> found;
  int family = familyIndex;
  for (int attempt = 0; attempt < 3000 && static_cast<int>(found.size()) < kCandidates; ++attempt) {
    // A family that cannot give this many cells hands over to a random other, not always the same one.
    if (attempt > 0 && attempt % 400 == 0) family = rng.Range(0, static_cast<int>(families.size()));
    Grid mask = families[static_cast<size_t>(family)].make(rng, scale);
    if (!FitsPlayArea(mask) || !IsConnected(mask)) continue;
    const std::string& familyName = families[static_cast<size_t>(family)].name;
    const bool loose = familyName == "letter" || familyName == "blob";
    if (Raggedness(mask) > (loose ? 4.4 : 3.5)) continue;
    if (rng.Chance(ObstacleChance(plan, level))) AddObstacles(mask, rng.Range(1, 3), rng);
    const int cells = Playable(mask);
    if (cells < minCells || cells > maxCells) continue;
    for (int cut = 0; cut < 12 && static_cast<int>(found.size()) < kCandidates; ++cut) {
      Grid board;
      if (!Partition(mask, pieces, rng, board)) continue;
      Solver solver(board);
      const SolveResult result = solver.Solve(2);
      if (result.solutions != 1) continue;
      if (taken && taken->count(CanonicalPicture(board))) continue;
      std::vector<int> index = ChooseStorageOrder(board, plan.pack, rng);
      if (index.empty()) continue;
      found.push_back({board, index, Solver::Difficulty(result), result.nodes});
      break;  // one cut per outline keeps the candidates varied
    }
  }

  GeneratedLevel out{plan.group, plan.pack, level, {}, families[static_cast<size_t>(family)].name, 0};
  if (found.empty()) return out;
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.difficulty != b.difficulty ? a.difficulty < b.difficulty : a.nodes < b.nodes;
  });
  // Later levels take harder candidates, with some noise.
  const double q = std::clamp(0.1 + 0.8 * level / (kLevelsPerPack - 1) + (rng.Unit() - 0.5) * 0.3, 0.0, 1.0);
  const Candidate& pick = found[static_cast<size_t>(std::lround(q * (static_cast<double>(found.size()) - 1)))];
  out.difficulty = pick.difficulty;
  out.file.m_Pack = plan.pack;
  out.file.m_ID = level;
  out.file.m_Width = pick.board.cols;
  out.file.m_Height = pick.board.rows;
  out.file.m_Board = pick.board.cells;
  out.file.m_Index = pick.index;
  return out;
}

std::vector<GeneratedLevel> Generator::MakePacks(const std::vector<PackPlan>& plans, int threads) const {
  struct Slot {
    const PackPlan* plan;
    int level;
    int family;
  };
  std::vector<Slot> slots;
  for (const PackPlan& plan : plans) {
    const std::vector<int> families = FamilyPlan(plan);
    for (int level = 0; level < kLevelsPerPack; ++level) slots.push_back({&plan, level, families[static_cast<size_t>(level)]});
  }
  std::vector<GeneratedLevel> levels(slots.size());
  auto run = [&](const std::vector<size_t>& todo, uint64_t salt) {
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t k = next++; k < todo.size(); k = next++) {
        const Slot& s = slots[todo[k]];
        levels[todo[k]] = MakeLevel(*s.plan, s.level, s.family, salt);
      }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  };
  std::vector<size_t> todo(slots.size());
  for (size_t i = 0; i < todo.size(); ++i) todo[i] = i;
  run(todo, 0);

  // A level whose picture repeats an earlier one is made again, in slot order, avoiding every picture so far.
  std::set<std::string> seen;
  for (size_t i = 0; i < levels.size(); ++i) {
    auto picture = [&] {
      const LevelInfo& f = levels[i].file;
      return CanonicalPicture(Grid::From(f.m_Height, f.m_Width, f.m_Board));
    };
    const int familyCount = static_cast<int>(SilhouetteFamilies(slots[i].plan->group, slots[i].plan->pack).size());
    for (uint64_t salt = 1; salt < 40 && (levels[i].file.m_Board.empty() || seen.count(picture())); ++salt)
      levels[i] = MakeLevel(*slots[i].plan, slots[i].level, (slots[i].family + static_cast<int>(salt)) % familyCount,
                            salt, &seen);
    if (!levels[i].file.m_Board.empty()) seen.insert(picture());
  }
  return levels;
}

}  // namespace pim::levelgen
