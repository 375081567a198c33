// Packaged text resources: reading, missing and oversized files, names that would leave the folder, and
// files packed per folder.
#include "platform/base/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/base/resource_pack.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Resources::Root();
    std::filesystem::create_directories(dir.File("level"));
    Write("level/0-0-0.json", R"({"m_Width":3})");
    Write("secret.json", "outside the level folder is still inside resources");
    Resources::SetRoot(dir.Path());
  }
  void TearDown() override { Resources::SetRoot(previous); }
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

std::string Pack(std::initializer_list<std::pair<std::string, std::string>> files) {
  std::string head = "pimlaro-pack 1\n" + std::to_string(files.size()) + "\n", body;
  for (const auto& [name, text] : files) {
    head += name + " " + std::to_string(text.size()) + "\n";
    body += text;
  }
  return head + body;
}

TEST_F(ResourcesTest, AFolderThatIsNotOnDiskIsReadFromItsPackAndAFileOnDiskWins) {
  Write("level.pack", Pack({{"0-0-0.json", "packed"}, {"1-2-3.json", R"({"m_Width":7})"}, {"empty.json", ""}}));
  std::filesystem::create_directories(dir.File("fonts"));
  EXPECT_EQ(Resources::LoadText("level/1-2-3"), R"({"m_Width":7})");
  EXPECT_EQ(Resources::LoadText("level/0-0-0"), R"({"m_Width":3})") << "the file on disk";
  EXPECT_EQ(Resources::LoadText("level/empty"), "");
  EXPECT_EQ(Resources::Read("level/9-9-9", 1000).status, ResourceStatus::Missing);
  const ResourceText big = Resources::Read("level/1-2-3", 5);
  EXPECT_EQ(big.status, ResourceStatus::TooLarge);
  EXPECT_EQ(big.size, 13u);
  EXPECT_EQ(Resources::Read("fonts/1-2-3", 1000).status, ResourceStatus::Missing) << "each folder has its own pack";
}

TEST_F(ResourcesTest, ADamagedPackIsSaidOnceAndItsFilesAreMissing) {
  const std::string good = Pack({{"a.json", "abc"}, {"b.json", "de"}});
  const struct {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"another format", "PK\3\4" + good, "not a resource pack"},
      {"no count", "pimlaro-pack 1\nmany\n", "no entry count"},
      {"cut in its list", good.substr(0, 26), "entry 2 of 2 is not a name and a size"},
      {"cut in its bytes", good.substr(0, good.size() - 1), "entry b.json runs past the end"},
      {"longer", good + "x", "1 bytes follow the last entry"},
      {"a size that is no number", "pimlaro-pack 1\n1\na.json -3\nabc", "entry a.json has no usable size or name"},
      {"a name with a folder", "pimlaro-pack 1\n1\n../a.json 3\nabc", "entry ../a.json has no usable size or name"},
      {"a name twice", Pack({{"a.json", "1"}, {"a.json", "2"}}), "a file name is listed twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(ResourcePack::Parse(c.bytes, why).has_value());
    EXPECT_EQ(why, c.why);
  }
  std::string why;
  const std::optional<ResourcePack> pack = ResourcePack::Parse(good, why);
  ASSERT_TRUE(pack.has_value()) << why;
  EXPECT_EQ(pack->Find("b.json"), "de");

  Write("level.pack", good.substr(0, good.size() - 1));
  CaptureLogSink log;
  EXPECT_EQ(Resources::Read("level/a", 1000).status, ResourceStatus::Missing);
  EXPECT_EQ(Resources::Read("level/b", 1000).status, ResourceStatus::Missing);
  EXPECT_EQ(Resources::LoadText("level/0-0-0"), R"({"m_Width":3})") << "files on disk still read";
  EXPECT_EQ(log.Count("Resource pack damaged"), 1);
  EXPECT_TRUE(log.ContainsError("Resource pack damaged: " + dir.File("level.pack") + " (entry b.json runs past the end)"));
}

}  // namespace
}  // namespace pim
