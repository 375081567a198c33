// Pack selection and the unlock popups: tile looks after progress, the page it opens on, buying packs.
#include "infra/event_manager.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "rewards/ui_store.h"
#include "screens/ui_pack_info.h"
#include "screens/ui_package_select.h"
#include "screens/ui_unlock.h"
#include "support/game_fixture.h"

namespace pim {
namespace {

using Look = UIPackInfo::Look;

// Fixture for the pack screen. Coins and progress are set by writing the store's keys directly, so
// a test can put the player in a given state without playing levels.
class PackSelectTest : public test::GameTest {
 protected:
  // Returning() has to come before Launch(): a first launch goes straight into the first level
  // with the tutorial, where there is no OnPlay button to tap. Store keys that decide the opening
  // page must be written before that tap.
  void ToPacks() {
    Returning();
    Launch();
    ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
    WaitForChange();
  }
  UIPackageSelect& packs() { return *ui->m_PackageSelect; }
  // Group 0 reads the classic tiles and every other group the premium ones; pack counts from 0
  // within its list.
  Look LookOf(int group, int pack) {
    return (group == 0 ? packs().m_FreePacks : packs().m_PremiuimPacks)[static_cast<std::size_t>(pack)]->look();
  }
  // The tabs glide the pager to a page.
  void ToPage(int page) {
    // There are two pages, so page 1 is reached by the next tab and page 0 by the back tab. A page
    // is 1080 units wide and the content moves left, so page 1 rests at x = -1080. The frames in
    // between let the glide finish before the position is read.
    ASSERT_TRUE(Tap(page == 1 ? "UIPackageSelect.OnNextScreen" : "UIPackageSelect.OnBackScreen"));
    Frames(120);
    ASSERT_FLOAT_EQ(packs().m_Content->anchoredPosition.x, -1080.0f * static_cast<float>(page));
  }
  int Coins() { return PlayerProfile::Instance()->GetCoin(); }
  void SetCoins(int coins) { m_Store->SetInt("coin", coins); }
};

TEST_F(PackSelectTest, TilesShowProgressUnlocksAndPrices) {
  ToPacks();
  EXPECT_EQ(LookOf(0, 0), Look::InProgress);
  EXPECT_EQ(packs().m_FreePacks[0]->m_TextProgression->text(), "0/80");
  EXPECT_EQ(packs().m_FreePacks[0]->m_TextDescription->text(), "3 to 5 pieces");
  EXPECT_EQ(packs().m_FreePacks[1]->m_TextDescription->text(), "5 pieces");
  EXPECT_EQ(packs().m_PremiuimPacks[3]->m_TextDescription->text(), "6 to 7 pieces");
  // Pack 0 is left out because it is open from the start; packs 1 to 13 are the other classic
  // ones.
  for (int p = 1; p < 14; ++p) EXPECT_EQ(LookOf(0, p), Look::Locked) << p;
  EXPECT_EQ(packs().m_FreePacks[9]->m_TextPrice->text(), "100");
  for (int p = 0; p < 4; ++p) EXPECT_EQ(LookOf(1, p), Look::Locked);
  EXPECT_EQ(packs().m_PremiuimPacks[2]->m_TextPrice->text(), "300");
  EXPECT_FLOAT_EQ(packs().m_Content->anchoredPosition.x, 0);

  // Finishing Classic A opens Classic B the next time the tiles are shown.
  m_Store->SetInt(PlayerProfile::ProgressKey(0, 0), 80);
  // Classic B gets its 12 levels while still locked, so once it opens the tile must show 12/80
  // rather than start from 0/80.
  m_Store->SetInt(PlayerProfile::ProgressKey(0, 1), 12);
  Back();
  WaitForChange();
  ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
  WaitForChange();
  EXPECT_EQ(LookOf(0, 0), Look::Completed);
  EXPECT_EQ(LookOf(0, 1), Look::InProgress);
  EXPECT_EQ(packs().m_FreePacks[1]->m_TextProgression->text(), "12/80");
  // The opening is stored as well as drawn. It goes one pack at a time: B has 12 of its 80 levels,
  // so C stays locked below.
  EXPECT_EQ(m_Store->GetInt(PlayerProfile::ClassicUnlockKey(1), 0), 1);
  EXPECT_EQ(LookOf(0, 2), Look::Locked);
}

TEST_F(PackSelectTest, TheFirstShowingOpensOnThePagesOfTheLastPackPlayed) {
  m_Store->SetInt("LastPackageGroup", 1);
  m_Store->SetInt("LastPackageID", 2);
  ToPacks();
  EXPECT_FLOAT_EQ(packs().m_Content->anchoredPosition.x, -1080);
  EXPECT_FLOAT_EQ(packs().m_SubContent[0]->anchoredPosition.y, 0) << "the classic list is not moved";

  Launch();  // a new launch, Classic D played last
  // These keys are written after the launch but before the screen is first shown, so the focus has
  // to be read at the showing. Pack 3 has three tiles above it, hence a scroll of three pitches.
  m_Store->SetInt("LastPackageGroup", 0);
  m_Store->SetInt("LastPackageID", 3);
  ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
  WaitForChange();
  EXPECT_FLOAT_EQ(packs().m_Content->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(packs().m_SubContent[0]->anchoredPosition.y, 3 * UIPackageSelect::kTilePitch);

  // Each pair is just outside what exists: classic packs end at 13, premium ones at 3, and there
  // is no group 7. The list is still scrolled to Classic D on the first pass, so a y of 0 shows
  // that a bad pack resets it instead of leaving it alone.
  for (auto [group, pack] : {std::pair{0, 14}, std::pair{1, 4}, std::pair{7, 0}}) {
    m_Store->SetInt("LastPackageGroup", group);
    m_Store->SetInt("LastPackageID", pack);
    packs().FocusOnCurrentPackage();
    EXPECT_FLOAT_EQ(packs().m_Content->anchoredPosition.x, 0) << "a stored pack the game does not have";
    EXPECT_FLOAT_EQ(packs().m_SubContent[0]->anchoredPosition.y, 0);
  }
}

// A drag that starts on a tile of the vertical list: sideways it turns the page, upwards it scrolls the list.
TEST_F(PackSelectTest, SwipesOnTheClassicListTurnPagesOrScrollTheList) {
  ToPacks();
  // The point is taken once, before any scrolling. The second drag starts from the same place on
  // screen, whichever tile the first one has moved under it.
  const Vec2 on = CentreOf(*Find("UIPackageSelect.pack.0-1"));
  auto drag = [&](Vec2 by) {
    backend.PressAt(on);
    Frames(1);
    // The move is spread over eight frames, 37.5 pixels each for a 300 pixel drag, so the pager
    // and the list see a motion and not a jump.
    for (int i = 1; i <= 8; ++i) {
      backend.MoveTo(on + by * (static_cast<float>(i) / 8));
      Frames(1);
    }
    backend.ReleaseAt(on + by);
    Frames(150);
  };
  drag({0, 300});
  EXPECT_FLOAT_EQ(packs().m_Content->anchoredPosition.x, 0);
  EXPECT_GT(packs().m_SubContent[0]->anchoredPosition.y, 100) << "the list scrolled";
  EXPECT_FALSE(ui->ChangePending()) << "a drag is not a tap on the tile";
  // The slight upward part checks that the larger direction decides: 300 sideways against 20 up
  // turns the page.
  drag({-300, 20});
  EXPECT_FLOAT_EQ(packs().m_Content->anchoredPosition.x, -1080);
}

TEST_F(PackSelectTest, BuyingAPremiumPackChargesOnceOrOpensTheShopWhenShort) {
  int unpacked = 0;
  ToPacks();
  // The subscription is declared after the counter its callback writes to, so it is destroyed
  // first.
  const Subscription unlocks = EventManager::Listen(events::kPremiumPackUnpacked, [&] { ++unpacked; });
  ToPage(1);
  // One coin under the price of 300, the closest balance that must still be refused.
  SetCoins(299);
  ASSERT_TRUE(Tap("UIPackageSelect.pack.1-2"));
  EXPECT_EQ(Topmost(), "UIUnlock");
  EXPECT_FALSE(BlockerUp()) << "an unlock popup opens without the mask";
  EXPECT_EQ(ui->screen(), ScreenState::PackageSelect);
  EXPECT_EQ(ui->m_Unlock->m_TextPrice->text(), "300");
  EXPECT_EQ(ui->m_Unlock->m_TextTitlte->text(), "Premium C");
  ASSERT_TRUE(Tap("UIUnlock.OnUnlock"));
  EXPECT_EQ(Topmost(), "UIStore") << "the shop opens over the popup";
  EXPECT_EQ(static_cast<UIStore*>(ui->m_Store)->m_NeedText->text(), "You need 1 more coin");
  EXPECT_EQ(Coins(), 299);
  EXPECT_FALSE(PlayerProfile::Instance()->IsPremiumPackUnlocked(2));
  EXPECT_TRUE(Open("UIUnlock"));
  ASSERT_TRUE(Tap("UIStore.OnClose"));
  WaitClosed("UIStore");

  SetCoins(350);
  // The button's place is read while the popup is still fully open, so that the second press can
  // land on the same point during the closing.
  const Vec2 at = CentreOf(*Find("UIUnlock.OnUnlock"));
  ASSERT_TRUE(Tap("UIUnlock.OnUnlock"));
  backend.PressAt(at);  // a second tap while the popup closes
  Frames(1);
  backend.ReleaseAt(at);
  Frames(1);
  WaitClosed("UIUnlock");
  // 350 less one price of 300 leaves 50, and the event count below confirms a single purchase.
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(m_Store->GetInt(PlayerProfile::PremiumUnlockKey(2), 0), 1);
  EXPECT_EQ(unpacked, 1);
  EXPECT_EQ(LookOf(1, 2), Look::InProgress);
  EXPECT_EQ(ui->screen(), ScreenState::PackageSelect);

  // The bought pack now opens with a tap.
  ASSERT_TRUE(Tap("UIPackageSelect.pack.1-2"));
  WaitForChange();
  EXPECT_EQ(ui->screen(), ScreenState::LevelSelect);
}

TEST_F(PackSelectTest, BuyingAClassicPackNamesThePackBeforeIt) {
  m_Store->SetInt("LastPackageID", 5);  // its tile at the top of the list
  ToPacks();
  SetCoins(100);
  ASSERT_TRUE(Tap("UIPackageSelect.pack.0-5"));
  ASSERT_EQ(Topmost(), "UIUnlockClassic");
  EXPECT_EQ(ui->m_UnlockClassic->m_TextPrice->text(), "Classic F") << "the pack whose completion opens it";
  EXPECT_EQ(ui->m_UnlockClassic->m_TextTitlte->text(), "Classic G");
  ASSERT_TRUE(Tap("UIUnlockClassic.OnUnlock"));
  WaitClosed("UIUnlockClassic");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(LookOf(0, 5), Look::InProgress);

  // A pack already open, or one the popup cannot sell, is never charged for.
  SetCoins(500);
  // Pack 5 was bought just above. The popup is opened by a direct call, and its button must then
  // close it with the 500 coins untouched.
  ui->ShowUnlockClassicPopup(5);
  Frames(1);
  ASSERT_TRUE(Tap("UIUnlockClassic.OnUnlock"));
  WaitClosed("UIUnlockClassic");
  EXPECT_EQ(Coins(), 500);
  // Pack 0 has no pack before it whose completion could open it, so the request is refused with an
  // error in the log and no popup.
  ui->ShowUnlockClassicPopup(0);
  EXPECT_FALSE(Open("UIUnlockClassic"));
  EXPECT_TRUE(log.ContainsError("no classic pack 0 to unlock"));
  EXPECT_EQ(Coins(), 500);
}

TEST_F(PackSelectTest, TheBackKeyClosesAnUnlockPopupBeforeLeavingTheScreen) {
  ToPacks();
  ASSERT_TRUE(Tap("UIPackageSelect.pack.0-1"));
  Back();
  // The popup must be gone before the second press, or that press could meet the closing popup
  // instead of the screen.
  WaitClosed("UIUnlockClassic");
  EXPECT_EQ(ui->screen(), ScreenState::PackageSelect);
  Back();
  WaitForChange();
  EXPECT_EQ(ui->screen(), ScreenState::MainMenu);
}

}  // namespace
}  // namespace pim
