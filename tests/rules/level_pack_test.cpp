// The compact level pack: every shipped level comes back as it is, a level it cannot hold exactly is
// refused when packing, damaged bytes are refused when reading, and the game plays from a pack when the
// level files are not there.
#include "rules/level_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "rules/level_file.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

// Packs levels into one byte string and reads them back, first directly and then through the
// game's own lookup. Level builds a valid entry whose cells are all colour 1 except for a final
// obstacle, with the pack and level numbers repeated inside the record as the pack requires.
// Packed turns such entries into bytes for Parse or for a levels.bin file under a temporary root.
// Tests that move the static Resources root put the old one back at their end.
LevelPack::Entry Level(int group, int pack, int level, int width = 2, int height = 1) {
  LevelInfo info{pack, level, width, height, std::vector<int>(static_cast<std::size_t>(width * height), 1), {0}};
  info.m_Board.back() = -1;
  return {{group, pack, level}, info};
}

// A failed write is reported here with its reason, and the caller goes on with an empty string
// instead of dereferencing an empty optional.
std::string Packed(std::vector<LevelPack::Entry> levels) {
  std::string why;
  std::optional<std::string> bytes = LevelPack::Write(std::move(levels), why);
  EXPECT_TRUE(bytes) << why;
  return bytes.value_or("");
}

TEST(LevelPackTest, EveryShippedLevelComesBackAsItsFileHasIt) {
  std::vector<LevelPack::Entry> levels;
  // Directory order is unspecified, so Write gets the levels in whatever order the file system
  // lists them.
  for (const fs::directory_entry& file : fs::directory_iterator(Resources::Root() + "/level")) {
    std::string text;
    ASSERT_TRUE(ReadText(file.path().string(), text));
    // The address comes from the file name, such as 0-1-2. Each file in the folder needs a name of
    // this form, because the parsed result is dereferenced.
    LevelPack::Entry e{*LevelAddress::Parse(file.path().stem().string()), {}};
    std::vector<std::string> faults;
    ASSERT_TRUE(ParseLevel(text, e.level, faults)) << file.path();
    levels.push_back(std::move(e));
  }
  // Without this bound an empty or nearly empty folder would let the comparison below pass without
  // proving much.
  ASSERT_GT(levels.size(), 80u);
  std::string why;
  std::optional<LevelPack> pack = LevelPack::Parse(Packed(levels), why);
  ASSERT_TRUE(pack) << why;
  EXPECT_EQ(pack->Count(), levels.size());
  for (const LevelPack::Entry& e : levels) EXPECT_EQ(pack->Find(e.at), e.level) << e.at.ToString();
  EXPECT_FALSE(pack->Find({0, 0, 80}));
  EXPECT_FALSE(pack->Find({9, 0, 0}));
}

// Each entry departs from a valid level in one way: a number that differs from its address, three
// cells on a 2 × 1 board, a width of 300 or a cell value of 200. The numbers within a pack must
// also start at 0 and run without gaps or repeats.
TEST(LevelPackTest, WritingRefusesWhatThePackCannotHoldExactly) {
  LevelPack::Entry otherId = Level(0, 1, 0);
  otherId.level.m_ID = 7;
  LevelPack::Entry longBoard = Level(0, 1, 0);
  longBoard.level.m_Board.push_back(1);
  LevelPack::Entry wide = Level(0, 1, 0, 300, 1);
  LevelPack::Entry bigCell = Level(0, 1, 0);
  bigCell.level.m_Board[0] = 200;
  struct Case {
    std::vector<LevelPack::Entry> levels;
    const char* why;
  };
  const Case cases[] = {
      {{otherId}, "level 0-1-0: m_Pack 1 and m_ID 7 are not its pack and number"},
      {{longBoard}, "level 0-1-0: the pack cannot hold it"},
      {{wide}, "level 0-1-0: the pack cannot hold it"},
      {{bigCell}, "level 0-1-0: the pack cannot hold it"},
      {{Level(0, 1, 0), Level(0, 1, 2)}, "level 0-1-2 follows a gap (level 1 is missing)"},
      {{Level(1, 0, 1)}, "level 1-0-1 follows a gap (level 0 is missing)"},
      {{Level(0, 1, 0), Level(0, 1, 0)}, "level 0-1-0 is there twice"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(LevelPack::Write(c.levels, why));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may go on after the expected text.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
  }
}

TEST(LevelPackTest, DamagedBytesAreRefusedWithTheReason) {
  const std::string bytes = Packed({Level(0, 0, 0), Level(0, 0, 1, 3, 2), Level(1, 4, 0)});
  std::string why;
  ASSERT_TRUE(LevelPack::Parse(bytes, why)) << why;
  // Cut anywhere, it is refused, never read past its end.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(LevelPack::Parse(bytes.substr(0, n), why)) << n;
    EXPECT_FALSE(why.empty());
  }
  EXPECT_FALSE(LevelPack::Parse(bytes + "x", why));
  EXPECT_EQ(why, "1 bytes follow the last level");
  EXPECT_FALSE(LevelPack::Parse("{\"m_Pack\":0}", why));
  EXPECT_EQ(why, "not a level pack");
  // A run that names a pack again would give its levels twice.
  std::string twice = bytes;
  // The header is 17 bytes long, so the first run starts at byte 19 and the second three bytes
  // later, at 22. Copying the first two bytes of one over the other turns pack 1-4 into 0-0, and
  // its level 0 then repeats 0-0-0.
  const std::size_t runs = std::string_view("pimlaro-levels 1\n").size() + 2;
  twice[runs + 3] = twice[runs];
  twice[runs + 4] = twice[runs + 1];
  EXPECT_FALSE(LevelPack::Parse(twice, why));
  EXPECT_EQ(why, "level 0-0-0 is there twice");
}

TEST(LevelPackTest, TheGamePlaysFromThePackWhenTheLevelFilesAreNotThere) {
  test::TempDir root;
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(root.Path());
  // There is no level folder under this root yet, so the lookup can find the level in levels.bin
  // alone.
  std::ofstream(root.File("levels.bin"), std::ios::binary) << Packed({Level(0, 2, 0), Level(0, 2, 1, 3, 1)});
  const std::optional<LevelInfo> packed = LevelInfo::GetLevelInfo(0, 2, 1);
  ASSERT_TRUE(packed);
  EXPECT_EQ(*packed, Level(0, 2, 1, 3, 1).level);
  // A level file, where there is one, comes first.
  fs::create_directories(root.File("level"));
  // This board holds a 4 where the packed level holds 1 and -1, so the board shows which source
  // was used.
  std::ofstream(root.File("level/0-2-0.json")) << R"({"m_Pack":2,"m_ID":0,"m_Width":1,"m_Height":1,"m_Board":[4],"m_Index":[3]})";
  EXPECT_EQ(LevelInfo::GetLevelInfo(0, 2, 0)->m_Board, std::vector<int>{4});
  {
    CaptureLogSink log;
    // The pack holds levels 0 and 1, so 2 is in neither source and is reported just like a missing
    // level file.
    EXPECT_FALSE(LevelInfo::GetLevelInfo(0, 2, 2));
    EXPECT_TRUE(log.ContainsError("Level resource missing: level/0-2-2"));
  }
  Resources::SetRoot(oldRoot);
}

TEST(LevelPackTest, ADamagedPackIsSaidOnceAndPlaysNothing) {
  test::TempDir root;
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(root.Path());
  // Twenty bytes keep the 17-byte header whole and cut the data just after it, so the file still
  // looks like a level pack but is incomplete.
  std::ofstream(root.File("levels.bin"), std::ios::binary) << Packed({Level(0, 3, 0)}).substr(0, 20);
  CaptureLogSink log;
  EXPECT_FALSE(LevelInfo::GetLevelInfo(0, 3, 0));
  // The second lookup must fail as well without logging the damage again.
  EXPECT_FALSE(LevelInfo::GetLevelInfo(0, 3, 0));
  EXPECT_EQ(log.Count("Level pack damaged: levels.bin"), 1);
  EXPECT_TRUE(log.ContainsError("Level resource missing: level/0-3-0"));
  Resources::SetRoot(oldRoot);
}

}  // namespace
}  // namespace pim
