// The one folder the editor reads and writes levels in, and its file names: a number, a prefix and a
// number, a pack and a number, and the game's own G-P-L.
#pragma once

#include <string>
#include <string_view>

namespace pim {

class LevelFolder {
 public:
  static constexpr std::size_t kMaxPrefixLength = 32;

  LevelFolder() = default;
  explicit LevelFolder(std::string dir) : m_Dir(std::move(dir)) {}

  const std::string& dir() const { return m_Dir; }
  // The file's path in the folder, joined with the platform's separator.
  std::string PathOf(const std::string& fileName) const;

  // Letters, digits, "_" and "-" only, at most kMaxPrefixLength of them; empty is allowed. Anything else
  // could name a file outside the folder. why says what is wrong.
  static bool IsValidPrefix(std::string_view prefix, std::string* why = nullptr);

  // "7.json", or "A_7.json" with the prefix A.
  static std::string CurrentLevelFileName(std::string_view prefix, int level);
  static std::string LevelByNumberFileName(int level);
  // The record's pack and number: "3-12.json".
  static std::string PackAndNumberFileName(int pack, int id);
  // The name the game loads: "0-3-12.json" for group 0, pack 3, level 12 (counted from 0).
  static std::string GameFileName(int group, int pack, int level);

  // The packaged level folder when the game runs from its source tree, else "level" in the data folder.
  static std::string DefaultDir(const std::string& dataDir);
  // The folder is the packaged levels' own (the game reads those as resources anyway).
  static bool IsPackaged(const std::string& dir);

 private:
  std::string m_Dir;
};

}  // namespace pim
