// The daily reward: seven day boxes (four above, three below, the week's big day widest) and OK.
#include <string>

#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_daily_reward.h"
#include "rewards/ui_gift_box.h"
#include "scene/reward_layouts.h"
#include "screens/ui_popup.h"

namespace pim {
namespace {

constexpr Vec2 kPanel{980, 1220};
constexpr Vec2 kBox{210, 300};
// On a wide screen the week is one row.
constexpr Vec2 kWidePanel{1760, 880};
constexpr Vec2 kWideBox{200, 300};

// One day: its frame and the named children the box's looks switch, at its place in the portrait panel and
// in the wide one.
UIGiftBox* DayBox(UIBuilder& ui, RectTransform* parent, int day, const Layout& at, const Layout& wideAt) {
  RectTransform* root = Oriented(ui.AddRect(parent, "Day" + std::to_string(day), at), at, wideAt);
  const Vec2 size = at.size;
  auto* box = root->gameObject().AddComponent<UIGiftBox>();
  // Img2 is today's highlight: a brighter frame and a glow; Img1 the plain frame; Img3 dims a past day.
  RectTransform* highlight = ui.AddRect(root, "Img2", Layout::Fill());
  UIImage* glow = ui.AddImage(highlight, "dot", Layout::Fill(-60, -60, -60, -60), Palette::kGold);
  glow->color.a = 0.6f;
  ui.AddImage(highlight, "panel", Layout::Fill(), Shade(Palette::kGoldDark, -0.1f));
  ui.AddImage(root, "panel_dark", Layout::Fill(), Color{1, 1, 1, 0.92f})->gameObject().SetName("Img1");
  Label* title = ui.AddText(root, Tr("daily.day", {TextArg::Number("day", day)}), TextSize::Body, Layout::Row(Anchor::Top, -14, 56));
  title->gameObject().SetName("TextDay");
  title->outline = true;
  title->outlineColor = Palette::kTextDark;
  ui.AddIcon(root, "gift_body", Layout::CentreAt(Anchor::Center, {0, 10}, {size.x * 0.6f, 110}));
  ui.AddIcon(root, "coin", Layout::CentreAt(Anchor::Bottom, {-48, 46}, {56, 56}))->gameObject().SetName("ImageCoin");
  Label* amount = ui.AddText(root, "0", TextSize::Title, Layout::CentreAt(Anchor::Bottom, {36, 46}, {110, 64}), Palette::kTextGold,
                             TextAlign::Left);
  amount->gameObject().SetName("TextAmount");
  amount->outline = true;
  amount->outlineColor = Palette::kTextDark;
  UIImage* dim = ui.AddImage(root, "panel_dark", Layout::Fill(), Color{0.05f, 0.06f, 0.14f, 0.6f});
  dim->gameObject().SetName("Img3");
  // A badge on the corner, clear of the day's name.
  ui.AddIcon(root, "tick", Layout::CentreAt(Anchor::TopRight, {-4, -4}, {76, 76}))->gameObject().SetName("ImageCheck");
  return box;
}

}  // namespace

UIDailyReward* BuildDailyReward(GameUI& game, UICoinBar& coins) {
  UIBuilder& ui = game.ui;
  PopupFrame frame = MakePopup(game, "DailyReward", "UIDailyReward", kPanel, {}, kWidePanel);
  frame.popup->m_AvoidBackKey = true;  // back claims as OK does
  auto* popup = frame.root->gameObject().AddComponent<UIDailyReward>();
  popup->m_Popup = frame.popup;
  RectTransform* body = frame.panel->GetComponent<RectTransform>();
  ui.AddText(body, Tr("daily.title"), TextSize::Heading, Layout::At(Anchor::Top, {0, -50}, {800, 120}), Palette::kGoldDark);
  Oriented(ui.AddText(body, Tr("daily.body"), TextSize::Body, Layout::At(Anchor::Top, {0, -165}, {800, 60}),
                      Palette::kTextMuted),
           Layout::At(Anchor::Top, {0, -165}, {800, 60}), Layout::At(Anchor::Top, {0, -160}, {800, 60}));
  // Under the boxes, so today's shines through around its edges.
  UIImage* fx = ui.AddImage(body, "dot", Layout::CentreAt(Anchor::Center, {}, {520, 560}), Palette::kGold);
  fx->gameObject().SetName("FxReward");
  fx->color.a = 0.8f;
  fx->gameObject().SetActive(false);
  popup->m_FxReward = &fx->gameObject();
  for (int day = 1; day <= 7; ++day) {
    const bool firstRow = day <= 4;
    const int column = firstRow ? day - 1 : day - 5;
    Vec2 centre{-345.0f + 230.0f * static_cast<float>(column), firstRow ? -420.0f : -760.0f};
    Vec2 size = kBox;
    Vec2 wideCentre{-735.0f + 215.0f * static_cast<float>(day - 1), -400};
    Vec2 wideSize = kWideBox;
    if (day == 7) {
      size.x = 440;  // the last day's big gift takes two places
      centre.x = 230;
      wideSize.x = 340;
      wideCentre.x += (wideSize.x - kWideBox.x) / 2;
    }
    popup->m_UIGiftBoxes.push_back(
        DayBox(ui, body, day, Layout::CentreAt(Anchor::Top, centre, size), Layout::CentreAt(Anchor::Top, wideCentre, wideSize)));
  }
  Button* ok = ui.AddButton(body, "UIDailyReward.OnOK", Tr("daily.claim"), Layout::CentreAt(Anchor::Bottom, {0, 130}, {480, 160}));
  ok->onClick.AddListener([popup] { popup->OnOK(); });

  popup->m_GoldBar = coins.m_Icon ? coins.m_Icon->GetComponent<RectTransform>() : coins.GetComponent<RectTransform>();
  return popup;
}

}  // namespace pim
