// The coin counter's text and its pulse.
#include "rewards/ui_coin_bar.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "progress/player_profile.h"
#include "rewards/flyer.h"
#include "screens/ui_manager.h"
#include "sound/sound_manager.h"

namespace pim {

void UICoinBar::Start() {
  Refresh();
  m_Listener = EventManager::Listen(events::kCoinChanged, this, [this] { OnCoinChanged(); });
}

void UICoinBar::Refresh() {
  const PlayerProfile* profile = PlayerProfile::Instance();
  if (!profile) return;
  m_Balance = profile->GetCoin();
  m_Shown = -1;  // written even when the figure is the same: the label may be new
  ShowFigure(false);
}

// Coins that landed while it was hidden show at once.
void UICoinBar::OnEnable() { Refresh(); }

// Coins land here, or are switched off mid-air: the figure catches up with the balance.
void UICoinBar::Update() { ShowFigure(true); }

void UICoinBar::ShowFigure(bool pulse) {
  const long long figure = std::max(0LL, m_Balance - Flyer::CoinsNotShown());
  if (figure == m_Shown) return;
  m_Shown = figure;
  if (m_TextCoin) m_TextCoin->SetNumber(figure);
  GameObject* icon = m_Icon ? m_Icon : &gameObject();
  if (!pulse || !icon->activeInHierarchy()) return;
  Tweens::Kill(icon);
  icon->transform().SetLocalScale(1.0f);
  Tweens::Scale(icon, Vec3{kPulseScale, kPulseScale, 1}, kPulseSeconds).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
}

void UICoinBar::OnAddCoin() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowShop();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// The figure follows in the next update: a grant's coins are launched in the same frame as it is stored,
// so the counter never shows the new balance ahead of them.
void UICoinBar::OnCoinChanged() {
  if (const PlayerProfile* profile = PlayerProfile::Instance()) m_Balance = profile->GetCoin();
}

}  // namespace pim
