// The banner's space at the bottom of the screen and the cover shown while a full-screen ad loads.
#include "screens/ui_manager.h"

#include <algorithm>

#include "infra/event_manager.h"
#include "infra/yielders.h"
#include "platform/core/backend.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/game_manager.h"
#include "screens/screen_flow_util.h"

namespace pim {

using namespace screen_flow;

void UIManager::SetBannerSize(float bannerSize) {
  m_BannerPixels = std::max(0.0f, bannerSize);
  m_BannerReported = false;  // every banner created is told, as the bars wait for it
  PlaceOverBanner();
}

void UIManager::OnScreenResize(int, int) { PlaceOverBanner(); }

// Until a banner comes there is no band for it: the screens reach the bottom edge.
void UIManager::PlaceOverBanner() {
  const float band = m_BannerPixels > 0 ? m_BannerPixels + static_cast<float>(Screen::height()) / 20.0f : 0;
  const bool changed = band != m_BannerHeight || !m_BannerReported;
  m_BannerHeight = band;
  if (m_AnchorBottom) m_AnchorBottom->anchoredPosition = {0, BannerSpace()};
  if (m_AboveBanner) m_AboveBanner->SetOffsetMin({m_AboveBanner->offsetMin().x, BannerSpace()});
  if (!changed) return;
  m_BannerReported = true;
  EventManager::TriggerEvent(events::kBannerSizeUpdated);
}

float UIManager::BannerSpace() const {
  if (m_BannerHeight <= 0) return 0;
  const RectTransform* root = GetComponent<RectTransform>();
  const float rootHeight = root ? root->rect().h : 0;
  const float screenHeight = static_cast<float>(std::max(1, Screen::height()));
  return m_BannerHeight / screenHeight * rootHeight + 10;
}

void UIManager::ShowAdLoading() {
  // A full-screen ad is on its way: no drag goes on beneath it.
  if (GameManager* game = GameManager::Instance()) game->CancelDrag();
  SetActive(m_LoadingObject, true);
  // One timer: a newer cover is never hidden by an older cover's timer.
  StopCoroutine(m_LoadingTimer);
  m_LoadingTimer = StartCoroutine(DoAfterSeconds(kAdLoadingSeconds, [this] { HideAdLoading(); }));
}

void UIManager::HideAdLoading() { SetActive(m_LoadingObject, false); }

}  // namespace pim
