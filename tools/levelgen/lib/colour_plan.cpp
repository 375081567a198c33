// Colour names, the confusable pairs, and a small backtracking painter over the pieces' contact graph.
#include "colour_plan.h"

#include <algorithm>
#include <array>
#include <set>

namespace pim::levelgen {

namespace {

// Palette slots as the game's palette numbers them.
enum Slot { kRed, kOrange, kYellow, kLime, kGreen, kTurquoise, kSky, kIndigo, kViolet, kPink, kBrown, kCream };

// Upper bound on colour trials in one Paint call, counted over the whole recursion. Past it the
// search gives up, so a false result does not prove that no painting exists.
constexpr int kPaintSteps = 20000;

// `next` is indexed by piece number and has pieces + 1 entries; entry 0 stays empty.
struct Contacts {
  int pieces = 0;
  std::vector<std::vector<int>> next;  // piece → pieces sharing an edge with it
};

// The highest number found sets the piece count. Each shared edge is met from both of its cells,
// so contacts are recorded in both directions, and the sets drop repeats.
Contacts ContactsOf(const Grid& regions) {
  Contacts g;
  for (int v : regions.cells) g.pieces = std::max(g.pieces, v);
  std::vector<std::set<int>> sets(static_cast<size_t>(g.pieces) + 1);
  for (int r = 0; r < regions.rows; ++r)
    for (int c = 0; c < regions.cols; ++c) {
      const int a = regions.At(r, c);
      if (a <= 0) continue;
      for (const auto& [nr, nc] : EdgeNeighbours(r, c)) {
        const int b = regions.At(nr, nc);
        if (b > 0 && b != a) sets[static_cast<size_t>(a)].insert(b);
      }
    }
  for (const std::set<int>& s : sets) g.next.emplace_back(s.begin(), s.end());
  return g;
}

}  // namespace

// The names must keep the order of Slot. Number 12 wraps to slot 0 and gives "red".
std::string ColourName(int colourNumber) {
  static const std::array<const char*, 12> kNames = {"red",     "orange", "yellow", "lime",  "green", "turquoise",
                                                     "sky blue", "indigo", "violet", "pink", "brown", "cream"};
  return kNames[static_cast<size_t>(PaletteSlot(colourNumber))];
}

bool Confusable(int colourA, int colourB) {
  const int a = PaletteSlot(colourA), b = PaletteSlot(colourB);
  if (a == b) return true;
  auto group = [](int s) {
    if (s == kRed || s == kGreen || s == kBrown) return 1;
    if (s == kOrange || s == kYellow || s == kLime) return 2;
    if (s == kSky || s == kIndigo || s == kViolet) return 3;
    return 0;
  };
  // Group 0 means "in no group" and must not match itself, or pink and cream would count as
  // confusable.
  if (group(a) != 0 && group(a) == group(b)) return true;
  auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  return pair(kTurquoise, kPink) || pair(kTurquoise, kCream) || pair(kSky, kPink) || pair(kViolet, kPink) ||
         pair(kIndigo, kPink) || pair(kOrange, kPink) || pair(kOrange, kGreen);
}

std::vector<std::pair<int, int>> TouchingColours(const Grid& board) {
  std::set<std::pair<int, int>> pairs;
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c) {
      const int a = board.At(r, c);
      if (a <= 0) continue;
      for (const auto& [nr, nc] : EdgeNeighbours(r, c)) {
        const int b = board.At(nr, nc);
        if (b > 0 && b != a) pairs.insert({std::min(a, b), std::max(a, b)});
      }
    }
  return {pairs.begin(), pairs.end()};
}

// A failed search leaves the planner's history as it was and colourOf all zeros, though rng has
// moved on.
bool ColourPlanner::Paint(const Grid& regions, Rng& rng, std::vector<int>& colourOf) {
  const Contacts contacts = ContactsOf(regions);
  const int n = contacts.pieces;
  // No two pieces of a level share a colour, so a thirteenth piece could not be painted.
  if (n < 1 || n > kColourNumbers) return false;

  // Colours of the level before come last; among the rest the longest unused first, then the least used,
  // with a little chance so the pack does not cycle through the palette in a fixed order.
  std::vector<std::pair<double, int>> ranked;
  for (int colour = 1; colour <= kColourNumbers; ++colour) {
    // Before the first level m_Level and m_LastUsed are all 0; without the first test every colour
    // would count as just used.
    const bool previous = m_Level > 0 && m_LastUsed[colour] == m_Level;
    // The lowest score is tried first. A colour last used at level 3 and used 4 times scores 3 +
    // 0.8 plus chance. The 1e6 only moves the previous level's colours to the end, so they remain
    // available when the others run out.
    ranked.push_back({(previous ? 1e6 : 0) + m_LastUsed[colour] + 0.2 * m_Uses[colour] + rng.Unit() * 1.5, colour});
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<int> preference;
  for (const auto& [score, colour] : ranked) preference.push_back(colour);

  // Pieces with the most contacts choose first.
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i + 1;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return contacts.next[static_cast<size_t>(a)].size() > contacts.next[static_cast<size_t>(b)].size();
  });

  colourOf.assign(static_cast<size_t>(n) + 1, 0);
  bool taken[kColourNumbers + 1] = {};
  int steps = 0;
  // Depth-first search over `order`; the lambda receives itself as `self` in order to recurse. The
  // first complete painting wins.
  auto paint = [&](auto&& self, size_t at) -> bool {
    if (at == order.size()) return true;
    const int piece = order[at];
    for (int colour : preference) {
      if (++steps > kPaintSteps) return false;
      if (taken[colour]) continue;
      bool clash = false;
      // Unpainted neighbours still hold 0 and are passed over; the clash is caught when the later
      // piece of the two is painted.
      for (int other : contacts.next[static_cast<size_t>(piece)]) {
        const int theirs = colourOf[static_cast<size_t>(other)];
        clash = clash || (theirs != 0 && Confusable(colour, theirs));
      }
      if (clash) continue;
      colourOf[static_cast<size_t>(piece)] = colour;
      taken[colour] = true;
      if (self(self, at + 1)) return true;
      colourOf[static_cast<size_t>(piece)] = 0;
      taken[colour] = false;
    }
    return false;
  };
  if (!paint(paint, 0)) return false;

  // Counting up before recording makes the first level 1, which keeps 0 free to mean never used.
  ++m_Level;
  for (int piece = 1; piece <= n; ++piece) {
    const int colour = colourOf[static_cast<size_t>(piece)];
    m_LastUsed[colour] = m_Level;
    ++m_Uses[colour];
  }
  return true;
}

// Empty cells and obstacles, 0 or below, pass through unchanged.
Grid Recolour(const Grid& regions, const std::vector<int>& colourOf) {
  Grid out = regions;
  for (int& v : out.cells)
    if (v > 0) v = colourOf[static_cast<size_t>(v)];
  return out;
}

// Entries count from 0 while colourOf counts from 1: entry 2 is piece 3, and if colourOf[3] is 7
// the result is 6.
std::vector<int> RecolourIndex(const std::vector<int>& index, const std::vector<int>& colourOf) {
  std::vector<int> out;
  out.reserve(index.size());
  for (int e : index) out.push_back(colourOf[static_cast<size_t>(e + 1)] - 1);
  return out;
}

}  // namespace pim::levelgen
