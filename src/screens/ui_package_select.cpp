// Building, rendering and focusing the pack tiles; the page dot; the cup of a finished pack.
#include "screens/ui_package_select.h"

#include <algorithm>
#include <string>

#include "infra/event_manager.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_profile.h"
#include "puzzle/game_manager.h"
#include "rules/pack_catalogue.h"
#include "screens/click_sound.h"
#include "screens/horizontal_scroll_snap.h"
#include "screens/paged_screen.h"
#include "screens/ui_manager.h"
#include "screens/ui_pack_info.h"

namespace pim {
namespace {

// Builds one tile per catalogue pack in two lists, group 0 for classic and group 1 for premium,
// and keeps them in step with the profile. CreateFirstTime does the building once, and the public
// paths that need tiles call it first, so they work before Start has run. A tile's position in its
// list is its pack id, which RenderGroup and ShowCup rely on. Clicks and the back key are handed
// to UIManager, which decides what opens. Entry expects an index below PackCount for the same
// group.
const PackageInfo& Entry(int group, int i) {
  return group == 0 ? kBasicPackages[static_cast<std::size_t>(i)] : kPremiumPackages[static_cast<std::size_t>(i)];
}

int PackCount(int group) {
  return group == 0 ? static_cast<int>(kBasicPackages.size()) : static_cast<int>(kPremiumPackages.size());
}

}  // namespace

void UIPackageSelect::Start() {
  CreateFirstTime();
  m_PremiumUnlockListener =
      EventManager::Listen(events::kPremiumPackUnpacked, this, [this] { OnPremiumPackUnlocked(); });
  m_ClassicUnlockListener =
      EventManager::Listen(events::kClassicPackUnpacked, this, [this] { OnClassicPackUnlocked(); });
}

void UIPackageSelect::CreateFirstTime() {
  if (m_Built) return;
  // Set before building, so a build that fails for want of a template or parent is not tried again
  // and leaves its list empty.
  m_Built = true;
  m_FreePacks.clear();
  m_PremiuimPacks.clear();
  Build(0, m_Page1Content, m_FreePacks);
  Build(1, m_Page2Contect, m_PremiuimPacks);
  FocusOnCurrentPackage();
}

void UIPackageSelect::Build(int group, GameObject* parent, std::vector<UIPackInfo*>& tiles) {
  if (!parent || !m_PackInfoTemplate.valid()) {
    Log::Error("UIPackageSelect: no tile template or list for group " + std::to_string(group));
    return;
  }
  const int count = PackCount(group);
  if (auto* list = parent->GetComponent<RectTransform>())
    list->sizeDelta = {list->sizeDelta.x, static_cast<float>(count) * kTilePitch + 100};
  tiles.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject* tile = gameObject().scene().Instantiate(m_PackInfoTemplate, {}, {}, &parent->transform());
    tile->transform().SetLocalScale({1, 1, 1});
    auto* info = tile->GetComponent<UIPackInfo>();
    if (!info) {
      Log::Error("UIPackageSelect: the tile template has no UIPackInfo");
      return;
    }
    info->SetData(group, i, Entry(group, i));
    // A tile without this child, or without a button on it, is still listed but does not react to
    // a click.
    if (Transform* frame = tile->transform().Find("ImageFrame")) {
      if (auto* button = frame->gameObject().GetComponent<Button>()) {
        // Group and index are captured by value, so each button keeps its own pack after the loop
        // has moved on.
        button->onClick.AddListener([this, group, i] { OnPackageSelect(group, i); });
        button->id = "UIPackageSelect.pack." + std::to_string(group) + "-" + std::to_string(i);
      }
    }
    // Appended in catalogue order without gaps; skipping a tile here would shift the ids of those
    // behind it.
    tiles.push_back(info);
  }
}

void UIPackageSelect::RenderGroup(int group) {
  const std::vector<UIPackInfo*>& tiles = group == 0 ? m_FreePacks : m_PremiuimPacks;
  for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetData(group, static_cast<int>(i), Entry(group, static_cast<int>(i)));
}

void UIPackageSelect::Refresh() {
  CreateFirstTime();
  RenderGroup(0);
  RenderGroup(1);
  // Focus is set anew as well, because the last pack played may have changed since the tiles were
  // built.
  FocusOnCurrentPackage();
}

void UIPackageSelect::OnPackageSelect(int group, int id) {
  Log::Info(std::to_string(group) + " " + std::to_string(id));
  if (UIManager* ui = UIManager::Instance()) ui->OnPackageSelect(group, id);
  PlayButtonClick();
}

void UIPackageSelect::OnBack() {
  if (UIManager* ui = UIManager::Instance()) ui->OnBackPackageSelect();
  PlayButtonClick();
}

void UIPackageSelect::ShowCup() {
  CreateFirstTime();
  GameManager* game = GameManager::Instance();
  if (!game) return;
  const std::vector<UIPackInfo*>& tiles = game->group() == 0 ? m_FreePacks : m_PremiuimPacks;
  // The game's pack may have no tile, for instance when the build failed and the list is empty.
  if (game->pack() < 0 || game->pack() >= static_cast<int>(tiles.size())) return;
  UIPackInfo* tile = tiles[static_cast<std::size_t>(game->pack())];
  // Rendered first, so the tile shows its current look under the growing cup.
  tile->SetData(game->group(), game->pack(), Entry(game->group(), game->pack()));
  tile->ShowCup();
}

void UIPackageSelect::OnPremiumPackUnlocked() {
  CreateFirstTime();
  // The whole group is rendered again, as the event does not say which pack was unlocked.
  RenderGroup(1);
}

void UIPackageSelect::OnClassicPackUnlocked() {
  CreateFirstTime();
  RenderGroup(0);
}

void UIPackageSelect::FocusOnCurrentPackage() {
  PlayerProfile* profile = PlayerProfile::Instance();
  int group = profile ? profile->GetLastGroupPlayed() : 0;
  int pack = profile ? profile->GetLastPackagePlayed() : 0;
  // A stored pack the catalogue does not have shows the start of the classic list.
  if (group < 0 || group > 1 || pack < 0 || pack >= PackCount(group)) group = pack = 0;
  // The group number doubles as the page number. Without the snap component the content is moved
  // directly, to x = -1080 for the premium page.
  if (m_ScrollSnap) m_ScrollSnap->ShowPage(group);
  else if (m_Content) m_Content->anchoredPosition = {-kPageWidth * static_cast<float>(group), 0};
  RectTransform* list = m_SubContent[0];
  // Only the classic list is scrolled to its pack; the premium page is just brought into view.
  if (group != 0 || !list) return;
  // Near the top, but never past the end of the list.
  const RectTransform* view = list->parentRect();
  // The distance the list can scroll, which is zero when it is shorter than its view.
  const float room = std::max(0.0f, list->size().y - (view ? view->size().y : 0.0f));
  // Pack 3 asks for 3 * 285 = 855. With a list of 2950 in a view of 1500 the room is 1450, so pack
  // 6, asking for 1710, stops at 1450.
  list->anchoredPosition = {0, std::min(kTilePitch * static_cast<float>(pack), room)};
}

void UIPackageSelect::Update() {
  FollowSwipe(m_WhiteDot, m_LeftAnchor, m_RightANchor, m_ScrollSnap);
  if (UIManager::BackKeyForScreen()) OnBack();
}

}  // namespace pim
