// Pack selection: classic packs on the first page, premium packs on the second, each a tile to open.
#pragma once

#include <array>
#include <vector>

#include "infra/subscription.h"
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace pim {

class GameObject;
class HorizontalScrollSnap;
class RectTransform;
class UIPackInfo;

class UIPackageSelect : public Component {
 public:
  static constexpr float kPageWidth = 1080;
  static constexpr float kTilePitch = 285;  // list units from one classic tile to the next

  Template m_PackInfoTemplate;
  GameObject* m_Page1Content = nullptr;  // classic tiles, a vertical list
  GameObject* m_Page2Contect = nullptr;  // premium tiles
  HorizontalScrollSnap* m_ScrollSnap = nullptr;
  RectTransform* m_WhiteDot = nullptr;
  RectTransform* m_LeftAnchor = nullptr;
  RectTransform* m_RightANchor = nullptr;
  std::vector<UIPackInfo*> m_FreePacks;
  std::vector<UIPackInfo*> m_PremiuimPacks;
  RectTransform* m_Content = nullptr;
  std::array<RectTransform*, 2> m_SubContent{};  // per-page lists; 0 is the classic one

  void Start() override;
  void Update() override;

  // Tiles are built on first need: the first launch shows and hides this screen in one frame, before its
  // start hook has ever run.
  void CreateFirstTime();
  void Refresh();
  void OnPackageSelect(int group, int id);
  void OnBack();
  void ShowCup();
  void OnPremiumPackUnlocked();
  void OnClassicPackUnlocked();
  void FocusOnCurrentPackage();

  bool built() const { return m_Built; }

 private:
  void Build(int group, GameObject* parent, std::vector<UIPackInfo*>& tiles);
  void RenderGroup(int group);

  bool m_Built = false;
  Subscription m_PremiumUnlockListener;
  Subscription m_ClassicUnlockListener;
};

}  // namespace pim
