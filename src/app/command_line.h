// The options pimlaro starts with, read strictly: a bad value is refused with a message, never guessed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/level_address.h"

#ifndef PIM_TOOLS
#define PIM_TOOLS 1
#endif

namespace pim {

// Whether this build has the developer's tools: the level editor, the gallery and headless runs.
inline constexpr bool kToolsBuilt = PIM_TOOLS != 0;

struct CommandLine {
  bool headless = false;
  std::string screenshot;  // empty: none; a screenshot always renders headless (so does an input script)
  int frames = 0;          // 0: not given (headless runs 30, a window runs until closed)
  int width = 0;           // 0: not given (window 540 × 960, headless 1080 × 1920)
  int height = 0;
  std::string input;      // a script of timed input for a headless run; see input_script.h
  std::string stateFile;  // where the state report goes when the run ends
  std::string dataDir;
  std::string culture;
  std::optional<LevelAddress> level;
  bool dev = false;
  bool gallery = false;
  bool editor = false;
  std::string levelDir;     // empty: the editor's default level folder
  std::string prefix;       // the editor's file-name prefix
  bool help = false;
  // Outside services; unset keeps the address this build was configured with, an empty one turns it off.
  std::optional<std::string> remoteConfigUrl;
  std::optional<std::string> analyticsUrl;
  bool testAds = false;  // --ads test; --ads none (the default) shows no ads
  std::optional<std::uint64_t> seed;  // unset: a fixed seed headless, a fresh one from the system in a window

  static constexpr int kDefaultHeadlessFrames = 30;
  static constexpr int kMaxFrames = 1000000;
  static constexpr int kMinSide = 16;
  static constexpr int kMaxSide = 8192;

  bool RunsHeadless() const { return kToolsBuilt && (headless || !screenshot.empty() || !input.empty()); }
  int HeadlessFrames() const { return frames > 0 ? frames : kDefaultHeadlessFrames; }

  // args excludes the program name. On failure error says what was wrong and the result is empty. A build
  // without the tools refuses their options.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace pim
