// The coin counter's text and its pulse.
#include "rewards/ui_coin_bar.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "screens/ui_manager.h"
#include "sound/sound_manager.h"

namespace pim {

void UICoinBar::Start() {
  Refresh();
  m_Listener = EventManager::Listen(events::kCoinChanged, this, [this] { OnCoinChanged(); });
}

void UICoinBar::Refresh() {
  const PlayerProfile* profile = PlayerProfile::Instance();
  if (m_TextCoin && profile) m_TextCoin->SetText(std::to_string(profile->GetCoin()));
}

void UICoinBar::OnAddCoin() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowShop();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// A hidden counter is refreshed all the same, so it is right when it shows again.
void UICoinBar::OnCoinChanged() {
  Refresh();
  GameObject* icon = m_Icon ? m_Icon : &gameObject();
  if (!icon->activeInHierarchy()) return;
  Tweens::Kill(icon);
  icon->transform().SetLocalScale(1.0f);
  Tweens::Scale(icon, Vec3{kPulseScale, kPulseScale, 1}, kPulseSeconds).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
}

}  // namespace pim
