// Pack difficulty from the checker's summaries: means over the first and last twenty, the share of
// levels with a branch point, and a rank correlation for how steadily the pack rises.
#include "difficulty_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "pack_plan.h"

namespace pim::levelgen {

namespace {

// Ranks from 1, ties sharing their mean rank.
std::vector<double> Ranks(const std::vector<double>& values) {
  // Indices are sorted instead of the values, so each rank can be written back to the place its
  // value came from.
  std::vector<size_t> order(values.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j < order.size() && values[order[j]] == values[order[i]]) ++j;
    // Sorted places i to j - 1 hold ranks i + 1 to j, whose mean is (i + j + 1) / 2. For values 0,
    // 0, 3 the two zeros get (0 + 2 + 1) / 2 = 1.5 each and the 3 gets (2 + 3 + 1) / 2 = 3.
    for (size_t k = i; k < j; ++k) ranks[order[k]] = (static_cast<double>(i + j) + 1) / 2;
    i = j;
  }
  return ranks;
}

// Pearson's formula; fed with ranks, as MeasureDifficulty does, it gives Spearman's rank
// correlation. Both lists must be equally long, since a's size bounds every loop.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  // A list without spread, such as that of a pack with a single level, would give 0 / 0; it counts
  // as no correlation.
  return aa == 0 || bb == 0 ? 0 : ab / std::sqrt(aa * bb);
}

std::string Figure(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

std::vector<PackDifficulty> MeasureDifficulty(const std::vector<LevelSummary>& levels) {
  // The map's key order, group and then pack, becomes the order of the result, which
  // DifficultyFaults relies on.
  std::map<std::pair<int, int>, std::vector<const LevelSummary*>> packs;
  for (const LevelSummary& s : levels) packs[{s.group, s.pack}].push_back(&s);
  std::vector<PackDifficulty> out;
  for (auto& [key, list] : packs) {
    // The input may come in any order, but the edge means below are only meaningful over levels
    // sorted by number.
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->level < b->level; });
    PackDifficulty d;
    d.group = key.first;
    d.pack = key.second;
    d.levels = static_cast<int>(list.size());
    std::vector<double> difficulty, number;
    for (const LevelSummary* s : list) {
      difficulty.push_back(s->difficulty);
      number.push_back(s->level);
      d.branching += s->difficulty > 0;
    }
    auto mean = [&](size_t from, size_t to) {
      double sum = 0;
      for (size_t i = from; i < to; ++i) sum += difficulty[i];
      return to > from ? sum / static_cast<double>(to - from) : 0.0;
    };
    // Capped at the pack's size so the subtraction below cannot wrap. A pack shorter than
    // kEdgeLevels gets the same mean at both ends.
    const size_t edge = std::min<size_t>(kEdgeLevels, difficulty.size());
    d.firstTwenty = mean(0, edge);
    d.lastTwenty = mean(difficulty.size() - edge, difficulty.size());
    // 1 means every level is harder than the one before, -1 the reverse; levels of equal
    // difficulty keep it short of 1.
    d.rise = Correlation(Ranks(difficulty), Ranks(number));
    out.push_back(d);
  }
  return out;
}

std::vector<std::string> DifficultyFaults(const std::vector<PackDifficulty>& packs) {
  std::vector<std::string> faults;
  const PackDifficulty* before = nullptr;  // the classic pack before, when it has all its levels
  for (const PackDifficulty& p : packs) {
    if (p.levels != kLevelsPerPack) {
      // An incomplete classic pack breaks the chain, so the next one is not compared with it or
      // with an older pack.
      if (p.group == 0) before = nullptr;
      continue;
    }
    const std::string name = std::to_string(p.group) + "-" + std::to_string(p.pack);
    // Equal means are a fault too: a pack has to rise. The comparison uses the unrounded means;
    // only the message is rounded.
    if (p.lastTwenty <= p.firstTwenty)
      faults.push_back(name + ": the last twenty levels average " + Figure(p.lastTwenty) +
                       " branch points, no more than the first twenty's " + Figure(p.firstTwenty));
    if (p.group == 1 && p.branching < kMinPremiumBranchingLevels)
      faults.push_back(name + ": " + std::to_string(p.branching) + " levels with a branch point (at least " +
                       std::to_string(kMinPremiumBranchingLevels) + ")");
    // Premium packs stop here and leave `before` alone, as only classic packs are chained.
    if (p.group != 0) continue;
    // A pack with no levels at all has no entry to reset `before`, so the numbers must also be
    // consecutive: 4 is not measured against 2.
    if (before && p.pack == before->pack + 1) {
      const std::string other = "0-" + std::to_string(before->pack);
      if (p.lastTwenty < before->lastTwenty)
        faults.push_back(name + ": the last twenty levels average " + Figure(p.lastTwenty) + " branch points, below " +
                         other + "'s " + Figure(before->lastTwenty));
      if (p.firstTwenty > before->lastTwenty)
        faults.push_back(name + ": the first twenty levels average " + Figure(p.firstTwenty) +
                         " branch points, above the last twenty of " + other + " (" + Figure(before->lastTwenty) + ")");
    }
    before = &p;
  }
  return faults;
}

}  // namespace pim::levelgen
