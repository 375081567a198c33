// Desktop files: a bounded read says why it gave no text, and a failed write leaves the old file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "platform/base/files.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

TEST(FilesTest, ReadsWholeFilesAndSaysWhyNot) {
  test::TempDir dir;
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.limit));
    ResourceText r = Files::Read(dir.File(c.name), c.limit);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.text, c.text);
  }
  EXPECT_EQ(Files::Read(dir.File("five.txt"), 4).size, 5u);
}

TEST(FilesTest, WritesReplaceTheTargetWholeOrNotAtAll) {
  test::TempDir dir;
  const std::string path = dir.File("level.json");
  std::string why;
  ASSERT_TRUE(Files::WriteAtomically(path, "old", why)) << why;
  ASSERT_TRUE(Files::WriteAtomically(path, "new text", why)) << why;
  EXPECT_EQ(Files::Read(path, 100).text, "new text");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // A target that is a folder can't be replaced: the write fails, says why, and leaves nothing behind.
  std::filesystem::create_directory(dir.File("taken"));
  EXPECT_FALSE(Files::WriteAtomically(dir.File("taken"), "x", why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("taken.tmp")));
}

TEST(FilesTest, AWriteThatFailsPartWayLeavesTheOldFileAndNoTemporary) {
  test::TempDir dir;
  const std::string path = dir.File("shot.png");
  std::string why;
  ASSERT_TRUE(Files::WriteAtomically(path, "the old picture", why));
  // The disk fills after the first kilobyte.
  test::ChildRun full = test::RunInChild(
      [&] {
        std::string reason;
        return Files::WriteAtomically(path, std::string(100000, 'p'), reason) ? 1 : 0;
      },
      {.maxFileBytes = 1024});
  EXPECT_EQ(full.status, 0) << "a write that did not fit reported success";
  EXPECT_EQ(Files::Read(path, 1000).text, "the old picture");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(FilesTest, ADeviceIsNeverReplacedByAFile) {
  std::string why;
  EXPECT_FALSE(Files::WriteAtomically("/dev/full", "png bytes", why));
  EXPECT_EQ(why, "the target is not a regular file");
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_FALSE(std::filesystem::exists("/dev/full.tmp"));
}

}  // namespace
}  // namespace pim
