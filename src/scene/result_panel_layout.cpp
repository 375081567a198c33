// The result panel: the cheer word, a star that bursts into eight, the pack's percentage, the watch button
// (hidden until a video is ready) and Next; its appear animation calls the burst and the count.
#include <memory>
#include <string>

#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "rewards/decorations.h"
#include "rewards/start_burst.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_panel_result.h"
#include "scene/reward_layouts.h"
#include "screens/ui_popup.h"

namespace pim {
namespace {

// Builds the result popup on the frame of MakePopup and ties its entrance to the star burst.
// ResultController extends the popups' appear clip with keys for the big star and three named
// events; BuildResultPanel registers a handler for each event on the panel's animator, and all
// three call the StartBurst. Names are the only link between clip and objects, so the event names
// and the path Panel/Star must match on both sides. The layout is one column when tall, and star
// left, texts and buttons right when wide.
constexpr Vec2 kPanel{900, 1240};
// On a wide screen the star stands left of the progress and the buttons.
constexpr Vec2 kWidePanel{1500, 900};
// Both are measured from the panel's centre. The 560-wide rays round -360 reach from -640 to -80
// and the 700-wide glow round 330 from -20 to 680, so the halves stay apart and inside the panel's
// 750 to either side.
constexpr float kWideStarX = -360, kWideRightX = 330;
constexpr int kStars = 8;

// The popups' appear, idle and disappear, with the burst and the count called on the way in.
std::shared_ptr<const AnimatorController> ResultController() {
  // Built on the first call and shared by later ones, so the lambda runs once and must not hold on
  // to a particular panel; what belongs to one panel is registered on its animator instead.
  static const std::shared_ptr<const AnimatorController> shared = MakePopupController([](AnimationClip& appear) {
    // The star is held at 0 until 0.3, when the panel has reached full size, and then grows to 1
    // by 0.55.
    appear.Key("Panel/Star", AnimProperty::Scale, 0, 0).Key("Panel/Star", AnimProperty::Scale, 0.3f, 0, Ease::OutBack);
    appear.Key("Panel/Star", AnimProperty::Scale, 0.55f, 1);
    appear.Event(0.3f, "PrepareToBurst").Event(0.4f, "BurstStars").Event(0.6f, "RunText");
    // The last key is at 0.55 but RunText comes at 0.6, so the length is set by hand to carry the
    // clip past that event.
    appear.length = 0.65f;
  });
  return shared;
}

}  // namespace

UIPanelResult* BuildResultPanel(GameUI& game, UICoinBar& coins) {
  UIBuilder& ui = game.ui;
  PopupFrame frame = MakePopup(game, "ResultPanel", "UIPanelResult", kPanel, {0, 40}, kWidePanel);
  frame.popup->m_AvoidBackKey = true;  // the way on is Next
  // Replaces the plain controller that MakePopup has just set.
  frame.animator->SetController(ResultController());
  auto* panel = frame.root->gameObject().AddComponent<UIPanelResult>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();

  panel->m_CheerText = Oriented(ui.AddText(body, Tr("result.cheer.5"), TextSize::Heading, Layout::At(Anchor::Top, {0, -60}, {760, 120}), Palette::kGoldDark),
                                Layout::At(Anchor::Top, {0, -60}, {760, 120}), Layout::At(Anchor::Top, {0, -50}, {1000, 120}));

  // The rays turn behind the star; the small stars burst out from under it.
  const Layout starAt = Layout::CentreAt(Anchor::Top, {0, -390}, {300, 300});
  const Layout wideStarAt = Layout::CentreAt(Anchor::Center, {kWideStarX, -50}, {300, 300});
  RectTransform* starArea = Oriented(ui.AddRect(body, "StarArea", starAt), starAt, wideStarAt);
  UIImage* rays = ui.AddImage(starArea, "dot", Layout::CentreAt(Anchor::Center, {}, {560, 560}), Palette::kGold);
  rays->color.a = 0.35f;
  // Sits on the rays alone, so neither the small stars nor the big one turn with them.
  rays->gameObject().AddComponent<SellRotate>();
  auto* burst = starArea->gameObject().AddComponent<StartBurst>();
  // The farthest star lands short of the cheer above and the progress below.
  burst->m_UnitsPerWorldUnit = kUIUnitsPerWorldUnit * 0.45f;
  // The small stars all wait at the centre, 84 wide, where the 250-wide star drawn later covers
  // them.
  for (int i = 0; i < kStars; ++i) {
    UIImage* star = ui.AddIcon(starArea, "star", Layout::CentreAt(Anchor::Center, {}, {84, 84}));
    burst->m_Stars.push_back(&star->gameObject());
  }
  // A child of the panel, not of the star area, so the scale keys leave the rays and the burst
  // alone. Its position must be kept equal to that of the star area.
  UIImage* star = Oriented(ui.AddIcon(body, "star", Layout::CentreAt(Anchor::Top, {0, -390}, {250, 250})),
                           Layout::CentreAt(Anchor::Top, {0, -390}, {250, 250}),
                           Layout::CentreAt(Anchor::Center, {kWideStarX, -50}, {250, 250}));
  // The appear clip looks for this name; without it the scale keys would miss the star.
  star->gameObject().SetName("Star");

  Oriented(ui.AddText(body, Tr("result.pack_progress"), TextSize::Body, Layout::CentreAt(Anchor::Top, {0, -655}, {600, 60}), Palette::kTextMuted),
           Layout::CentreAt(Anchor::Top, {0, -655}, {600, 60}), Layout::CentreAt(Anchor::Center, {kWideRightX, 200}, {600, 60}));
  panel->m_PercentageText =
      Oriented(ui.AddText(body, "0.0%", TextSize::Heading, Layout::CentreAt(Anchor::Top, {0, -745}, {600, 110}), Palette::kTextDark),
               Layout::CentreAt(Anchor::Top, {0, -745}, {600, 110}), Layout::CentreAt(Anchor::Center, {kWideRightX, 110}, {600, 110}));

  const Layout watchAt = Layout::CentreAt(Anchor::Bottom, {0, 330}, {520, 150});
  const Layout wideWatchAt = Layout::CentreAt(Anchor::Center, {kWideRightX, -80}, {520, 150});
  // Shares the button's centre and is added first, so it lies behind and shows 90 on each side and
  // 85 above and below.
  UIImage* fx = Oriented(ui.AddImage(body, "dot", Layout::CentreAt(Anchor::Bottom, {0, 330}, {700, 320}), Palette::kGold),
                         Layout::CentreAt(Anchor::Bottom, {0, 330}, {700, 320}),
                         Layout::CentreAt(Anchor::Center, {kWideRightX, -80}, {700, 320}));
  fx->gameObject().SetName("FxReward");
  fx->color.a = 0.5f;
  fx->gameObject().SetActive(false);
  panel->m_FxReward = &fx->gameObject();
  // The amount comes from kRewardAmount, so the caption follows if the constant changes. It has to
  // be set before the button below, which is created with this text.
  panel->m_WatchCaption.ready = Tr("video.button", {TextArg::Number("coins", UIPanelResult::kRewardAmount)});
  panel->m_WatchCaption.paid = Tr("video.collected");
  panel->m_WatchCaption.leadKey = "video.lead";
  Button* watch = Oriented(ui.AddButton(body, "UIPanelResult.OnWatch", panel->m_WatchCaption.ready, watchAt, "button_orange"),
                           watchAt, wideWatchAt);
  ui.AddIcon(watch->GetComponent<RectTransform>(), "icon_video", Layout::CentreAt(Anchor::Left, {110, 0}, {100, 100}));
  watch->onClick.AddListener([panel] { panel->OnWatch(); });
  panel->m_WatchButton = watch;
  // AddButton returns only the button, so its label is looked up among the children.
  panel->m_WatchCaption.label = watch->gameObject().GetComponentInChildren<Label>(true);
  panel->m_ButtonWatch = &watch->gameObject();
  panel->m_WatchTransform = watch->GetComponent<RectTransform>();
  // The icon and label hide with the button, but the glow is a sibling and was switched off on its
  // own; showing one does not show the other.
  watch->gameObject().SetActive(false);

  // Next keeps 35 clear of the watch button in both layouts: tall 330 - 75 against 140 + 80, wide
  // -80 - 75 against -270 + 80.
  Button* next = Oriented(ui.AddButton(body, "UIPanelResult.OnNext", Tr("result.next"), Layout::CentreAt(Anchor::Bottom, {0, 140}, {520, 160})),
                          Layout::CentreAt(Anchor::Bottom, {0, 140}, {520, 160}),
                          Layout::CentreAt(Anchor::Center, {kWideRightX, -270}, {520, 160}));
  next->onClick.AddListener([panel] { panel->OnNext(); });

  // A coin bar without an icon gives its own rect instead.
  panel->m_GoldBar = coins.m_Icon ? coins.m_Icon->GetComponent<RectTransform>() : coins.GetComponent<RectTransform>();

  // The controller is shared but these handlers belong to this animator, so each panel's events
  // reach its own burst.
  frame.animator->RegisterEvent("PrepareToBurst", [burst] { burst->PrepareToBurst(); });
  frame.animator->RegisterEvent("BurstStars", [burst] { burst->BurstStars(); });
  frame.animator->RegisterEvent("RunText", [burst] { burst->RunText(); });
  return panel;
}

}  // namespace pim
