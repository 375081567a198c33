// The include rules of the layer table and the check of every #include against them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pim::checkdeps {

// Folders are paths from the repository root ("src/puzzle", "tools/levelgen"). A file belongs to the deepest
// folder that holds it; it may include its own folder's files and what its folder's line names, nothing
// else: a folder it uses (not what that folder uses in turn), or one file ("src/puzzle/play_events.h").
struct IncludeRules {
  std::vector<std::string> roots;                          // where quoted includes are looked up
  std::map<std::string, std::vector<std::string>> uses;    // folder -> the folders and files it may include
  std::map<std::string, std::vector<std::string>> headers; // system header prefix -> folders that may use it

  // Lines "root PATH", "folder PATH: USED...", "header PREFIX: FOLDER..."; '#' starts a comment line.
  // None, with error naming the line, when a line is not one of those.
  static std::optional<IncludeRules> Parse(std::string_view text, std::string& error);

  // True when a file of folder may include the repository file target.
  bool MayInclude(const std::string& folder, const std::string& target) const;
  // The folder a repository path belongs to, or empty when no folder holds it.
  std::string OwnerOf(const std::string& path) const;
};

// One line per include that breaks the rules, "path:line: what is wrong", in path order.
std::vector<std::string> CheckIncludes(const IncludeRules& rules, const std::filesystem::path& repo,
                                       int* filesChecked = nullptr);

}  // namespace pim::checkdeps
