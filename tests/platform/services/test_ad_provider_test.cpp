// The test ad provider on a headless engine: load delays and failures, and its panels pressed through the
// real pointer path.
#include "platform/services/test_ad_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/test_ad_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/screen_taps.h"

namespace pim::test {
namespace {

// Hears the focus changes a full-screen ad causes.
struct FocusRecorder : Component {
  // Borrowed from the fixture and used without a null check, so it must be set before the first
  // focus change.
  std::vector<bool>* changes = nullptr;
  void OnApplicationFocus(bool focused) override { changes->push_back(focused); }
};

// Steps the engine in frames of 0.1 simulated seconds, so Wait(0.8) is eight frames. A test calls
// Make first, as provider is null until then.
class TestAdProviderTest : public EngineTest {
 protected:
  TestAdProviderTest() : EngineTest(0.1) {
    scene().CreateObject("EventSystem")->AddComponent<EventSystem>();
    scene().CreateObject("Focus")->AddComponent<FocusRecorder>()->changes = &focus;
    Frames(1);
  }
  // Members die in reverse order, so events and focus would go before the provider. Resetting it
  // here destroys it while both, and the engine in the base class, still exist.
  ~TestAdProviderTest() override { provider.reset(); }

  // A second call replaces the provider, so anything fetched from the old one, such as the shared
  // rewarded video, must be fetched again.
  void Make(TestAdProvider::Options options = {}) {
    provider = std::make_unique<TestAdProvider>(options);
    provider->Initialize("app");
  }

  void Tap(Button* button) {
    // A failed ASSERT leaves only Tap, not the test that called it; the tap is skipped and the
    // test goes on.
    ASSERT_TRUE(button->gameObject().activeInHierarchy());
    TapScreen(backend, engine, ScreenCentreOf(button->gameObject()));
  }

  // Seconds of the simulated clock.
  void Wait(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5)); }

  std::unique_ptr<TestAdProvider> provider;
  std::vector<std::string> events;
  std::vector<bool> focus;
};

TEST_F(TestAdProviderTest, LoadsTakeTheirDelayAndFailWhenTheyShould) {
  Make({.loadDelay = 1.0, .failureRate = 0});
  auto ad = provider->CreateInterstitial("unit");
  ad->on.loaded = [&] { events.push_back("loaded"); };
  ad->LoadAd({});
  // Eight frames fall short of the 1.0 s delay; the four after them bring the total to 1.2 s, past
  // it.
  Wait(0.8);
  EXPECT_FALSE(ad->IsLoaded());
  Wait(0.4);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});

  // A failure rate of 1 makes the load fail for certain, so the test doesn't hang on a random
  // draw.
  Make({.loadDelay = 0.5, .failureRate = 1});
  RewardedVideo& video = provider->SharedRewardedVideo();
  std::string message;
  video.on.failedToLoad = [&](const std::string& m) { message = m; };
  video.LoadAd({}, "unit");
  Wait(1);
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_FALSE(message.empty());
}

TEST_F(TestAdProviderTest, InterstitialClosesOnlyAfterTwoSecondsAndIsUsedUp) {
  Make({.loadDelay = 0.1});
  auto ad = provider->CreateInterstitial("unit");
  ad->on.opening = [&] { events.push_back("opening"); };
  // Destroying the ad inside its own handler is what the ad front does; it must be safe.
  ad->on.closed = [&] {
    events.push_back("closed");
    ad.reset();
  };
  ad->LoadAd({});
  Wait(0.3);
  ad->Show();
  Frames(1);
  EXPECT_TRUE(provider->InterstitialShowing());
  Button* close = provider->overlay()->interstitialClose;
  // The button exists from the start but is inactive, and Tap would refuse it until the wait below
  // is over.
  EXPECT_FALSE(close->gameObject().activeInHierarchy());
  // With the frame already run this makes 2.2 s on screen, just past the two seconds.
  Wait(2.1);
  Tap(close);
  EXPECT_FALSE(provider->InterstitialShowing());
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
  // The closed handler reset the ad during the tap, so the pointer is already null here.
  EXPECT_EQ(ad, nullptr);
  // A frame is run before the focus list is read. It then holds one loss for the opening and one
  // return for the close.
  Frames(1);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

TEST_F(TestAdProviderTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  Make({.loadDelay = 0.1, .rewardedLength = 3});
  RewardedVideo& video = provider->SharedRewardedVideo();
  int rewarded = 0, closed = 0;
  video.on.rewarded = [&] { ++rewarded; };
  video.on.closed = [&] { ++closed; };
  Button* close = provider->overlay()->rewardedClose;

  // What the video says follows what closing it would do.
  auto said = [&](const char* line) {
    // Neither the child nor its Label is checked for null, so the name must match an object right
    // under the rewarded panel.
    return provider->overlay()->rewarded->transform().Find(line)->gameObject().GetComponent<Label>()->text();
  };
  video.LoadAd({}, "unit");
  Wait(0.3);
  video.Show();
  Wait(1);
  // One second of the three has played, which leaves two.
  EXPECT_EQ(said("Countdown"), "Reward in 2 s");
  EXPECT_EQ(said("Hint"), "Closing the video now gives no reward");
  Tap(close);  // early
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(closed, 1);
  // Closing early uses the video up as well, so it has to be loaded again before the second
  // showing.
  EXPECT_FALSE(video.IsLoaded());

  video.LoadAd({}, "unit");
  Wait(0.3);
  video.Show();
  // Four seconds run past the length of three, so the video reaches its end with the panel still
  // open.
  Wait(4);
  EXPECT_EQ(rewarded, 1) << "paid before the video is closed";
  EXPECT_EQ(said("Countdown"), "Reward earned");
  EXPECT_EQ(said("Hint"), "Close the video to go back to the game");
  Tap(close);
  // Still 1: the close after a full showing must not pay a second time.
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(closed, 2);
}

TEST_F(TestAdProviderTest, BannerIsARealStripAtTheBottomOnceLoaded) {
  Make({.loadDelay = 0.2, .returnAfter = 0.5});
  auto banner = provider->CreateBanner("unit", AdPosition::Bottom);
  // Shows the strip when the load ends; the Show made before LoadAd leaves nothing visible.
  banner->on.loaded = [&] { banner->Show(); };
  banner->on.leavingApplication = [&] { events.push_back("leaving"); };
  banner->on.closed = [&] { events.push_back("back"); };
  banner->Show();  // nothing to show yet
  EXPECT_FALSE(provider->BannerVisible());
  banner->LoadAd({});
  Wait(0.5);
  ASSERT_TRUE(provider->BannerVisible());

  Vec2 c[4];
  // The corners run from bottom left to top left to top right, so c[1].y - c[0].y is the height
  // and c[2].x - c[0].x the width.
  provider->overlay()->banner->GetComponent<RectTransform>()->GetWorldCorners(c);
  EXPECT_NEAR(c[0].y, 0, 0.5f);
  EXPECT_NEAR(c[1].y - c[0].y, banner->HeightInPixels(), 1.0f);
  EXPECT_NEAR(c[2].x - c[0].x, 1080, 0.5f);
  EXPECT_EQ(banner->HeightInPixels(), TestAdProvider::BannerHeightFor(1080, 1920));

  // Turned sideways the phone keeps its banner; a window made smaller gets a smaller one. The strip is
  // what the ad front reports, so the game keeps room for exactly what shows.
  const int portrait = banner->HeightInPixels();
  // 720x1280 has the same shape as 1080x1920, so that step changes only the size, while the first
  // changes only the orientation.
  for (const auto& [w, h, pixels] : {std::tuple{1920, 1080, portrait}, std::tuple{720, 1280, 88}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    backend.SetScreenSize(w, h);
    Frames(2);
    EXPECT_EQ(banner->HeightInPixels(), pixels);
    provider->overlay()->banner->GetComponent<RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y - c[0].y, pixels, 1.0f);
    EXPECT_NEAR(c[2].x - c[0].x, w, 0.5f);
  }
  backend.SetScreenSize(1080, 1920);
  Frames(2);

  Tap(provider->overlay()->bannerButton);
  EXPECT_EQ(events, std::vector<std::string>{"leaving"});
  // Six frames pass the returnAfter of 0.5 s, after which the banner reports the player's return
  // as closed.
  Wait(0.6);
  EXPECT_EQ(events, (std::vector<std::string>{"leaving", "back"}));

  // Destroying the banner is enough to take the strip down; no separate hide call is made.
  banner.reset();
  EXPECT_FALSE(provider->BannerVisible());
  EXPECT_FALSE(provider->overlay()->banner->activeSelf());
}

}  // namespace
}  // namespace pim::test
