// The profile over the player's store when the disk fills mid-run: every win of the run counts, on screen
// and at the next launch once there is room.
#include "platform/io/player_store.h"
#include "progress_fixture.h"
#include "support/sync_counting_vfs.h"

namespace pim {
namespace {

using test::ProgressTest;

TEST_F(ProgressTest, ADiskThatFillsAfterTheSecondOfSixWinsLosesNoneOfThem) {
  test::SyncCountingVfs disk;
  test::TempDir folder;
  {
    PlayerStore player = PlayerStore::Open(folder.Path(), false);
    Settings::SetStore(&player.store());
    profile->SetStar(3);
    const int stars = Count(events::kStarChanged);
    for (int level = 0; level < 6; ++level) {
      if (level == 2) disk.SetFull(true);
      profile->OnLevelComplete(0, 0, level);
    }
    EXPECT_EQ(profile->GetStar(), 9);
    EXPECT_EQ(profile->GetCompletedLevels(0, 0), 6);
    EXPECT_EQ(*counters[stars], 6) << "the star counter hears every win";
    disk.SetFull(false);
    player.Poll(0);
    player.Poll(60);
    EXPECT_FALSE(player.store().SavingRefused());
    Settings::SetStore(nullptr);
  }
  PlayerStore next = PlayerStore::Open(folder.Path(), false);
  Settings::SetStore(&next.store());
  EXPECT_EQ(profile->GetStar(), 9);
  EXPECT_EQ(profile->GetCompletedLevels(0, 0), 6);
  Settings::SetStore(nullptr);
}

}  // namespace
}  // namespace pim
