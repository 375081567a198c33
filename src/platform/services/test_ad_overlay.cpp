// Flat panels and plain text: the test ads must look like test ads, never like the game.
#include "platform/services/test_ad_overlay.h"

#include <string>

#include "platform/core/backend.h"
#include "platform/core/scene.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/services/test_ad_provider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace pim {
namespace {

// Builds the canvas of the test ads in code, a banner strip and two full-screen panels, and shows
// on it what a TestAdProvider decides. Build makes everything once, hidden, and connects the
// buttons to the provider; Update then drives the provider's clock each frame. The Set methods
// switch the parts on and off and fill in countdowns and progress. They remember the last values
// shown, so a text is set again only when it changes, and showing or hiding a panel forgets them.
constexpr Color kBannerColor{0.93f, 0.94f, 0.96f, 1};
constexpr Color kBannerText{0.16f, 0.18f, 0.24f, 1};
constexpr Color kPanelColor{0.07f, 0.08f, 0.11f, 1};
constexpr Color kAccent{0.98f, 0.78f, 0.18f, 1};
constexpr Color kText{0.95f, 0.95f, 0.97f, 1};
constexpr Color kDim{0.62f, 0.64f, 0.70f, 1};
constexpr Color kCloseColor{0.30f, 0.32f, 0.40f, 1};

RectTransform* Child(Scene& scene, const char* name, Transform& parent) {
  GameObject* o = scene.CreateObject(name, &parent);
  return o->AddComponent<RectTransform>();
}

// Decoration such as the badge, track and bar passes false, leaving presses to the larger surface
// it lies on.
UIImage* Fill(RectTransform* rt, Color color, bool catchesPointer) {
  auto* image = rt->gameObject().AddComponent<UIImage>();
  image->color = color;
  image->raycastTarget = catchesPointer;
  return image;
}

// Its words are the game's texts of the language in use ("ads." keys), like every other text.
Label* Text(Scene& scene, Transform& parent, const char* name, const LocalText& text, float size, Color color) {
  RectTransform* rt = Child(scene, name, parent);
  auto* label = rt->gameObject().AddComponent<Label>();
  label->SetText(text);
  label->fontSize = size;
  label->color = color;
  // Translations differ in length, so a long one gets smaller instead of leaving its rectangle.
  label->shrinkToFit = true;
  return label;
}

// A centred line at a height from the panel's middle.
Label* Line(Scene& scene, Transform& panel, const char* name, const LocalText& text, float size, Color color,
            float y) {
  Label* label = Text(scene, panel, name, text, size, color);
  auto* rt = label->gameObject().GetComponent<RectTransform>();
  rt->anchoredPosition = {0, y};
  // The height follows the font size: a title of size 150 is 210 tall, and centred at 140 it
  // reaches down to 35, just above the next line, whose top is at about 34.8.
  rt->sizeDelta = {960, size * 1.4f};
  return label;
}

Button* CloseButton(Scene& scene, Transform& panel, const char* name) {
  RectTransform* rt = Child(scene, name, panel);
  // Both anchors sit in the top right corner, so the offset moves the button 100 left and 150 down
  // from there, whatever the screen's size.
  rt->anchorMin = rt->anchorMax = {1, 1};
  rt->anchoredPosition = {-100, -150};
  rt->sizeDelta = {130, 130};
  Fill(rt, kCloseColor, true);
  auto* button = rt->gameObject().AddComponent<Button>();
  Label* x = Text(scene, rt->transform(), "X", {}, 70, kText);
  x->SetText("X");  // a mark, not a word
  x->gameObject().GetComponent<RectTransform>()->Stretch();
  return button;
}

// Full screen, catching every press so nothing reaches the game beneath.
RectTransform* Panel(Scene& scene, Transform& root, const char* name, const char* kind) {
  RectTransform* rt = Child(scene, name, root);
  rt->Stretch();
  Fill(rt, kPanelColor, true);
  Line(scene, rt->transform(), "Title", Tr("ads.title"), 150, kAccent, 140);
  Line(scene, rt->transform(), "Kind", Tr(kind), 64, kText, -10);
  // Only the panel is switched off. The root stays active, because its Update is what drives the
  // provider.
  rt->gameObject().SetActive(false);
  return rt;
}

}  // namespace

// The objects belong to the scene and outlive scene changes; the returned pointer is not for the
// caller to delete. The provider is held by address only, so it has to stay alive for as long as
// m_Provider points to it.
TestAdOverlay* TestAdOverlay::Build(Scene& scene, TestAdProvider& provider) {
  scene.BeginBuild();
  GameObject* root = scene.CreateObject("TestAds");
  scene.DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* overlay = root->AddComponent<TestAdOverlay>();
  overlay->m_Provider = &provider;

  RectTransform* banner = Child(scene, "TestBanner", root->transform());
  // Anchored along the whole bottom edge with the pivot at the bottom, so a width delta of 0 means
  // full width and a larger height grows upwards.
  banner->anchorMin = {0, 0};
  banner->anchorMax = {1, 0};
  banner->pivot = {0.5f, 0};
  Fill(banner, kBannerColor, true);
  overlay->bannerButton = banner->gameObject().AddComponent<Button>();
  // A scale of 1 keeps the strip from shrinking away from the screen's edges while it is pressed.
  overlay->bannerButton->pressedScale = 1;
  RectTransform* badge = Child(scene, "Badge", banner->transform());
  badge->anchorMin = badge->anchorMax = {0, 0.5f};
  // Room for the word "ad" in the languages that need a longer one.
  badge->anchoredPosition = {103, 0};
  badge->sizeDelta = {150, 52};
  Fill(badge, kAccent, false);
  Text(scene, badge->transform(), "Ad", Tr("ads.badge"), 36, kBannerText)->gameObject().GetComponent<RectTransform>()->Stretch();
  overlay->m_BannerLabel = Text(scene, banner->transform(), "Text", Tr("ads.banner"), 44, kBannerText);
  // The left inset of 196 clears the badge, which is 150 wide around 103 and so ends at 178.
  overlay->m_BannerLabel->gameObject().GetComponent<RectTransform>()->Stretch(196, 6, 24, 6);
  overlay->m_BannerRect = banner;
  overlay->banner = &banner->gameObject();
  banner->gameObject().SetActive(false);

  RectTransform* inter = Panel(scene, root->transform(), "TestInterstitial", "ads.interstitial");
  overlay->m_InterstitialHint = Line(scene, inter->transform(), "Hint", {}, 44, kDim, -160);
  overlay->interstitialClose = CloseButton(scene, inter->transform(), "Close");
  overlay->interstitial = &inter->gameObject();

  RectTransform* rewarded = Panel(scene, root->transform(), "TestRewarded", "ads.rewarded");
  overlay->m_RewardedCountdown = Line(scene, rewarded->transform(), "Countdown", {}, 56, kText, -160);
  overlay->m_RewardedHint = Line(scene, rewarded->transform(), "Hint", {}, 40, kDim, -370);
  RectTransform* track = Child(scene, "Track", rewarded->transform());
  track->anchoredPosition = {0, -280};
  track->sizeDelta = {800, 24};
  Fill(track, kCloseColor, false);
  RectTransform* bar = Child(scene, "Bar", track->transform());
  bar->Stretch();
  overlay->m_RewardedBar = Fill(bar, kAccent, false);
  // The bar covers its whole track; as a filled image it shows only the fraction in fillAmount.
  overlay->m_RewardedBar->type = UIImage::Type::Filled;
  overlay->m_RewardedBar->fillAmount = 0;
  overlay->rewardedClose = CloseButton(scene, rewarded->transform(), "Close");
  overlay->rewarded = &rewarded->gameObject();

  // The handlers look at m_Provider at the moment of the press, so clearing it is enough to keep
  // them from using the captured pointer.
  TestAdProvider* p = &provider;
  overlay->bannerButton->onClick.AddListener([overlay, p] {
    if (overlay->m_Provider) p->OnBannerClicked();
  });
  overlay->interstitialClose->onClick.AddListener([overlay, p] {
    if (overlay->m_Provider) p->OnCloseInterstitial();
  });
  overlay->rewardedClose->onClick.AddListener([overlay, p] {
    if (overlay->m_Provider) p->OnCloseRewarded();
  });
  scene.EndBuild();
  return overlay;
}

void TestAdOverlay::Update() {
  if (m_Provider) {
    m_Provider->Tick(Time::timeAsDouble());
    // Asked after Tick, so the frame requested is the one due after the changes just made.
    FrameDemand::At(m_Provider->NextDue());
  }
  // A new screen size: the strip takes the height the ad front now reports for it, in pixels whatever the
  // canvas's scale.
  if (m_BannerPixels > 0 && (Screen::width() != m_ScreenWidth || Screen::height() != m_ScreenHeight)) {
    // Keeps the strip shown or hidden as it was. SetBanner also records the new screen size, so
    // this runs once per change and not every frame.
    SetBanner(banner->activeSelf(), TestAdProvider::BannerHeightFor(Screen::width(), Screen::height()));
  }
}

// The height comes in pixels but sizeDelta is in canvas units, so it is divided by the canvas
// scale: 100 pixels at scale 2 become 50 units. A missing canvas or a scale of 0 counts as 1,
// which avoids a division by zero.
void TestAdOverlay::SetBanner(bool visible, int heightPixels) {
  m_BannerPixels = heightPixels;
  m_ScreenWidth = Screen::width();
  m_ScreenHeight = Screen::height();
  const Canvas* canvas = gameObject().GetComponent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1;
  m_BannerRect->sizeDelta = {0, static_cast<float>(heightPixels) / (scale > 0 ? scale : 1)};
  banner->SetActive(visible);
}

void TestAdOverlay::SetInterstitial(bool visible) {
  // No clamped countdown equals -1, so the first one after this always sets the hint and the close
  // button, even if the previous ad stopped at the same number.
  m_InterstitialShown = -1;
  interstitial->SetActive(visible);
}

// The close button exists for the player only at 0: with 5 seconds left it is hidden and the hint
// counts, at 0 it appears and the hint is emptied. Negative values count as 0.
void TestAdOverlay::SetInterstitialCountdown(int secondsLeft) {
  if (secondsLeft < 0) secondsLeft = 0;
  if (secondsLeft == m_InterstitialShown) return;
  m_InterstitialShown = secondsLeft;
  interstitialClose->gameObject().SetActive(secondsLeft == 0);
  m_InterstitialHint->SetText(secondsLeft > 0 ? Tr("ads.close_in", {TextArg::Number("seconds", secondsLeft)}) : LocalText{});
}

void TestAdOverlay::SetRewarded(bool visible) {
  // Forgetting both values makes the next progress call write its texts afresh, so nothing of the
  // previous ad remains.
  m_RewardedShown = -1;
  m_EarnedShown = false;
  rewarded->SetActive(visible);
}

// The bar moves on every call, held between 0 and 1 (1.2 shows as full), while the texts change
// only with the second or the earned flag. The close button is left alone here: unlike the
// interstitial's, it is not hidden during the countdown, and the hint says what closing early
// costs.
void TestAdOverlay::SetRewardedProgress(float watched, int secondsLeft, bool earned) {
  m_RewardedBar->fillAmount = watched < 0 ? 0 : (watched > 1 ? 1 : watched);
  if (secondsLeft == m_RewardedShown && earned == m_EarnedShown) return;
  m_RewardedShown = secondsLeft;
  m_EarnedShown = earned;
  m_RewardedCountdown->SetText(earned ? Tr("ads.reward_earned") : Tr("ads.reward_in", {TextArg::Number("seconds", secondsLeft)}));
  // The reward is paid the moment it is earned: from then on closing costs nothing.
  m_RewardedHint->SetText(Tr(earned ? "ads.close_to_return" : "ads.closing_no_reward"));
}

}  // namespace pim
