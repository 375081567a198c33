// Command-line front of the level tool: generate, check, solve, sheet, report.
#include "commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "colour_plan.h"
#include "colour_vision.h"
#include "contact_sheet.h"
#include "difficulty_rules.h"
#include "generator.h"
#include "rules/level_checker.h"
#include "rules/level_file.h"
#include "rules/solver.h"
#include "variety_rules.h"

namespace pim::levelgen {

namespace {

// Goes to err with exit code 2 when a command line is malformed, and to out with exit code 0 when
// help is asked for. Exit code 1 is kept for commands that ran but met a failure or found faults.
const char* kUsage =
    "usage: levelgen generate --seed S --out DIR [--pack G-P] [--threads N]\n"
    "       levelgen check DIR\n"
    "       levelgen solve FILE\n"
    "       levelgen sheet --pack G-P --out FILE.png [--dir DIR]\n"
    "       levelgen report DIR\n";

// Keys in `named` have their leading dashes removed, so `--seed 5` is stored as "seed" with "5".
// `positional` leaves out the command word.
struct Options {
  std::map<std::string, std::string> named;
  std::vector<std::string> positional;
};

// Starts at 1 because args[0] is the command. Each option takes the next argument as its value,
// whatever that looks like, and a repeated option keeps the last value. Names are not checked
// here; each command looks up those it knows.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) == 0) {
      if (i + 1 >= args.size()) {
        err << "option " << args[i] << " needs a value\n";
        return false;
      }
      o.named[args[i].substr(2)] = args[i + 1];
      // Steps over the value, which would otherwise be read again as an argument of its own.
      ++i;
    } else {
      o.positional.push_back(args[i]);
    }
  }
  return true;
}

// Succeeds only for a pack that FindPack knows, so callers may dereference FindPack's result
// afterwards. The two numbers may have been written even when it returns false.
bool ParsePack(const std::string& text, int& group, int& pack) {
  return std::sscanf(text.c_str(), "%d-%d", &group, &pack) == 2 && FindPack(group, pack) != nullptr;
}

bool ParseNumber(const std::string& text, unsigned long long& value) {
  char* end = nullptr;
  value = std::strtoull(text.c_str(), &end, 10);
  // The whole text must be used up: "12x" fails because `end` stops at the x. Empty text needs its
  // own test, since `end` would then already point at the terminator.
  return !text.empty() && end && *end == '\0';
}

// Checks the options before touching the disk, makes the levels in memory, then writes one JSON
// file for each level found. A level that fails is reported and counted while the rest are still
// written, so exit code 1 can leave a partial set behind.
int Generate(const Options& o, std::ostream& out, std::ostream& err) {
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1. The
  // cap of 8 applies to this default only; --threads can ask for more.
  unsigned long long seed = 0, threads = std::max(1U, std::min(8U, std::thread::hardware_concurrency()));
  if (!o.named.count("seed") || !ParseNumber(o.named.at("seed"), seed) || !o.named.count("out")) {
    err << kUsage;
    return 2;
  }
  if (o.named.count("threads") && (!ParseNumber(o.named.at("threads"), threads) || threads < 1)) {
    err << "bad --threads\n";
    return 2;
  }
  std::vector<PackPlan> plans = AllPacks();
  if (o.named.count("pack")) {
    int group = 0, pack = 0;
    if (!ParsePack(o.named.at("pack"), group, pack)) {
      err << "unknown pack " << o.named.at("pack") << "\n";
      return 2;
    }
    // ParsePack has already shown that this pack exists, so the pointer is not null.
    plans = {*FindPack(group, pack)};
  }
  const std::string dir = o.named.at("out");
  std::error_code ec;
  // With the error code passed in, a directory that cannot be made does not throw; the trouble
  // shows up below as levels that cannot be written.
  std::filesystem::create_directories(dir, ec);
  const auto start = std::chrono::steady_clock::now();
  std::vector<PackReport> reports;
  const std::vector<GeneratedLevel> levels = Generator(seed).MakePacks(plans, static_cast<int>(threads), &reports);
  int failed = 0;
  for (const GeneratedLevel& level : levels) {
    const std::string name = LevelName(level.group, level.pack, level.level);
    // An empty board is how a level the generator could not find appears in the list.
    if (level.file.m_Board.empty()) {
      err << name << ": no level found\n";
      ++failed;
      continue;
    }
    if (!WriteText(dir + "/" + name + ".json", LevelToJson(level.file))) {
      err << name << ": cannot write\n";
      ++failed;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const PackReport& r : reports) {
    out << "pack " << r.group << "-" << r.pack << ": " << r.outlinesTried << " outlines tried, " << r.straightened
        << " straightened, " << r.raggedRefused << " refused as ragged; " << r.families << " shape families; "
        << r.extraSearches << " extra searches; " << r.gameRepeats << " outlines of earlier packs reused; "
        << r.branchWaived << " levels without the branch point they should have; drawn by";
    for (const auto& [shape, levels] : r.shapes) out << " " << shape << " " << levels;
    out << "\n";
  }
  // A level adds at most one to `failed`, so the unsigned subtraction cannot wrap below zero.
  out << "generated " << levels.size() - failed << " levels in " << seconds << " s\n";
  return failed == 0 ? 0 : 1;
}

// Faults come from two places: the checker's own list, and the rise in difficulty, which is judged
// here from the summaries of all the levels together. Either kind alone makes the exit code 1.
int Check(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.positional.size() != 1) {
    err << kUsage;
    return 2;
  }
  VarietyChecker variety;
  const Checker checker = CheckDirectory(o.positional[0], &variety);
  const std::vector<std::string> rise = DifficultyFaults(MeasureDifficulty(checker.Summaries()));
  for (const std::string& fault : checker.Faults()) err << fault << "\n";
  for (const std::string& fault : rise) err << fault << "\n";
  const size_t faults = checker.Faults().size() + rise.size();
  out << checker.Summaries().size() << " levels checked, " << faults << " faults\n";
  return faults == 0 ? 0 : 1;
}

// Exit code 1 covers a file that cannot be read, a level that does not parse and a board the
// solver refuses.
int Solve(const Options& o, std::ostream& out, std::ostream& err) {
  std::string text;
  LevelInfo file;
  std::vector<std::string> faults;
  if (o.positional.size() != 1) {
    err << kUsage;
    return 2;
  }
  if (!ReadText(o.positional[0], text)) {
    err << o.positional[0] << ": cannot read\n";
    return 1;
  }
  if (!ParseLevel(text, file, faults)) {
    for (const std::string& f : faults) err << o.positional[0] << ": " << f << "\n";
    return 1;
  }
  Solver solver(TrimmedBoard(file));
  // Two is enough to tell a unique solution from an ambiguous one, so the search need not count
  // further; a printed 2 means at least two.
  const SolveResult r = solver.Solve(2);
  if (!r.valid) {
    err << o.positional[0] << ": board cannot be solved: " << r.refusal << "\n";
    return 1;
  }
  out << "solutions " << r.solutions << (r.solutions >= 2 ? " (stopped at 2)" : "") << "\n"
      << "pieces " << solver.PieceCount() << ", placements " << solver.PlacementCount() << "\n"
      << "nodes " << r.nodes << ", branch points " << r.branchPoints << ", guesses " << r.guesses << "\n";
  for (const Placement& p : r.first) out << "piece " << p.piece << " at " << p.row << "," << p.col << "\n";
  // The number of solutions does not affect the exit code; callers who need exactly one must read
  // the output.
  return 0;
}

int Sheet(const Options& o, std::ostream& out, std::ostream& err) {
  int group = 0, pack = 0;
  if (!o.named.count("pack") || !o.named.count("out") || !ParsePack(o.named.at("pack"), group, pack)) {
    err << kUsage;
    return 2;
  }
  // The default is relative to the working directory.
  const std::string dir = o.named.count("dir") ? o.named.at("dir") : "resources/level";
  std::vector<Grid> boards;
  for (int level = 0; level < kLevelsPerPack; ++level) {
    std::string text;
    LevelInfo file;
    std::vector<std::string> faults;
    // A level that cannot be read or parsed gets a default Grid in its place. Without it the later
    // boards would move up and be shown under the wrong level numbers. Its faults are dropped, and
    // the command can still succeed.
    if (ReadText(dir + "/" + LevelName(group, pack, level) + ".json", text) && ParseLevel(text, file, faults))
      boards.push_back(TrimmedBoard(file));
    else
      boards.push_back(Grid{});
  }
  if (!WriteContactSheet(boards, o.named.at("out"))) {
    err << o.named.at("out") << ": cannot write\n";
    return 1;
  }
  out << "wrote " << o.named.at("out") << "\n";
  return 0;
}

// Pairs the report lists: a little wider than the touching rule's reach, so the borderline ones show.
constexpr double kReportedCloseness = 13;

// Prints one table row per level, then summary lines that start with "#", so a reader of the table
// can skip them. The faults follow on err at the very end, after the full report.
int Report(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.positional.size() != 1) {
    err << kUsage;
    return 2;
  }
  VarietyChecker variety;
  const Checker checker = CheckDirectory(o.positional[0], &variety);
  std::map<std::string, const LevelVariety*> byName;
  // The map keeps pointers into the checker's list, so `variety` must not change while the rows
  // are printed.
  for (const LevelVariety& l : variety.Levels()) byName[l.name] = &l;
  // Shared by the formatted lines below; snprintf cuts off what does not fit, newline included, so
  // a wider row needs a larger buffer.
  char line[320];
  out << "level     pieces cells width height obstacles solutions difficulty  nodes storage1920 storage2400 teeth "
         "spikes dents boundary family\n";
  // Difficulties by group and pack, in the order of the summaries. The means below go by position
  // in this list, not by level number.
  std::map<std::pair<int, int>, std::vector<int>> curves;
  for (const LevelSummary& s : checker.Summaries()) {
    const auto it = byName.find(s.name);
    // A level without a variety entry prints zeros. Families are printed from 1, so a 0 in that
    // column means there is no entry.
    const LevelVariety* v = it == byName.end() ? nullptr : it->second;
    std::snprintf(line, sizeof line, "%-9s %6d %5d %5d %6d %9d %9d %10d %6lld %11.3f %11.3f %5d %6d %5d %8.2f %6d\n",
                  s.name.c_str(), s.pieces, s.cells, s.width, s.height, s.obstacles, s.solutions, s.difficulty, s.nodes,
                  s.storageTall, s.storageTaller, v ? v->edge.teeth : 0, v ? v->edge.spikes : 0,
                  v ? v->edge.notches : 0, v ? v->edge.perimeterRatio : 0.0, v ? v->family + 1 : 0);
    out << line;
    curves[{s.group, s.pack}].push_back(s.difficulty);
  }
  out << "# difficulty per pack: mean over levels 1-10, 11-20, ... 71-80\n";
  for (const auto& [key, values] : curves) {
    out << "# " << key.first << "-" << key.second << ":";
    for (size_t start = 0; start < values.size(); start += 10) {
      double sum = 0;
      size_t n = 0;
      // The min lets the last group be short: 25 values give groups of 10, 10 and 5, each divided
      // by its own count.
      for (size_t i = start; i < std::min(values.size(), start + 10); ++i, ++n) sum += values[i];
      std::snprintf(line, sizeof line, " %5.1f", n ? sum / n : 0.0);
      out << line;
    }
    out << "\n";
  }
  // Kept for the end of the report, where DifficultyFaults judges the same figures that are
  // printed here.
  const std::vector<PackDifficulty> difficulty = MeasureDifficulty(checker.Summaries());
  out << "# how the game rises: mean branch points of the first and last twenty levels, levels with a branch"
         " point, rank correlation of difficulty with the level\n";
  for (const PackDifficulty& d : difficulty) {
    std::snprintf(line, sizeof line, "# %d-%-2d first20 %6.2f  last20 %6.2f  branching %2d of %d  rise %5.2f\n", d.group,
                  d.pack, d.firstTwenty, d.lastTwenty, d.branching, d.levels, d.rise);
    out << line;
  }
  out << "# outline edges per pack: most teeth, most one-cell dents, longest boundary per root of the cells"
         " (ragged above " << kMaxTeeth << ", " << kMaxNotches << ", " << kMaxPerimeterRatio
      << "), levels with a spike (at most " << kMaxSpikyLevels << ")\n";
  for (const PackVariety& p : variety.Packs()) {
    std::snprintf(line, sizeof line, "# %d-%d: %d %d %.2f %d\n", p.group, p.pack, p.maxTeeth, p.maxNotches,
                  p.maxPerimeterRatio, p.spikyLevels);
    out << line;
  }
  out << "# shape families per pack (at most " << kMaxFamilySize << " levels each): count, then levels per family"
         " by the level that first shows it\n";
  for (const PackVariety& p : variety.Packs()) {
    out << "# " << p.group << "-" << p.pack << ": " << p.families.size() << " families, " << p.coloursUsed
        << " colours;";
    // Sorted as a copy because the pack is const. The stable sort keeps families of equal size in
    // the order they had.
    std::vector<FamilyCount> sorted = p.families;
    std::stable_sort(sorted.begin(), sorted.end(), [](const FamilyCount& a, const FamilyCount& b) { return a.levels > b.levels; });
    // Families with a single level are left out of the list and given as one count after it.
    for (const FamilyCount& f : sorted)
      if (f.levels > 1) out << " " << f.founder << "x" << f.levels;
    out << " (" << std::count_if(sorted.begin(), sorted.end(), [](const FamilyCount& f) { return f.levels == 1; })
        << " once)\n";
  }
  out << "# colour pairs a colour-blind player sees close (CIEDE2000 below " << kReportedCloseness
      << " at full severity): how close, levels where they touch, whether the touching rule keeps them apart\n";
  for (const ClosePair& p : ClosePalettePairs(kReportedCloseness)) {
    // Colour 12 becomes slot 0, so the smaller slot has to be picked after the conversion: colours
    // 3 and 12 give the pair 0, 3. Copying into a pair of ints also matters, as minmax returns
    // references to temporaries that end with this statement.
    const std::pair<int, int> slots = std::minmax(PaletteSlot(p.a), PaletteSlot(p.b));
    // Counts levels, not contacts: a level adds one however many of its pieces meet in these two
    // colours.
    const auto touching = std::count_if(variety.Levels().begin(), variety.Levels().end(), [&](const LevelVariety& l) {
      return std::find(l.touching.begin(), l.touching.end(), slots) != l.touching.end();
    });
    // The last column asks Confusable itself, the same rule the painter follows, so the list shows
    // which close pairs that rule leaves free to touch.
    std::snprintf(line, sizeof line, "# %s/%s %.1f (%s): touch in %d levels, %s\n", ColourName(p.a).c_str(),
                  ColourName(p.b).c_str(), p.distance, VisionName(p.vision).c_str(), static_cast<int>(touching),
                  Confusable(p.a, p.b) ? "kept apart" : "may touch");
    out << line;
  }
  out << "# distinct outlines of " << variety.Levels().size() << " levels: " << variety.DistinctOutlines(Motions::kShifts)
      << " as placed, " << variety.DistinctOutlines(Motions::kShiftsAndMirrors) << " with mirror images as one, "
      << variety.DistinctOutlines(Motions::kAll) << " with turns too (at least " << kMinDistinctOutlines << ")\n";
  const std::vector<std::string> rise = DifficultyFaults(difficulty);
  for (const std::string& fault : checker.Faults()) err << fault << "\n";
  for (const std::string& fault : rise) err << fault << "\n";
  // The same condition as in Check, so both commands agree on whether a directory passes.
  return checker.Faults().empty() && rise.empty() ? 0 : 1;
}

}  // namespace

// Options are parsed before the command is looked at, so a missing value is reported first even if
// the command is unknown.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  // The empty test must come first; it is what makes args[0] below valid.
  if (args.empty() || !ParseOptions(args, o, err)) {
    err << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  if (command == "generate") return Generate(o, out, err);
  if (command == "check") return Check(o, out, err);
  if (command == "solve") return Solve(o, out, err);
  if (command == "sheet") return Sheet(o, out, err);
  if (command == "report") return Report(o, out, err);
  // "--help" works only as the first argument, which ParseOptions skips; later on it would be
  // taken as an option that needs a value.
  if (command == "--help" || command == "help") {
    out << kUsage;
    return 0;
  }
  err << "unknown command " << command << "\n" << kUsage;
  return 2;
}

}  // namespace pim::levelgen
