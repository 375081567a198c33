// Reading the rules, walking the checked folders and resolving each #include the way the compiler would.
#include "include_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace pim::checkdeps {
namespace {

namespace fs = std::filesystem;

// Parse turns the rules text into tables, and CheckIncludes walks the roots, finds the owner of a
// file, resolves its includes and asks MayInclude about the quoted ones. Folders are compared as
// text, on '/'-separated paths relative to the repository, which is why Relative comes before any
// lookup. Sources are read line by line without preprocessing, so an include in an inactive #if
// branch is checked as well.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Strictly inside: the '/' test keeps "src/puzzle2/a.h" out of "src/puzzle", and a folder is not
// within itself.
bool Within(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Works on the text of the path alone: "src/a/../b/x.h" becomes "src/b/x.h", and symbolic links
// are not followed.
std::string Relative(const fs::path& path, const fs::path& repo) {
  return fs::path(path).lexically_normal().lexically_relative(repo).generic_string();
}

std::string List(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out.empty() ? "nothing" : out;
}

}  // namespace

std::optional<IncludeRules> IncludeRules::Parse(std::string_view text, std::string& error) {
  IncludeRules rules;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    // Without a space the whole line is the kind and rest stays empty, so a bare "root" ends at
    // the error below.
    const auto space = line.find(' ');
    const std::string kind = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    if (kind == "root" && !rest.empty() && rest.find(' ') == std::string::npos) {
      rules.roots.push_back(rest);
      continue;
    }
    const auto colon = rest.find(':');
    if ((kind == "folder" || kind == "header") && colon != std::string::npos && colon > 0) {
      const std::string name = Trim(rest.substr(0, colon));
      // The lookup creates the entry even when no words follow the colon. "folder src/base:" thus
      // makes src/base an owner that may use only itself. A repeated line adds to the earlier
      // list.
      auto& target = kind == "folder" ? rules.uses[name] : rules.headers[name];
      for (std::string& w : Words(rest.substr(colon + 1))) target.push_back(std::move(w));
      continue;
    }
    error = "line " + std::to_string(number) + " is not 'root PATH', 'folder PATH: USED...' or 'header PREFIX: FOLDER...'";
    return std::nullopt;
  }
  return rules;
}

// A listed file opens just that file, while a listed folder opens the files it owns. A subfolder
// with a line of its own is a separate owner, so listing its parent does not cover it. A target
// without an owner passes only if listed by its exact path.
bool IncludeRules::MayInclude(const std::string& folder, const std::string& target) const {
  const std::string targetOwner = OwnerOf(target);
  if (targetOwner == folder) return true;
  auto it = uses.find(folder);
  if (it == uses.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const std::string& used) { return used == target || used == targetOwner; });
}

// Every match is a prefix of the same path, so the longest is the deepest: with "src/a" and
// "src/a/b" listed, "src/a/b/c.h" belongs to "src/a/b".
std::string IncludeRules::OwnerOf(const std::string& path) const {
  std::string best;
  for (const auto& [folder, used] : uses) {
    if (Within(path, folder) && folder.size() > best.size()) best = folder;
  }
  return best;
}

std::vector<std::string> CheckIncludes(const IncludeRules& rules, const fs::path& repo, int* filesChecked) {
  // Group 1 is the opening mark, which picks the rule set, and group 2 the name. An include
  // through a macro does not match.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> faults;
  std::set<std::string> checkedRoots;
  int files = 0;
  for (const std::string& root : rules.roots) {
    const fs::path top = repo / root;
    std::error_code ec;
    // A root that is no directory is skipped, and one listed twice is walked once so its faults
    // are not repeated.
    if (!fs::is_directory(top, ec) || !checkedRoots.insert(root).second) continue;
    std::vector<fs::path> paths;
    for (auto it = fs::recursive_directory_iterator(top, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const std::string ext = it->path().extension().string();
      if (ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc" || ext == ".c") paths.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
      const std::string file = Relative(path, repo);
      const std::string owner = rules.OwnerOf(file);
      // Files under no listed folder are neither checked nor counted.
      if (owner.empty()) continue;
      ++files;
      std::ifstream in(path);
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, kInclude)) continue;
        const std::string name = m[2].str();
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (m[1].str() == "<") {
          // Prefixes are plain text, so "gtest/" covers <gtest/gtest.h>. Every matching prefix is
          // tested, and a header matching none may be used anywhere. A prefix with an empty list
          // bars its headers everywhere.
          for (const auto& [prefix, folders] : rules.headers) {
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            const bool ok = std::any_of(folders.begin(), folders.end(),
                                        [&](const std::string& f) { return file == f || Within(file, f); });
            if (!ok) faults.push_back(where + "<" + name + "> may be included only under " + List(folders));
          }
          continue;
        }
        // As the compiler looks: beside the file first, then on each include root.
        std::string target;
        std::vector<fs::path> candidates{path.parent_path() / name};
        for (const std::string& r : rules.roots) candidates.push_back(repo / r / name);
        for (const fs::path& c : candidates) {
          // The first hit decides the owner, so a file beside the includer hides one of the same
          // name under a root. Passing ec keeps a failed lookup from throwing.
          if (fs::is_regular_file(c, ec)) {
            target = Relative(c, repo);
            break;
          }
        }
        if (target.empty()) continue;  // a system or generated header reached through quotes
        if (rules.MayInclude(owner, target)) continue;
        const std::string targetOwner = rules.OwnerOf(target);
        // An unowned target is named by its own path. The at() finds its key because OwnerOf takes
        // owners from uses.
        faults.push_back(where + "\"" + name + "\" is in " + (targetOwner.empty() ? target : targetOwner) + ", which " +
                         owner + " may not include (it uses " + List(rules.uses.at(owner)) + ")");
      }
    }
  }
  // Written with or without faults; zero tells the caller that no owned file was found.
  if (filesChecked) *filesChecked = files;
  return faults;
}

}  // namespace pim::checkdeps
