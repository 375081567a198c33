// A bot over the packaged levels: finds them in the resources folder and wins them through the pointer.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "support/play_fixture.h"

namespace pim::test {

struct Address {
  int group, pack, level;
  auto operator<=>(const Address&) const = default;
};

// Every level file shipped, in play order, read from the folder rather than assumed.
inline std::vector<Address> PackagedLevels() {
  std::vector<Address> levels;
  for (const auto& e : std::filesystem::directory_iterator(Resources::Root() + "/level")) {
    Address a{};
    if (std::sscanf(e.path().filename().c_str(), "%d-%d-%d.json", &a.group, &a.pack, &a.level) == 3) levels.push_back(a);
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

class LevelBotTest : public PlayTest {
 protected:
  // The play scene over the packaged levels; the bot chooses each level itself.
  void BuildOverPackagedLevels() {
    Resources::SetRoot("");
    Build(false, false);
    game->SetPlayEvents(&m_Quiet);
  }

  // Carries every piece to its solution place and waits until the profile has recorded the win. False,
  // with the reason, when any step fails.
  ::testing::AssertionResult PlayToTheWin(const Address& a) {
    game->ReleaseLevel();
    game->PrepareToPlay();
    if (!game->LoadLevel(a.group, a.pack, a.level)) return ::testing::AssertionFailure() << "did not load";
    std::vector<Block*> pieces = game->m_BlockList;
    for (Block* b : pieces) {
      Drag(*b, SolutionCorner(*b));
      if (!main().IsBlockOnRightPosition(*b)) return ::testing::AssertionFailure() << "a piece missed its place";
    }
    if (!main().IsBoardFulfilled()) return ::testing::AssertionFailure() << "the board is not full";
    PlayerProfile* profile = PlayerProfile::Instance();
    const int target = std::max(profile->GetCompletedLevels(a.group, a.pack), a.level + 1);
    if (!engine.RunUntil([&] { return profile->GetCompletedLevels(a.group, a.pack) == target; }, 600))
      return ::testing::AssertionFailure() << "the win was not recorded";
    return ::testing::AssertionSuccess();
  }

 private:
  PlayEvents m_Quiet;  // the flow would load the next level itself
};

}  // namespace pim::test
