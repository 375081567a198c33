// File names and paths of the editor's level folder.
#include "editor/level_folder.h"

#include <filesystem>

#include "platform/base/resources.h"

namespace pim {

namespace fs = std::filesystem;

// Builds level file names from numbers and a prefix, joins them to the folder's path, and picks or
// recognises the folder itself. The name builders return bare names, which PathOf turns into
// paths. CurrentLevelFileName uses its prefix unchecked, so IsValidPrefix must come first. The two
// folder queries ask the disk through error codes, so a missing folder gives an answer and not an
// exception.
std::string LevelFolder::PathOf(const std::string& fileName) const { return (fs::path(m_Dir) / fileName).string(); }

bool LevelFolder::IsValidPrefix(std::string_view prefix, std::string* why) {
  if (prefix.size() > kMaxPrefixLength) {
    if (why) *why = "a prefix has at most " + std::to_string(kMaxPrefixLength) + " characters";
    return false;
  }
  for (char c : prefix) {
    // Dots, slashes and colons all fail here, so "../x" is refused at its first character.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) {
      if (why) *why = "a prefix holds only letters, digits, \"_\" and \"-\"";
      return false;
    }
  }
  return true;
}

std::string LevelFolder::CurrentLevelFileName(std::string_view prefix, int level) {
  return (prefix.empty() ? std::string() : std::string(prefix) + "_") + std::to_string(level) + ".json";
}

std::string LevelFolder::LevelByNumberFileName(int level) { return std::to_string(level) + ".json"; }

std::string LevelFolder::PackAndNumberFileName(int pack, int id) {
  return std::to_string(pack) + "-" + std::to_string(id) + ".json";
}

std::string LevelFolder::GameFileName(int group, int pack, int level) {
  return std::to_string(group) + "-" + std::to_string(pack) + "-" + std::to_string(level) + ".json";
}

// The build links resources/ beside the programs to the source tree's folder; a source tree is known by the
// project file above it.
std::string LevelFolder::DefaultDir(const std::string& dataDir) {
  // The level folder itself is followed: a build's resources link each of the source tree's folders.
  std::error_code ec;
  const fs::path level = fs::canonical(fs::path(Resources::Root()) / "level", ec);
  if (!ec && fs::is_directory(level, ec) && fs::exists(level.parent_path().parent_path() / "CMakeLists.txt", ec))
    return level.string();
  return (fs::path(dataDir) / "level").string();
}

bool LevelFolder::IsPackaged(const std::string& dir) {
  std::error_code ec, ec2;
  const fs::path a = fs::canonical(dir, ec), b = fs::canonical(fs::path(Resources::Root()) / "level", ec2);
  // Both paths must resolve: two failures would leave two empty paths, which compare equal.
  return !ec && !ec2 && a == b;
}

}  // namespace pim
