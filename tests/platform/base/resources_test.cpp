// Packaged text resources: reading, missing and oversized files, and names that would leave the folder.
#include "platform/base/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// Reads text resources from a temporary folder and checks the status given for good, missing,
// oversized and refused names. The fixture points the shared resource root at that folder for each
// test and puts the old root back afterwards. Names are given without the .json ending that the
// files on disk carry.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Resources::Root();
    std::filesystem::create_directories(dir.File("level"));
    Write("level/0-0-0.json", R"({"m_Width":3})");
    // The file exists so that a refused name such as ./secret is turned down for its form and not
    // because nothing is there.
    Write("secret.json", "outside the level folder is still inside resources");
    Resources::SetRoot(dir.Path());
  }
  void TearDown() override { Resources::SetRoot(previous); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // reads it. It creates no folders, which is why SetUp makes level first.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir.File(name)) << text; }

  test::TempDir dir;
  std::string previous;
};

TEST_F(ResourcesTest, ReadsTextAndTellsWhyWhenItCannot) {
  EXPECT_EQ(Resources::LoadText("level/0-0-0"), R"({"m_Width":3})");
  EXPECT_EQ(Resources::Read("level/9-9-9", 1000).status, ResourceStatus::Missing);
  EXPECT_EQ(Resources::Read("level", 1000).status, ResourceStatus::Missing) << "a folder is no resource";
  CaptureLogSink log;
  EXPECT_EQ(Resources::LoadText("level/0-0-0", 5), std::nullopt);
  EXPECT_TRUE(log.ContainsError("Resource too large: level/0-0-0 (13 bytes)"));
  ResourceText big = Resources::Read("level/0-0-0", 5);
  EXPECT_EQ(big.status, ResourceStatus::TooLarge);
  // The size is that of the whole file, 13 bytes, not the limit of 5.
  EXPECT_EQ(big.size, 13u);
}

TEST_F(ResourcesTest, RefusesNamesThatCouldLeaveTheFolder) {
  for (const char* name : {"", "/etc/passwd", "../secret", "level/../../secret", "./secret", "level\\0-0-0",
                           "level/./0-0-0"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Resources::Read(name, 1000).status, ResourceStatus::RefusedName);
  }
  EXPECT_EQ(Resources::Read("secret", 1000).status, ResourceStatus::Ok);
  EXPECT_EQ(Resources::Read("level..x/0-0-0", 1000).status, ResourceStatus::Missing) << "dots inside a name are fine";
}

}  // namespace
}  // namespace pim
