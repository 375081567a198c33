// The notice that progress can't be saved for now: a dark label under the top row, over every layer, that
// no tap is stopped by.
#include "art/palette.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scene/screen_layouts.h"
#include "screens/ui_save_notice.h"

namespace pim {

UISaveNotice* BuildSaveNotice(GameUI& game) {
  UIBuilder& ui = game.ui;
  RectTransform* holder = ui.AddRect(game.root, "SaveNotice", Layout::Fill());
  auto* notice = holder->gameObject().AddComponent<UISaveNotice>();
  UIImage* toast = ui.AddImage(holder, "panel_dark", Layout::At(Anchor::Top, {0, -190}, {980, 120}), Color{0.7f, 0.7f, 0.75f, 0.96f});
  toast->gameObject().SetName("Toast");
  auto* fade = toast->gameObject().AddComponent<CanvasGroup>();
  fade->blocksRaycasts = false;
  ui.AddText(toast->GetComponent<RectTransform>(), Tr(UISaveNotice::kText), TextSize::Body, Layout::Fill(40, 0, 40, 0),
             Palette::kTextLight);
  toast->gameObject().SetActive(false);
  notice->m_Toast = &toast->gameObject();
  notice->m_Fade = fade;
  return notice;
}

}  // namespace pim
