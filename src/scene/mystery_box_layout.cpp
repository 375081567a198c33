// The mystery box: a title, the gift box on its turning glow, Open (a video) and the decline button.
#include "art/gift_box_skeleton.h"
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/skeleton_animation.h"
#include "platform/ui/ui_image.h"
#include "rewards/decorations.h"
#include "rewards/ui_coin_bar.h"
#include "rewards/ui_mystery_box.h"
#include "scene/reward_layouts.h"
#include "screens/ui_popup.h"

namespace pim {

// Fills the panel from MakePopup with the mystery box's parts and returns the UIMysteryBox that
// runs them, its pointers to the popup, animation, buttons and coin target set. Parts placed
// straight in the panel carry two layouts: stacked from top to bottom in portrait, gift at the
// left and buttons at the right in landscape. Taps go to Open and LoseIt on the component. The
// coin bar must be built already, as its rect is looked up here.
UIMysteryBox* BuildMysteryBox(GameUI& game, UICoinBar& coins) {
  UIBuilder& ui = game.ui;
  // On a wide screen the box stands left of its two buttons.
  PopupFrame frame = MakePopup(game, "MysteryBox", "UIMysteryBox", {900, 1240}, {0, 40}, {1500, 900});
  frame.popup->m_AvoidBackKey = true;  // the box's own back key declines, and only while it may
  auto* box = frame.root->gameObject().AddComponent<UIMysteryBox>();
  box->m_Popup = frame.popup;
  // The parts below hang from the panel, not from the popup's root, so they scale in and out with
  // it.
  RectTransform* body = frame.panel->GetComponent<RectTransform>();

  Oriented(ui.AddText(body, Tr("box.title"), TextSize::Heading, Layout::At(Anchor::Top, {0, -60}, {760, 120}), Palette::kGoldDark),
           Layout::At(Anchor::Top, {0, -60}, {760, 120}), Layout::At(Anchor::Top, {0, -50}, {1000, 120}));
  Oriented(ui.AddText(body, Tr("box.hint"), TextSize::Body, Layout::At(Anchor::Top, {0, -180}, {760, 60}), Palette::kTextMuted),
           Layout::At(Anchor::Top, {0, -180}, {760, 60}), Layout::At(Anchor::Top, {0, -165}, {1000, 60}));

  // Added before the gift so that it draws behind it. At 640 units against the gift's 460, it
  // shows 90 units past each side in portrait.
  UIImage* glow = Oriented(ui.AddImage(body, "dot", Layout::CentreAt(Anchor::Top, {0, -530}, {640, 640}), Palette::kGold),
                           Layout::CentreAt(Anchor::Top, {0, -530}, {640, 640}),
                           Layout::CentreAt(Anchor::Center, {-340, -70}, {600, 600}));
  // Changes the alpha alone, so the glow keeps its gold.
  glow->color.a = 0.3f;
  glow->gameObject().AddComponent<SellRotate>();
  RectTransform* gift = Oriented(ui.AddRect(body, "Gift", Layout::CentreAt(Anchor::Top, {0, -560}, {460, 460})),
                                 Layout::CentreAt(Anchor::Top, {0, -560}, {460, 460}),
                                 Layout::CentreAt(Anchor::Center, {-340, -90}, {440, 440}));
  auto* anim = gift->gameObject().AddComponent<SkeletonAnimation>();
  // The sprites are matched by position, so their order here matters.
  anim->skeletonData = MakeGiftBoxSkeleton({SpriteLibrary::Get("gift_body"), SpriteLibrary::Get("gift_lid"),
                                            SpriteLibrary::Get("star"), SpriteLibrary::Get("dot")});
  box->m_AnimBox = anim;

  // In portrait this button spans 250 to 410 units above the panel's bottom and the decline button
  // 65 to 215, which leaves 35 between them; moving or enlarging either has to keep that gap.
  Button* open = Oriented(ui.AddButton(body, "UIMysteryBox.Open", Tr("box.open"), Layout::CentreAt(Anchor::Bottom, {0, 330}, {520, 160})),
                          Layout::CentreAt(Anchor::Bottom, {0, 330}, {520, 160}),
                          Layout::CentreAt(Anchor::Center, {330, -10}, {520, 160}));
  // A child of the button, so it follows the button through both layouts and needs no landscape
  // layout of its own.
  ui.AddIcon(open->GetComponent<RectTransform>(), "icon_video", Layout::CentreAt(Anchor::Left, {110, 0}, {100, 100}));
  open->onClick.AddListener([box] { box->Open(); });
  box->m_ButtonOpen = &open->gameObject();

  Button* lose = Oriented(ui.AddButton(body, "UIMysteryBox.LoseIt", Tr("box.lose_it"), Layout::CentreAt(Anchor::Bottom, {0, 140}, {440, 150}),
                                       "button_grey"),
                          Layout::CentreAt(Anchor::Bottom, {0, 140}, {440, 150}),
                          Layout::CentreAt(Anchor::Center, {330, -210}, {440, 150}));
  lose->onClick.AddListener([box] { box->LoseIt(); });
  box->m_ButtonLoseIt = &lose->gameObject();
  // AddButton returns the button and not its caption, so the label is looked up among the
  // children.
  box->m_TextLoseIt = lose->gameObject().GetComponentInChildren<Label>(true);
  // Uses the counter's icon when it has one, otherwise the whole counter, so a bar without an icon
  // still gives a rect.
  box->m_GoldBar = coins.m_Icon ? coins.m_Icon->GetComponent<RectTransform>() : coins.GetComponent<RectTransform>();
  return box;
}

}  // namespace pim
