// The free-coins panel: a heap of coins, what a video pays, and the watch button; closed from its corner.
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "rewards/decorations.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_store.h"
#include "scene/reward_layouts.h"
#include "screens/ui_popup.h"

namespace pim {

UIStore* BuildStore(GameUI& game, UICoinBar& coins) {
  UIBuilder& ui = game.ui;
  // On a wide screen the coins stand left of what a video pays and the watch button.
  PopupFrame frame = MakePopup(game, "Store", "UIStore", {900, 1000}, {}, {1400, 820});
  auto* store = frame.root->gameObject().AddComponent<UIStore>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  AddCloseButton(game, frame, "UIStore.OnClose")->onClick.AddListener([store] { store->OnClose(); });

  Oriented(ui.AddText(body, Tr("store.title"), TextSize::Heading, PopupTitle(-60, 120), Palette::kGoldDark), PopupTitle(-60, 120),
           Layout::At(Anchor::Top, {0, -50}, {620, 120}));
  // The heap's middle: (0, -440) from the portrait panel's top, (-320, -60) from the wide one's centre.
  const Vec2 wideHeap{-320, 380};
  UIImage* glow = Oriented(ui.AddImage(body, "dot", Layout::CentreAt(Anchor::Top, {0, -420}, {520, 520}), Palette::kGold),
                           Layout::CentreAt(Anchor::Top, {0, -420}, {520, 520}),
                           Layout::CentreAt(Anchor::Center, Vec2{0, -420} + wideHeap, {520, 520}));
  store->m_NeedText = Oriented(ui.AddText(body, "", TextSize::Body, Layout::At(Anchor::Top, {0, -185}, {780, 64}), Palette::kTextDark),
                               Layout::At(Anchor::Top, {0, -185}, {780, 64}), Layout::At(Anchor::Top, {0, -165}, {780, 64}));
  store->m_NeedText->gameObject().SetActive(false);
  glow->color.a = 0.3f;
  glow->gameObject().AddComponent<SellRotate>();
  const Vec2 heap[] = {{-110, -470}, {110, -470}, {0, -380}};
  for (Vec2 at : heap)
    Oriented(ui.AddIcon(body, "coin", Layout::CentreAt(Anchor::Top, at, {200, 200})), Layout::CentreAt(Anchor::Top, at, {200, 200}),
             Layout::CentreAt(Anchor::Center, at + wideHeap, {200, 200}));
  Oriented(ui.AddText(body, Tr("store.hint", {TextArg::Number("count", UIStore::kRewardAmount)}), TextSize::Body, Layout::CentreAt(Anchor::Top, {0, -660}, {780, 70}),
                      Palette::kTextDark),
           Layout::CentreAt(Anchor::Top, {0, -660}, {780, 70}), Layout::CentreAt(Anchor::Center, {300, 90}, {680, 70}));

  const Layout watchAt = Layout::CentreAt(Anchor::Bottom, {0, 150}, {520, 160});
  const Layout wideWatchAt = Layout::CentreAt(Anchor::Center, {300, -100}, {520, 160});
  UIImage* fx = Oriented(ui.AddImage(body, "dot", Layout::CentreAt(Anchor::Bottom, {0, 150}, {700, 320}), Palette::kGold),
                         Layout::CentreAt(Anchor::Bottom, {0, 150}, {700, 320}),
                         Layout::CentreAt(Anchor::Center, {300, -100}, {700, 320}));
  fx->gameObject().SetName("FxReward");
  fx->color.a = 0.5f;
  fx->gameObject().SetActive(false);
  store->m_FxReward = &fx->gameObject();
  // The words leave room for the video icon at the left.
  store->m_WatchCaption.ready = Tr("video.button", {TextArg::Number("coins", UIStore::kRewardAmount)});
  store->m_WatchCaption.leadKey = "video.lead";
  Button* watch = Oriented(ui.AddButton(body, "UIStore.OnWatchForHint", store->m_WatchCaption.ready, watchAt, "button_orange"), watchAt,
                           wideWatchAt);
  // The panel is built hidden: its label is found among inactive objects.
  store->m_WatchCaption.label = watch->gameObject().GetComponentInChildren<Label>(true);
  ui.AddIcon(watch->GetComponent<RectTransform>(), "icon_video", Layout::CentreAt(Anchor::Left, {110, 0}, {100, 100}));
  watch->onClick.AddListener([store] { store->OnWatchForHint(); });
  store->m_WatchButton = watch;
  store->m_WatchTransform = watch->GetComponent<RectTransform>();

  store->m_GoldBar = coins.m_Icon ? coins.m_Icon->GetComponent<RectTransform>() : coins.GetComponent<RectTransform>();
  return store;
}

}  // namespace pim
