// Over everything: the transition mask, the touch blocker of a pending change and the ad-loading cover.
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/transition_mask.h"
#include "screens/ui_manager.h"

namespace pim {

// Builds three full-size children of the cover layer and hands the manager a pointer to the object
// to drive for each. For the mask that is the inner shape rather than its holder, while the
// blocker and the loading cover are handed over whole and start inactive.
void BuildScreenCover(GameUI& game) {
  UIBuilder& ui = game.ui;
  UIManager* manager = game.manager;

  RectTransform* mask = ui.AddRect(game.cover, "TransitionMask", Layout::Fill());
  auto* cover = mask->gameObject().AddComponent<TransitionMask>();
  cover->color = Palette::kBackgroundBottom;
  cover->edge = Palette::kTextGold;
  cover->openScale = UIManager::kMaskOpenScale;
  RectTransform* shape = ui.AddRect(mask, "MaskShape", Layout::At(Anchor::Center, {}, {10, 10}));
  // The 10 by 10 shape starts at the same scale that openScale was given, so the mask begins in
  // its open state.
  shape->transform().SetLocalScale({UIManager::kMaskOpenScale, UIManager::kMaskOpenScale, 1});
  cover->m_Shape = &shape->gameObject();
  manager->m_Mask = &shape->gameObject();

  // Zero alpha leaves nothing to see, but as a raycast target it still catches the taps while
  // active.
  UIImage* blocker = ui.AddImage(game.cover, nullptr, Layout::Fill(), Color{0, 0, 0, 0});
  blocker->gameObject().SetName("PanelBlockTouch");
  blocker->raycastTarget = true;
  blocker->gameObject().SetActive(false);
  manager->m_PanelBlockTouch = &blocker->gameObject();

  UIImage* loading = ui.AddImage(game.cover, nullptr, Layout::Fill(), Color{0.03f, 0.04f, 0.1f, 0.7f});
  loading->gameObject().SetName("AdLoading");
  loading->raycastTarget = true;
  ui.AddText(loading->GetComponent<RectTransform>(), Tr("cover.loading"), TextSize::Title, Layout::At(Anchor::Center, {}, {700, 100}));
  loading->gameObject().SetActive(false);
  manager->m_LoadingObject = &loading->gameObject();
}

}  // namespace pim
