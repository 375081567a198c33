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
  PopupFrame frame = MakePopup(game, "Store", "UIStore", {900, 1000});
  auto* store = frame.root->gameObject().AddComponent<UIStore>();
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  AddCloseButton(game, frame, "UIStore.OnClose")->onClick.AddListener([store] { store->OnClose(); });

  ui.AddText(body, "Free Coins", TextSize::Heading, Layout::At(Anchor::Top, {0, -60}, {620, 120}), Palette::kGoldDark);
  store->m_NeedText = ui.AddText(body, "", TextSize::Body, Layout::At(Anchor::Top, {0, -185}, {780, 64}), Palette::kTextDark);
  store->m_NeedText->gameObject().SetActive(false);
  UIImage* glow = ui.AddImage(body, "dot", Layout::CentreAt(Anchor::Top, {0, -420}, {520, 520}), Palette::kGold);
  glow->color.a = 0.3f;
  glow->gameObject().AddComponent<SellRotate>();
  const Vec2 heap[] = {{-110, -470}, {110, -470}, {0, -380}};
  for (Vec2 at : heap) ui.AddIcon(body, "coin", Layout::CentreAt(Anchor::Top, at, {200, 200}));
  ui.AddText(body, "Watch a video to get 25 coins", TextSize::Body, Layout::CentreAt(Anchor::Top, {0, -660}, {780, 70}),
             Palette::kTextDark);

  UIImage* fx = ui.AddImage(body, "dot", Layout::CentreAt(Anchor::Bottom, {0, 150}, {700, 320}), Palette::kGold);
  fx->gameObject().SetName("FxReward");
  fx->color.a = 0.5f;
  fx->gameObject().SetActive(false);
  store->m_FxReward = &fx->gameObject();
  // The words leave room for the video icon at the left.
  store->m_WatchCaption.ready = "      +25";
  Button* watch = ui.AddButton(body, "UIStore.OnWatchForHint", store->m_WatchCaption.ready, Layout::CentreAt(Anchor::Bottom, {0, 150}, {520, 160}),
                               "button_orange");
  store->m_WatchCaption.label = watch->gameObject().GetComponentInChildren<Label>();
  ui.AddIcon(watch->GetComponent<RectTransform>(), "icon_video", Layout::CentreAt(Anchor::Left, {110, 0}, {100, 100}));
  watch->onClick.AddListener([store] { store->OnWatchForHint(); });
  store->m_WatchButton = watch;
  store->m_WatchTransform = watch->GetComponent<RectTransform>();

  store->m_GoldBar = coins.m_Icon ? coins.m_Icon->GetComponent<RectTransform>() : coins.GetComponent<RectTransform>();
  return store;
}

}  // namespace pim
