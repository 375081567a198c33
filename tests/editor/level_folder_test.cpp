// The editor's file names and the prefix rule that keeps every name inside the level folder.
#include "editor/level_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pim {
namespace {

TEST(LevelFolderTest, NamesTheThreeFormsAndTheGamesOwn) {
  EXPECT_EQ(LevelFolder::CurrentLevelFileName("", 7), "7.json");
  EXPECT_EQ(LevelFolder::CurrentLevelFileName("A", 7), "A_7.json");
  EXPECT_EQ(LevelFolder::LevelByNumberFileName(12), "12.json");
  EXPECT_EQ(LevelFolder::PackAndNumberFileName(3, 12), "3-12.json");
  EXPECT_EQ(LevelFolder::GameFileName(1, 3, 79), "1-3-79.json");
  EXPECT_EQ(LevelFolder("/some/levels").PathOf("A_7.json"),
            (std::filesystem::path("/some/levels") / "A_7.json").string());
}

// Tests run beside the build's link to the source tree's resources.
TEST(LevelFolderTest, FromTheSourceTreeTheDefaultIsThePackagedFolder) {
  const std::string dir = LevelFolder::DefaultDir("/nowhere");
  EXPECT_TRUE(LevelFolder::IsPackaged(dir)) << dir;
  EXPECT_FALSE(LevelFolder::IsPackaged("/nowhere/level"));
}

TEST(LevelFolderTest, APrefixIsLettersDigitsUnderscoresAndDashes) {
  struct Case {
    std::string prefix;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"A", true},
      {"spring_2-b9", true},
      {std::string(LevelFolder::kMaxPrefixLength, 'x'), true},
      {std::string(LevelFolder::kMaxPrefixLength + 1, 'x'), false},
      {"..", false},
      {"../up", false},
      {"a/b", false},
      {"/abs", false},
      {"a\\b", false},
      {"two words", false},
      {"dot.", false},
      {"\xc3\xa9t\xc3\xa9", false},  // letters beyond ASCII could fold to anything on another file system
      {std::string("nul\0x", 5), false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(LevelFolder::IsValidPrefix(c.prefix, &why), c.valid) << "'" << c.prefix << "'";
    EXPECT_EQ(why.empty(), c.valid) << "'" << c.prefix << "'";
  }
}

}  // namespace
}  // namespace pim
