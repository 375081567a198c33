// Variety checks: per level on its own, then per pack in level order, then over the game.
#include "variety_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "colour_plan.h"
#include "pack_plan.h"

namespace pim::levelgen {

namespace {

// Judges how varied the levels are, in two stages. AddLevel measures a board, stores the result in
// m_Levels and returns the faults the level has by itself. Finish then groups pointers to those
// records by pack, lets CheckPack compare the levels of each pack, and looks for repeats over the
// whole game. It must run after the last AddLevel, since the pack summaries and outline counts are
// filled only there.
std::string ColourLabel(int colourNumber) { return ColourName(colourNumber) + " (" + std::to_string(colourNumber) + ")"; }

// Sorts the pointers by level number, which the backward search and the neighbour check rely on.
// It expects a fresh PackVariety, as it counts up from what is there, and writes each level's
// family back through its pointer.
void CheckPack(std::vector<LevelVariety*>& levels, PackVariety& pack, std::vector<NamedFault>& faults) {
  std::sort(levels.begin(), levels.end(), [](auto* a, auto* b) { return a->level < b->level; });
  std::map<std::string, const LevelVariety*> outlines;
  FamilyBook book;
  std::set<int> used;
  for (size_t i = 0; i < levels.size(); ++i) {
    LevelVariety& l = *levels[i];
    // emplace keeps the entry already there, so a third copy is also reported against the first
    // level with that outline.
    auto [it, fresh] = outlines.emplace(l.outlines[static_cast<size_t>(Motions::kAll)], &l);
    if (!fresh)
      faults.push_back({l.name, "same outline as " + it->second->name + " (turns and mirror images count as one)"});
    // The count goes up only for a level with spikes, and each such level past the limit gets its
    // own fault.
    if (l.edge.spikes > 0 && ++pack.spikyLevels > kMaxSpikyLevels)
      faults.push_back({l.name, "level " + std::to_string(pack.spikyLevels) + " of the pack with a spike (at most " +
                                    std::to_string(kMaxSpikyLevels) + ")"});

    // Testing before decrementing lets the unsigned index stop at 0 without wrapping: at i = 2 it
    // visits 1, then 0. As the levels are sorted, the first one far enough away ends the search.
    for (size_t j = i; j-- > 0;) {
      const LevelVariety& earlier = *levels[j];
      if (l.level - earlier.level >= kFamilySpacing) break;
      const double like = Likeness(l.silhouette, earlier.silhouette);
      if (like >= kFamilyLikeness) {
        char text[160];
        std::snprintf(text, sizeof text, "shape family of %s again %d levels later (%.2f alike; at least %d apart)",
                      earlier.name.c_str(), l.level - earlier.level, like, kFamilySpacing);
        faults.push_back({l.name, text});
      }
    }
    l.family = book.Add(l.silhouette, l.level);
    // Relies on the book numbering new families 0, 1, 2 and so on, so that one push_back makes the
    // index valid. The count starts at 0 because the increment below includes the founder.
    if (l.family >= static_cast<int>(pack.families.size())) pack.families.push_back({l.name, 0});
    FamilyCount& family = pack.families[static_cast<size_t>(l.family)];
    if (++family.levels > kMaxFamilySize)
      faults.push_back({l.name, "level " + std::to_string(family.levels) + " of the shape family of " + family.founder +
                                    " (at most " + std::to_string(kMaxFamilySize) + " in a pack)"});

    // The neighbour is the previous level present, even if numbers between them are absent.
    // set_intersection needs both colour lists ascending, as AddLevel stores them.
    if (i > 0) {
      const LevelVariety& before = *levels[i - 1];
      std::vector<int> shared;
      std::set_intersection(l.colours.begin(), l.colours.end(), before.colours.begin(), before.colours.end(),
                            std::back_inserter(shared));
      const int n = static_cast<int>(l.colours.size()), m = static_cast<int>(before.colours.size());
      // First what the two must share, then half of the smaller set, rounded down. With 12 colours
      // in all, levels of 8 and 7 must share 3 and may share 3 more, so 6 are allowed.
      const int allowed = std::max(0, n + m - kColourNumbers) +
                          static_cast<int>(std::floor(kMaxSharedColours * std::min(n, m)));
      if (static_cast<int>(shared.size()) > allowed)
        faults.push_back({l.name, "shares " + std::to_string(shared.size()) + " colours with " + before.name +
                                      " (at most " + std::to_string(allowed) + ")"});
    }
    used.insert(l.colours.begin(), l.colours.end());
    pack.maxTeeth = std::max(pack.maxTeeth, l.edge.teeth);
    pack.maxNotches = std::max(pack.maxNotches, l.edge.notches);
    pack.maxPerimeterRatio = std::max(pack.maxPerimeterRatio, l.edge.perimeterRatio);
  }
  std::set<int> slots;
  // Colours are compared by palette slot, so two numbers with the same slot count once.
  for (int colour : used) slots.insert(PaletteSlot(colour));
  pack.coloursUsed = static_cast<int>(slots.size());
  // An incomplete pack is not blamed for unused colours. The fault concerns the whole pack, so it
  // goes under its first level's name.
  if (levels.size() == static_cast<size_t>(kLevelsPerPack) && pack.coloursUsed < kColourNumbers) {
    std::string missing;
    for (int colour = 1; colour <= kColourNumbers; ++colour)
      if (!slots.count(PaletteSlot(colour))) missing += (missing.empty() ? "" : ", ") + ColourName(colour);
    faults.push_back({levels.front()->name, "the pack never uses " + missing});
  }
}

}  // namespace

// Keeps no state, so it can be called for a board that is never added to a checker.
std::vector<std::string> LevelVarietyFaults(const Grid& board) {
  std::vector<std::string> faults;
  const EdgeMeasure edge = MeasureEdge(board);
  if (IsRagged(edge)) faults.push_back("ragged outline: " + RaggedReason(edge));
  for (const auto& [a, b] : TouchingColours(board))
    if (Confusable(a, b))
      faults.push_back("pieces of " + ColourLabel(a) + " and " + ColourLabel(b) +
                       " touch, colours a colour-blind player confuses");
  return faults;
}

std::vector<std::string> VarietyChecker::AddLevel(int group, int pack, int level, const std::string& name,
                                                  const Grid& board) {
  LevelVariety l;
  l.name = name;
  l.group = group;
  l.pack = pack;
  l.level = level;
  // The value of each Motions doubles as the index into the three outline keys, and Finish reads
  // them back by that index.
  for (Motions m : {Motions::kShifts, Motions::kShiftsAndMirrors, Motions::kAll})
    l.outlines[static_cast<size_t>(m)] = OutlineKey(board, m);
  l.puzzle = PuzzleKey(board);
  l.picture = CanonicalPicture(board);
  l.silhouette = MakeSilhouette(board);
  l.edge = MeasureEdge(board);
  // The set drops repeats and sorts, which gives the ascending list CheckPack needs.
  std::set<int> colours;
  for (int v : board.cells)
    if (v > 0) colours.insert(v);
  l.colours.assign(colours.begin(), colours.end());
  // minmax returns references to its arguments, and push_back copies them within this statement; a
  // pair kept in an auto variable would outlive the values it refers to.
  for (const auto& [a, b] : TouchingColours(board))
    l.touching.push_back(std::minmax(PaletteSlot(a), PaletteSlot(b)));
  // The level is stored whether or not it has faults, so the comparisons in Finish include it.
  m_Levels.push_back(std::move(l));
  std::vector<std::string> faults = LevelVarietyFaults(board);
  // This rule depends on the group, which LevelVarietyFaults does not know.
  if (group == 0 && HoleCells(board) > 0) faults.push_back("a window in the board (windows are the premium packs' own)");
  return faults;
}

// The pointers collected here point into m_Levels, so nothing may be added to it while this runs.
// A second call starts its summaries afresh.
std::vector<NamedFault> VarietyChecker::Finish() {
  std::vector<NamedFault> faults;
  std::map<std::pair<int, int>, std::vector<LevelVariety*>> packs;
  std::array<std::set<std::string>, 3> outlines;
  std::map<std::string, const LevelVariety*> puzzles;
  for (LevelVariety& l : m_Levels) {
    packs[{l.group, l.pack}].push_back(&l);
    for (size_t m = 0; m < outlines.size(); ++m) outlines[m].insert(l.outlines[m]);
    // The same puzzle within a pack is already its outline twice, and the same puzzle unmoved the game's
    // own checker reports: only the others make a line here.
    const auto [it, fresh] = puzzles.emplace(l.puzzle, &l);
    // This is the level added first with the puzzle, or the level itself when the puzzle is new.
    const LevelVariety& first = *it->second;
    if (!fresh && (first.group != l.group || first.pack != l.pack) && first.picture != l.picture)
      faults.push_back({l.name, "same puzzle as " + first.name + ", turned or mirrored (outline and pieces)"});
  }
  m_Packs.clear();
  for (auto& [key, levels] : packs) {
    PackVariety pack;
    pack.group = key.first;
    pack.pack = key.second;
    CheckPack(levels, pack, faults);
    m_Packs.push_back(std::move(pack));
  }
  for (size_t m = 0; m < outlines.size(); ++m) m_DistinctOutlines[m] = static_cast<int>(outlines[m].size());
  const int distinct = DistinctOutlines(Motions::kAll);
  // The minimum makes sense only for the full game: of 1,440 levels, 1,420 must be distinct, which
  // leaves room for 20 repeats.
  if (static_cast<int>(m_Levels.size()) == kGameLevels && distinct < kMinDistinctOutlines)
    faults.push_back({"game", std::to_string(distinct) + " outlines distinct under turns and mirror images in " +
                                  std::to_string(kGameLevels) + " levels (at least " +
                                  std::to_string(kMinDistinctOutlines) + ")"});
  return faults;
}

}  // namespace pim::levelgen
