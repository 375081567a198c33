// Level checks: form, piece counts, play area, piece colours and sizes, storage, uniqueness, repeats.
#include "rules/level_checker.h"

#include <algorithm>
#include <map>
#include <set>

#include "rules/pack_catalogue.h"
#include "rules/solver.h"
#include "rules/storage_fit.h"
#include "rules/storage_layout.h"
#include "rules/storage_order.h"

namespace pim {

namespace {

// Judges levels one at a time and then as a set, turning broken rules into lines of text.
// CheckLevel trims the board, cuts it into regions, fits the storage and runs the solver, filling
// a summary on the way. Checker::AddLevel keeps that summary and Finish compares the summaries
// with each other, so Finish has to come after the last AddLevel. PlayFaults applies just the
// colour and storage rules to pieces already cut, and CheckDirectory drives the full sequence over
// a folder.
int PacksInGroup(int group) {
  if (group == 0) return static_cast<int>(kBasicPackages.size());
  if (group == 1) return static_cast<int>(kPremiumPackages.size());
  return 0;
}

// ColourFault spells this number out in its text, so the two must change together.
constexpr int kPaletteColours = 12;

std::string ColourFault(int color) { return "colour number " + std::to_string(color) + " is above 12"; }

// Empty when every piece found its place.
std::string StorageFault(const StorageFit& fit) {
  return fit.unplaced > 0 ? "Cannot find position for block (" + std::to_string(fit.unplaced) + " pieces)" : "";
}

}  // namespace

// The set merges repeats, so a colour above the palette is named once, in ascending order. packing
// stays untouched when a colour fault returns early, but it is filled even when the storage rule
// fails.
std::vector<std::string> PlayFaults(const std::vector<CutPiece>& pieces, const std::vector<int>& index, int pack,
                                    StorageLayout* packing) {
  std::vector<std::string> faults;
  // Every cell of a colour belongs to a piece of it.
  std::set<int> colours;
  for (const CutPiece& piece : pieces)
    if (piece.color > kPaletteColours) colours.insert(piece.color);
  for (int color : colours) faults.push_back(ColourFault(color));
  // One reason is enough to refuse, and the storage fit is the costly one.
  if (!faults.empty()) return faults;
  StorageLayout layout =
      LayoutStorage(pieces, index, StorageWidthOfPack(pack), StorageAreaFor(static_cast<float>(kHalfWidthTall)), false);
  const std::string storage = StorageFault(FitOf(layout));
  if (!storage.empty()) faults.push_back(storage);
  if (packing) *packing = std::move(layout);
  return faults;
}

std::string LevelName(int group, int pack, int level) {
  return std::to_string(group) + "-" + std::to_string(pack) + "-" + std::to_string(level);
}

// Most rules add their fault and carry on, so one run can list several. Only an unplayable record
// and an oversized board return early, which leaves the later summary fields at 0 and the picture
// empty.
LevelReport CheckLevel(const LevelInfo& file, int group, int pack, std::string_view sourceName, std::int64_t maxNodes) {
  LevelReport report;
  LevelSummary& s = report.summary;
  auto fault = [&](const std::string& message) { report.faults.push_back(message); };
  s.group = group;
  s.pack = pack;
  if (!file.IsPlayable(sourceName, &report.faults)) return report;

  const CellGrid board = TrimmedBoard(file);
  s.width = board.cols;
  s.height = board.rows;
  for (int v : board.cells) {
    if (v > 0) ++s.cells;
    if (v == -1) ++s.obstacles;
  }
  bool badValue = false;
  for (int v : board.cells) badValue = badValue || v < -1;
  if (badValue) fault("m_Board holds a value below -1");

  // Storage order against the colours on the board.
  std::set<int> boardColors;
  for (int v : board.cells)
    if (v > 0) boardColors.insert(v);
  std::set<int> listed;
  // Entries are colour numbers less 1: entry 4 stands for colour 5. IsPlayable lets repeats and
  // colours absent from the board through, so they are caught here.
  for (int e : file.m_Index) {
    if (!listed.insert(e).second) fault("m_Index lists colour " + std::to_string(e + 1) + " twice");
    if (!boardColors.count(e + 1)) fault("m_Index lists colour " + std::to_string(e + 1) + " that is not on the board");
  }
  for (int color : boardColors)
    if (!listed.count(color - 1)) fault("colour " + std::to_string(color) + " is missing from m_Index");

  // Stops before the region, storage and solver rules, which therefore run only on boards that fit
  // the play area.
  if (board.cols > kMaxBoardCols || board.rows > kMaxBoardRows) {
    fault("board is " + std::to_string(board.cols) + " x " + std::to_string(board.rows) + " after trimming, more than " +
          std::to_string(kMaxBoardCols) + " x " + std::to_string(kMaxBoardRows));
    return report;
  }

  const std::vector<Region> regions = FindRegions(board);
  s.pieces = static_cast<int>(regions.size());
  // An upper bound of 0 means the pack has no set range, and the rule is skipped.
  if (const auto [lo, hi] = PieceCountRange(group, pack); hi > 0 && (s.pieces < lo || s.pieces > hi))
    fault(std::to_string(s.pieces) + " pieces, outside the pack's " + std::to_string(lo) + " to " + std::to_string(hi));
  std::map<int, int> piecesOfColor;
  size_t smallest = 1000, largest = 0;
  for (const Region& r : regions) {
    ++piecesOfColor[r.color];
    smallest = std::min(smallest, r.cells.size());
    largest = std::max(largest, r.cells.size());
    if (r.color > kPaletteColours) fault(ColourFault(r.color));
    if (r.cells.size() < 3) fault("a piece of colour " + std::to_string(r.color) + " has fewer than 3 cells");
  }
  // Counts regions, not cells: two separate patches of one colour make two pieces and break the
  // rule.
  for (const auto& [color, count] : piecesOfColor)
    if (count > 1) fault("colour " + std::to_string(color) + " is used by " + std::to_string(count) + " pieces");
  // With a smallest piece of 4 cells, 12 still passes and 13 is a fault. Multiplying avoids the
  // rounding of an integer division.
  if (!regions.empty() && largest > 3 * smallest)
    fault("piece sizes unbalanced: largest " + std::to_string(largest) + " cells, smallest " + std::to_string(smallest));
  // A lone piece has just one possible order, so the rule needs at least two.
  if (!regions.empty() && file.m_Index == ReadingOrder(board) && regions.size() > 1)
    fault("m_Index follows the board's reading order");

  const int storageWidth = StorageWidthOfPack(pack);
  const StorageFit tall = FitStorage(board, file.m_Index, storageWidth, kHalfWidthTall);
  const StorageFit taller = FitStorage(board, file.m_Index, storageWidth, kHalfWidthTaller);
  s.storageTall = tall.cellSize;
  s.storageTaller = taller.cellSize;
  // Only the 1080 x 1920 fit is judged; the taller one just goes into the summary. The cell width
  // is looked at only once all pieces have a place, and it is cut to five characters, so 0.583333
  // reads 0.583.
  if (const std::string f = StorageFault(tall); !f.empty()) fault(f);
  else if (tall.cellSize < kMinStorageCell)
    fault("storage cell width " + std::to_string(tall.cellSize).substr(0, 5) + " on 1080 x 1920 is below 0.6");

  Solver solver(board);
  const SolveResult result = solver.Solve(2, maxNodes);
  s.solutions = result.solutions;
  s.difficulty = Solver::Difficulty(result);
  s.nodes = result.nodes;
  // The order of these tests matters: a count from a refused board or an unfinished search proves
  // nothing about uniqueness, so those cases are named before the count is read.
  if (!result.valid) fault("board cannot be solved: " + result.refusal);
  else if (result.gaveUp) fault("the solver gave up after " + std::to_string(result.nodes) + " search nodes");
  else if (result.solutions == 0) fault("no solution");
  else if (result.solutions > 1) fault("more than one solution");

  s.picture = CanonicalPicture(board);
  return report;
}

void Checker::Fault(const std::string& name, const std::string& message) { m_Faults.push_back(name + ": " + message); }

void Checker::AddMissing(const std::string& name) { Fault(name, "file missing"); }

// Text that fails ParseLevel leaves faults but no summary, so that level takes no part in the
// rules of Finish. A level with faults from CheckLevel does keep its summary.
void Checker::AddLevel(int group, int pack, int level, const std::string& text) {
  const std::string name = LevelName(group, pack, level);
  LevelInfo file;
  std::vector<std::string> formFaults;
  if (!ParseLevel(text, file, formFaults)) {
    for (const std::string& f : formFaults) Fault(name, f);
    return;
  }
  // A mismatch does not stop the check; the level is judged under the numbers passed in.
  if (file.m_Pack != pack || file.m_ID != level)
    Fault(name, "m_Pack " + std::to_string(file.m_Pack) + " and m_ID " + std::to_string(file.m_ID) +
                    " do not match the file name");
  LevelReport report = CheckLevel(file, group, pack, name);
  for (const std::string& f : report.faults) Fault(name, f);
  if (m_Extra) {
    const CellGrid board = TrimmedBoard(file);
    // Keeps the promise made to ExtraLevelRules that the board fits the play area.
    if (board.cols <= kMaxBoardCols && board.rows <= kMaxBoardRows)
      for (const std::string& f : m_Extra->AddLevel(group, pack, level, name, board)) Fault(name, f);
  }
  // CheckLevel is not told the level number, so both fields are filled in here; Finish sorts by
  // one and reports under the other.
  report.summary.name = name;
  report.summary.level = level;
  m_Summaries.push_back(std::move(report.summary));
}

// Call it once: a second call would add the same faults again. The pointers gathered in packs stay
// valid because nothing here adds to m_Summaries.
void Checker::Finish() {
  if (m_Extra)
    for (const auto& [name, message] : m_Extra->Finish()) Fault(name, message);
  std::map<std::pair<int, int>, std::vector<const LevelSummary*>> packs;
  std::map<std::string, std::string> pictures;
  for (const LevelSummary& s : m_Summaries) {
    packs[{s.group, s.pack}].push_back(&s);
    if (s.picture.empty()) continue;
    // emplace keeps the first level with a picture, so of three equal boards the second and third
    // are both reported against the first.
    auto [it, fresh] = pictures.emplace(s.picture, s.name);
    if (!fresh) Fault(s.name, "same board picture as " + it->second);
  }
  for (auto& [key, levels] : packs) {
    const auto [minPieces, maxPieces] = PieceCountRange(key.first, key.second);
    if (maxPieces == 0) continue;
    std::sort(levels.begin(), levels.end(), [](auto* a, auto* b) { return a->level < b->level; });
    // Neighbours in the sorted list are compared, not neighbouring numbers: without a summary for
    // level 5, level 6 is held against level 4. Equal counts pass.
    for (size_t i = 1; i < levels.size(); ++i)
      if (levels[i]->pieces < levels[i - 1]->pieces)
        Fault(levels[i]->name, "fewer pieces than the level before it");
    // In a partial pack the front and back may not be its true ends, so these two rules wait for a
    // full one.
    if (levels.size() == kLevelsPerPack) {
      if (levels.front()->pieces != minPieces)
        Fault(levels.front()->name, "first level of the pack should have " + std::to_string(minPieces) + " pieces");
      if (levels.back()->pieces != maxPieces)
        Fault(levels.back()->name, "last level of the pack should have " + std::to_string(maxPieces) + " pieces");
    }
  }
}

// Goes through the levels in address order, so of two equal pictures the later address gets the
// fault. The checker comes back with Finish already run.
Checker CheckDirectory(const std::string& dir, ExtraLevelRules* extra) {
  Checker checker(extra);
  for (int group = 0; group < 2; ++group)
    for (int pack = 0; pack < PacksInGroup(group); ++pack)
      for (int level = 0; level < kLevelsPerPack; ++level) {
        const std::string name = LevelName(group, pack, level);
        std::string text;
        if (!ReadText(dir + "/" + name + ".json", text)) {
          checker.AddMissing(name);
          continue;
        }
        checker.AddLevel(group, pack, level, text);
      }
  checker.Finish();
  return checker;
}

}  // namespace pim
