// Level records: defaults, the JSON round trip, packaged lookups and refusal of damaged files.
#include "rules/level_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/base/resources.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

// Exercises LevelInfo from bare JSON text up to files found by group, pack and level number. The
// file tests share a fixture that points the static Resources root at a temporary folder, so a
// lookup reads what the test has just written. Failed loads return no value and leave their reason
// in the log, which the tests capture and search. LoadFromJson takes text without the board checks
// that GetLevelInfo applies, as the empty object and the unlisted colour in the round trip show.
TEST(LevelInfoTest, EmptyObjectKeepsEveryDefault) {
  auto info = LevelInfo::LoadFromJson("{}");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->m_Pack, 1);
  EXPECT_EQ(info->m_ID, 1);
  EXPECT_EQ(info->m_Width, 20);
  EXPECT_EQ(info->m_Height, 9);
  EXPECT_TRUE(info->m_Board.empty());
  EXPECT_TRUE(info->m_Index.empty());
}

// Keys may come in any order and an unknown key such as "extra" is ignored, while ToJson writes
// its keys in one fixed order, so its text can be compared as a whole.
TEST(LevelInfoTest, ReadsKeysByNameAndRoundTrips) {
  auto info = LevelInfo::LoadFromJson(
      R"({"m_Index":[1], "m_Board":[2,2,2,0,-1,0], "m_Height":2, "m_Width":3, "m_ID":5, "m_Pack":1, "extra":true})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->m_ID, 5);
  EXPECT_EQ(info->m_Width, 3);
  EXPECT_EQ(info->m_Height, 2);
  EXPECT_EQ(info->m_Board, (std::vector<int>{2, 2, 2, 0, -1, 0}));
  EXPECT_EQ(info->m_Index, (std::vector<int>{1}));
  EXPECT_EQ(info->ToJson(), R"({"m_Pack":1,"m_ID":5,"m_Width":3,"m_Height":2,"m_Board":[2,2,2,0,-1,0],"m_Index":[1]})");

  // Colour 4 is on this board but m_Index is empty. LoadFromJson still accepts it, whereas
  // GetLevelInfo would refuse such a level.
  LevelInfo other{7, 79, 2, 1, {-1, 4}, {}};
  EXPECT_EQ(LevelInfo::LoadFromJson(other.ToJson()), other);
}

// Gives each test its own resource root with a level folder in it. The root is process-wide state,
// so the old one is saved in SetUp and put back in TearDown before the folder is deleted.
class LevelFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    m_Root = fs::temp_directory_path() / ("pim_level_test_" + std::to_string(::getpid()));
    fs::create_directories(m_Root / "level");
    m_OldRoot = Resources::Root();
    Resources::SetRoot(m_Root.string());
  }
  void TearDown() override {
    Resources::SetRoot(m_OldRoot);
    fs::remove_all(m_Root);
  }
  // The name is relative to the level folder and gets ".json" added. The stream is a temporary
  // that closes at the end of the statement, so the text is on file before the caller looks it up.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(m_Root / "level" / (name + ".json"), std::ios::binary) << text;
  }

  fs::path m_Root;
  std::string m_OldRoot;
};

TEST_F(LevelFilesTest, PackagedLevelIsFoundByGroupPackAndLevel) {
  Write("1-3-79", R"({"m_ID":79,"m_Width":2,"m_Height":1,"m_Board":[1,1],"m_Index":[0]})");
  auto info = LevelInfo::GetLevelInfo(1, 3, 79);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->m_ID, 79);
  EXPECT_EQ(LevelInfo::ResourceName(0, 0, 0), "level/0-0-0");

  CaptureLogSink log;
  EXPECT_FALSE(LevelInfo::GetLevelInfo(0, 0, 0));
  EXPECT_TRUE(log.ContainsError("Level resource missing: level/0-0-0"));
}

TEST_F(LevelFilesTest, AnEditedLevelIsPlayedBeforeThePackagedOne) {
  // The packaged file says 5 and the edited one 55 for the same address, so m_ID tells which file
  // was read.
  Write("0-2-5", R"({"m_ID":5,"m_Width":2,"m_Height":1,"m_Board":[1,1],"m_Index":[0]})");
  Write("0-2-6", R"({"m_ID":6,"m_Width":2,"m_Height":1,"m_Board":[1,1],"m_Index":[0]})");
  fs::create_directories(m_Root / "edited");
  std::ofstream(m_Root / "edited" / "0-2-5.json") << R"({"m_ID":55,"m_Width":2,"m_Height":1,"m_Board":[2,2],"m_Index":[1]})";
  LevelInfo::SetEditedFolder((m_Root / "edited").string());
  EXPECT_EQ(LevelInfo::GetLevelInfo(0, 2, 5)->m_ID, 55);
  EXPECT_EQ(LevelInfo::GetLevelInfo(0, 2, 6)->m_ID, 6);  // not edited: the packaged one
  // The edited folder is static and would outlive this test, so it is reset before TearDown
  // deletes the directory. The lookup below then finds the packaged level again.
  LevelInfo::SetEditedFolder("");
  EXPECT_EQ(LevelInfo::GetLevelInfo(0, 2, 5)->m_ID, 5);
}

TEST_F(LevelFilesTest, DamagedLevelsYieldNoneWithTheReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text breaks one rule and is paired with the start of the message it must cause. m_Index
  // lists a colour as its number less one: colour 3 needs the entry 2, so [0,1] covers colours 1
  // and 2 but not 3.
  const Case cases[] = {
      {R"({"m_Width":3,)", "not valid JSON"},
      {"[1,2,3]", "not a JSON object"},
      {R"({"m_Width":"3"})", "m_Width is not an integer"},
      {R"({"m_Height":2.5})", "m_Height is not an integer"},
      {R"({"m_Pack":12345678901234})", "m_Pack is not an integer"},
      {R"({"m_Board":5})", "m_Board is not a list"},
      {R"({"m_Width":1,"m_Height":1,"m_Board":[true]})", "m_Board holds a value that is not an integer"},
      {R"({"m_Index":[0.5]})", "m_Index holds a value that is not an integer"},
      {R"({"m_Width":0,"m_Height":1,"m_Board":[]})", "width 0 is out of range"},
      {R"({"m_Width":-2,"m_Height":1,"m_Board":[]})", "width -2 is out of range"},
      {R"({"m_Width":1,"m_Height":65,"m_Board":[]})", "height 65 is out of range"},
      {R"({"m_Width":3,"m_Height":2,"m_Board":[1,1,1,1,1]})", "board has 5 cells, needs 6"},
      // Values that reach the storage order and the artwork index must stay small.
      {R"({"m_Width":2,"m_Height":1,"m_Board":[2147483647,1],"m_Index":[0]})",
       "colour number 2147483647 at row 0, column 0 is outside 1..64"},
      {R"({"m_Width":2,"m_Height":1,"m_Board":[1,65],"m_Index":[0]})", "colour number 65 at row 0, column 1"},
      {R"({"m_Width":1,"m_Height":2,"m_Board":[1,-2147483648],"m_Index":[0]})",
       "cell value -2147483648 at row 1, column 0 is below -1"},
      {R"({"m_Width":1,"m_Height":1,"m_Board":[1],"m_Index":[0,2147483646]})",
       "m_Index entry 2147483646 is outside 0..63"},
      {R"({"m_Width":1,"m_Height":1,"m_Board":[1],"m_Index":[-1]})", "m_Index entry -1 is outside 0..63"},
      {R"({"m_Width":2,"m_Height":1,"m_Board":[-1,0],"m_Index":[]})", "board has no piece"},
      {R"({"m_Width":3,"m_Height":1,"m_Board":[1,0,3],"m_Index":[0,1]})", "colour 3 is missing from m_Index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case overwrites the same file, so a lookup must read the file afresh for its own error
    // to appear.
    Write("0-1-2", c.text);
    // A new sink for each case keeps an earlier case's message from satisfying this one.
    CaptureLogSink log;
    EXPECT_FALSE(LevelInfo::GetLevelInfo(0, 1, 2));
    EXPECT_TRUE(log.ContainsError(std::string("Level level/0-1-2: ") + c.error));
  }
}

// Width 2 and height 1 mean that two cells are read, both of the highest colour, 64, which is
// listed as 63. The -7 and 99999 lie beyond them, and 5 lists colour 6, which the board does not
// use.
TEST_F(LevelFilesTest, LimitsHoldOnlyForTheCellsThatAreRead) {
  // Entries past width × height are ignored, whatever they hold; a colour listed but absent is harmless.
  Write("0-1-3", R"({"m_Width":2,"m_Height":1,"m_Board":[64,64,-7,99999],"m_Index":[63,5]})");
  EXPECT_TRUE(LevelInfo::GetLevelInfo(0, 1, 3));
}

// Opening a FIFO for reading normally blocks until a writer opens it, so a plain open would hang
// here. Both the lookup by number and the load by path have to refuse it.
TEST_F(LevelFilesTest, AFifoInTheLevelFolderIsRefusedWithoutWaitingForAWriter) {
  const fs::path fifo = m_Root / "level" / "0-0-3.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  CaptureLogSink log;
  EXPECT_FALSE(LevelInfo::GetLevelInfo(0, 0, 3));
  EXPECT_TRUE(log.ContainsError("Level resource unreadable: level/0-0-3"));
  EXPECT_FALSE(LevelInfo::Load(fifo.string()));
  EXPECT_TRUE(log.ContainsError("not a regular file"));
}

TEST_F(LevelFilesTest, OversizedFileIsRefusedBeforeParsing) {
  // Trailing spaces are valid JSON, so the size alone can cause this refusal: 2 bytes of object
  // and 262144 spaces make the 262146 in the message.
  Write("0-0-1", "{}" + std::string(LevelInfo::kMaxFileBytes, ' '));
  CaptureLogSink log;
  EXPECT_FALSE(LevelInfo::GetLevelInfo(0, 0, 1));
  EXPECT_TRUE(log.ContainsError("Level level/0-0-1: file of 262146 bytes is too large"));
}

TEST_F(LevelFilesTest, EditorFilesSaveAndLoad) {
  LevelInfo info{2, 9, 3, 1, {-1, 5, 5}, {4}};
  std::string path = (m_Root / "edited.json").string();
  // The "../" leads out of the level folder to the very path that Save writes next, so the save
  // has to replace an existing file.
  Write("../edited", "old content that is replaced");
  ASSERT_TRUE(info.Save(path));
  EXPECT_EQ(LevelInfo::Load(path), info);
  // No temporary file may stay beside the saved level.
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  CaptureLogSink log;
  // The parent folder does not exist, so the file cannot be created and the save has to report
  // failure.
  EXPECT_FALSE(info.SaveToJson((m_Root / "no-such-folder" / "x.json").string()));
  EXPECT_TRUE(log.ContainsError("Cannot write level file"));
  EXPECT_FALSE(LevelInfo::Load((m_Root / "absent.json").string()));
  EXPECT_TRUE(log.ContainsError("Level file missing"));
}

}  // namespace
}  // namespace pim
