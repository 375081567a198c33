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
  // The play scene over the packaged levels; the bot chooses each level itself, and nothing records play.
  void BuildOverPackagedLevels() {
    Resources::SetRoot("");
    Build(false, false);
    game->listeners().Unsubscribe(&events);
  }

  // Carries every piece to its solution place and waits until the profile has recorded the win. False,
  // with the reason, when any step fails.
  ::testing::AssertionResult PlayToTheWin(const Address& a) {
    game->ReleaseLevel();
    game->PrepareToPlay();
    if (!game->LoadLevel(a.group, a.pack, a.level)) return ::testing::AssertionFailure() << "did not load";
    std::vector<Block*> pieces = game->blocks();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      Drag(*pieces[i], SolutionCorner(*pieces[i]));
      if (!state().IsInPlace(static_cast<int>(i))) return ::testing::AssertionFailure() << "a piece missed its place";
    }
    if (!state().IsFull()) return ::testing::AssertionFailure() << "the board is not full";
    PlayerProfile* profile = PlayerProfile::Instance();
    const int target = std::max(profile->GetCompletedLevels(a.group, a.pack), a.level + 1);
    if (!engine.RunUntil([&] { return profile->GetCompletedLevels(a.group, a.pack) == target; }, 600))
      return ::testing::AssertionFailure() << "the win was not recorded";
    return ::testing::AssertionSuccess();
  }
};

}  // namespace pim::test
