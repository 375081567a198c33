// Command-line parsing.
#include "app/command_line.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <string_view>

#include "editor/level_folder.h"
#include "platform/services/http_client.h"
#include "rules/pack_catalogue.h"

namespace pim {
namespace {

// Only bare digits pass: from_chars would read a leading '-' itself, so signs are turned away
// first and even "-0" fails. The ptr == end test refuses trailing text, as in "30x", where reading
// stops at the x. The range is checked after out is written, so a refused number can still be left
// in out; Parse then returns no result at all, so it never gets out.
bool ParseInt(std::string_view text, int low, int high, int& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= low && out <= high;
}

// Covers the full 64-bit range, so there are no limits to pass. One past the top,
// 18446744073709551616, makes from_chars report an overflow through ec and is refused instead of
// wrapping to 0.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first x only. "540x960x2" therefore hands "960x2" to ParseInt as the height, which
// refuses it, and "540x" fails on its empty height.
bool ParseSize(std::string_view text, int& w, int& h) {
  std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseInt(text.substr(0, x), CommandLine::kMinSide, CommandLine::kMaxSide, w) &&
         ParseInt(text.substr(x + 1), CommandLine::kMinSide, CommandLine::kMaxSide, h);
}

// Parse asks this before it reads an option's value. A new developer option has to be added here
// as well as to Parse's chain, or a build without the tools would accept it.
bool IsToolOption(std::string_view opt) {
  return opt == "--headless" || opt == "--screenshot" || opt == "--input" || opt == "--gallery" ||
         opt == "--editor" || opt == "--level-dir" || opt == "--prefix";
}

// Checks the shape only, not that such a culture exists: "xx-99" passes. The explicit ASCII ranges
// keep the answer independent of the C locale.
bool ValidCulture(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Reads the arguments from left to right and stops at the first fault, so error describes one
// problem. Checks that involve two options, or the level packs, wait until the loop is done,
// because options may come in any order.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  // The views point into args, which outlives the set. Option names alone go in, since value()
  // steps over the values, so two options may share the same value. "--help" and "-h" count as
  // different names here.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    if (!seen.insert(opt).second) {
      error = opt + " is given twice";
      return std::nullopt;
    }
    // Takes the argument after the option. One that starts with "--" counts as the next option, so
    // "--screenshot --dev" reports a missing value instead of writing to a file named "--dev". A
    // single dash gets through, and "--frames -5" is then refused by ParseInt.
    auto value = [&](std::string& out, bool emptyMeansNone = false) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = opt + " needs a value";
        return false;
      }
      // An empty path would fall back to a default: a window, or the player's own data. Only an option
      // whose empty value names "none" takes one.
      if (args[i + 1].empty() && !emptyMeansNone) {
        error = opt + " needs a value, not an empty one";
        return false;
      }
      // Moves the loop's own index onto the value, so that the ++i of the for statement goes on to
      // the next option.
      out = args[++i];
      return true;
    };
    if (!kToolsBuilt && IsToolOption(opt)) {
      error = opt + " is not in this build, which only plays the game";
      return std::nullopt;
    }
    std::string v;
    if (opt == "--headless") {
      cl.headless = true;
    } else if (opt == "--dev") {
      cl.dev = true;
    } else if (opt == "--gallery") {
      cl.gallery = true;
    } else if (opt == "--editor") {
      cl.editor = true;
    } else if (opt == "--help" || opt == "-h") {
      cl.help = true;
    } else if (opt == "--screenshot") {
      if (!value(cl.screenshot)) return std::nullopt;
    } else if (opt == "--input") {
      if (!value(cl.input)) return std::nullopt;
    } else if (opt == "--state") {
      if (!value(cl.stateFile)) return std::nullopt;
    } else if (opt == "--data") {
      if (!value(cl.dataDir)) return std::nullopt;
    } else if (opt == "--level-dir") {
      if (!value(cl.levelDir)) return std::nullopt;
    } else if (opt == "--prefix") {
      if (!value(cl.prefix)) return std::nullopt;
      std::string why;
      if (!LevelFolder::IsValidPrefix(cl.prefix, &why)) {
        error = "--prefix '" + cl.prefix + "' is refused: " + why;
        return std::nullopt;
      }
    } else if (opt == "--culture") {
      if (!value(cl.culture)) return std::nullopt;
      if (!ValidCulture(cl.culture)) {
        error = "--culture takes a name such as en-US, not '" + cl.culture + "'";
        return std::nullopt;
      }
    } else if (opt == "--frames") {
      if (!value(v)) return std::nullopt;
      // The lowest value is 1 because 0 in frames stands for "not given".
      if (!ParseInt(v, 1, kMaxFrames, cl.frames)) {
        error = "--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" + v + "'";
        return std::nullopt;
      }
    } else if (opt == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, cl.width, cl.height)) {
        error = "--size takes WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
                std::to_string(kMaxSide) + ", not '" + v + "'";
        return std::nullopt;
      }
    } else if (opt == "--seed") {
      if (!value(v)) return std::nullopt;
      std::uint64_t seed = 0;
      if (!ParseSeed(v, seed)) {
        error = "--seed takes a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not '" + v + "'";
        return std::nullopt;
      }
      // Set only after a full parse. Seed 0 is a real seed, which the optional keeps apart from no
      // seed given.
      cl.seed = seed;
    } else if (opt == "--level") {
      if (!value(v)) return std::nullopt;
      // The pack number is compared with the catalogue after the loop.
      cl.level = LevelAddress::Parse(v);
      if (!cl.level) {
        error = "--level takes GROUP-PACK-LEVEL (group 0 or 1, level 0 to 79), not '" + v + "'";
        return std::nullopt;
      }
    } else if (opt == "--remote-config" || opt == "--analytics") {
      // The empty value is let through here because it has a meaning: it sets the optional to "",
      // which turns the service off, while leaving the option out keeps the configured address.
      if (!value(v, true)) return std::nullopt;
      if (!v.empty() && !IsHttpUrl(v)) {
        error = opt + " takes an http:// or https:// address (or '' for none), not '" + v + "'";
        return std::nullopt;
      }
      (opt == "--analytics" ? cl.analyticsUrl : cl.remoteConfigUrl) = v;
    } else if (opt == "--ads") {
      if (!value(v)) return std::nullopt;
      if (v != "test" && v != "none") {
        error = "--ads takes test or none, not '" + v + "'";
        return std::nullopt;
      }
      cl.testAds = v == "test";
    } else {
      error = "unknown option '" + opt + "'";
      return std::nullopt;
    }
  }
  if (cl.gallery && cl.editor) {
    error = "--gallery and --editor can't be used together";
    return std::nullopt;
  }
  if (cl.level) {
    // Group 0 is looked up among the basic packages and any other group among the premium ones.
    // packs is a count and pack numbers start at 0, so with 5 packs the last valid one is 4.
    const int packs = static_cast<int>(cl.level->group == 0 ? kBasicPackages.size() : kPremiumPackages.size());
    if (cl.level->pack >= packs) {
      error = "--level " + cl.level->ToString() + " names a pack the game does not have (classic packs 0 to " +
              std::to_string(kBasicPackages.size() - 1) + ", premium packs 0 to " + std::to_string(kPremiumPackages.size() - 1) + ")";
      return std::nullopt;
    }
  }
  return cl;
}

// The defaults in this text are typed by hand. A change to kDefaultHeadlessFrames or to the
// default sizes has to be repeated here.
const char* CommandLine::Usage() {
  return "usage: pimlaro [options]\n"
         "  --headless          no window: simulated clock, runs --frames frames and exits\n"
         "  --screenshot FILE   render the frame after --frames frames to a PNG, without a display\n"
         "  --input FILE        replay timed input from FILE (implies --headless; see README)\n"
         "  --state FILE        write the state report (JSON) to FILE when the run ends\n"
         "  --frames N          frames to run (headless default 30; in a window, quit after N)\n"
         "  --size WxH          window or frame size in pixels (window 540x960, headless 1080x1920)\n"
         "  --data DIR          where the player's settings are kept\n"
         "  --culture NAME      culture for dates and texts, such as en-US\n"
         "  --level G-P-L       start in a level: group, pack and level, counted from 0\n"
         "  --seed N            seed of the game's random numbers (headless default fixed; a window: fresh)\n"
         "  --dev               developer mode\n"
         "  --gallery           start in the gallery of UI controls and artwork\n"
         "  --editor            start in the level editor (with --level: open that level of the game)\n"
         "  --level-dir DIR     the folder the editor reads and writes levels in, read first by play\n"
         "  --prefix NAME       the editor's file-name prefix: letters, digits, _ and -\n"
         "  --remote-config URL where the remote ad settings come from ('' for none)\n"
         "  --analytics URL     where analytics batches go ('' for none: debug log only)\n"
         "  --ads test|none     local test ads, or no ads (default)\n"
         "  --help              show this text\n";
}

}  // namespace pim
