// Rendering a pack tile from the catalogue and the player's progress.
#include "screens/ui_pack_info.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_image.h"
#include "progress/player_profile.h"
#include "rules/pack_catalogue.h"
#include "screens/pack_texts.h"

namespace pim {
namespace {

// Fills one pack tile from its catalogue entry and the profile. SetData remembers the pack, writes
// the texts and the bar, and derives a single look that decides both the button face and which of
// the three state objects is active. OnEnable repeats this for the remembered pack, so progress
// made elsewhere appears on the next showing. Missing labels and objects are skipped.
void SetText(Label* label, LocalText text) {
  if (label) label->SetText(std::move(text));
}

void SetActive(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void UIPackInfo::OnEnable() {
  // A tile can be enabled before its first SetData; the default ids would then render pack 0 of
  // group 0.
  if (!m_HasData) return;
  if (const PackageInfo* data = FindPackage(m_Group, m_Id)) SetData(m_Group, m_Id, *data);
}

void UIPackInfo::SetData(int group, int id, const PackageInfo& data) {
  m_Id = id;
  m_Group = group;
  m_HasData = true;
  SetText(m_TextName, PackTitle(group, id));
  SetText(m_TextDescription, PackPieces(group, id));
  // The fallback also keeps the division for the bar away from zero.
  const int total = data.totalLevels > 0 ? data.totalLevels : kLevelsPerPack;
  SetText(m_TextPrice, LocalNumber(group == 0 ? 100 : data.coinNeedToUnlock));

  PlayerProfile* profile = PlayerProfile::Instance();
  const int completed = profile ? profile->GetCompletedLevels(group, id) : 0;
  const LocalText progress = Tr("pack.progress", {TextArg::Number("done", completed), TextArg::Number("total", total)});
  SetText(m_TextProgression, progress);
  SetText(m_TextProgression1, progress);
  // Cast before dividing, as integers would give 0 until the pack is finished: 30 of 120 fills
  // 0.25.
  if (m_ProgressBar) m_ProgressBar->fillAmount = std::clamp(static_cast<float>(completed) / static_cast<float>(total), 0.0f, 1.0f);

  // Asking a classic pack also records an unlock its predecessor's completion has earned.
  const bool unlocked = profile && (group == 0 ? profile->IsClassicPackUnlocked(id) : profile->IsPremiumPackUnlocked(id));
  // Without a profile the tile counts as locked, whatever the progress.
  m_Look = !unlocked ? Look::Locked : completed < total ? Look::InProgress : Look::Completed;
  if (m_ButtonImage) {
    const Sprite* face = m_Look == Look::Locked ? m_PackDisabled : m_Look == Look::InProgress ? m_PackNotComplelted : m_PackComplelted;
    if (face) m_ButtonImage->sprite = face;
  }
  SetActive(m_InComplete, m_Look == Look::InProgress);
  SetActive(m_Completed, m_Look == Look::Completed);
  SetActive(m_Locked, m_Look == Look::Locked);
}

void UIPackInfo::ShowCup() {
  Log::Info("ShowCUP");
  if (!m_CupImage) return;
  Tweens::Kill(m_CupImage);
  // Starting again from zero lets a repeated call replay the whole growth.
  m_CupImage->transform().SetLocalScale({0, 0, 0});
  Tweens::Scale(m_CupImage, {1, 1, 1}, 1.0f).SetEase(Ease::OutBack);
}

}  // namespace pim
