// Desktop files: a bounded read says why it gave no text, and a failed write leaves the old file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/files.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

TEST(FilesTest, ReadsWholeFilesAndSaysWhyNot) {
  test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the five bytes are in the file
  // before anything reads it.
  std::ofstream(dir.File("five.txt")) << "12345";
  std::filesystem::create_directory(dir.File("folder"));
  struct Case {
    std::string name;
    std::size_t limit;
    ResourceStatus status;
    std::string text;
  } cases[] = {
      {"five.txt", 5, ResourceStatus::Ok, "12345"},
      {"five.txt", 4, ResourceStatus::TooLarge, ""},
      {"absent.txt", 100, ResourceStatus::Missing, ""},
      {"folder", 100, ResourceStatus::Missing, ""},
  };
  // The limit is inclusive: five bytes pass a limit of 5 and fail a limit of 4. An oversized file
  // yields no partial text, and a folder counts as missing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.limit));
    ResourceText r = Files::Read(dir.File(c.name), c.limit);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.text, c.text);
  }
  // The size reported is that of the file, not the limit, so a caller can say how far over it was.
  EXPECT_EQ(Files::Read(dir.File("five.txt"), 4).size, 5u);
}

TEST(FilesTest, WritesReplaceTheTargetWholeOrNotAtAll) {
  test::TempDir dir;
  const std::string path = dir.File("level.json");
  std::string why;
  ASSERT_TRUE(Files::WriteAtomically(path, "old", why)) << why;
  ASSERT_TRUE(Files::WriteAtomically(path, "new text", why)) << why;
  EXPECT_EQ(Files::Read(path, 100).text, "new text");
  // The new content is prepared beside the target under this name; after a successful write it
  // must be gone.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // A target that is a folder can't be replaced: the write fails, says why, and leaves nothing behind.
  std::filesystem::create_directory(dir.File("taken"));
  EXPECT_FALSE(Files::WriteAtomically(dir.File("taken"), "x", why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("taken.tmp")));
}

}  // namespace
}  // namespace pim
