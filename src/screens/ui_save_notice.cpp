// The notice fades in when the store first refuses, stays a few seconds and fades out, once a run.
#include "screens/ui_save_notice.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/io/settings_store.h"
#include "platform/text/texts.h"
#include "platform/ui/canvas_group.h"

namespace pim {

void UISaveNotice::Update() {
  if (!m_Told && Settings::Store().SavingRefused()) {
    m_Told = true;
    m_Age = 0;
    if (m_Toast) m_Toast->SetActive(true);
  } else if (m_Age >= 0) {
    m_Age += Time::deltaTime();
  }
  if (m_Age < 0) return;
  const float total = kShownSeconds + 2 * kFadeSeconds;
  if (m_Age >= total) {
    m_Age = -1;
    if (m_Toast) m_Toast->SetActive(false);
    return;
  }
  if (m_Fade) m_Fade->alpha = std::min({1.0f, m_Age / kFadeSeconds, (total - m_Age) / kFadeSeconds});
  // Fading wants every frame; held still, the frame where it starts to fade out.
  const float fadeOut = kFadeSeconds + kShownSeconds;
  if (m_Age < kFadeSeconds || m_Age >= fadeOut) FrameDemand::NextFrame();
  else FrameDemand::In(fadeOut - m_Age);
}

void UISaveNotice::ReportState(StateJson& report) const {
  if (showing()) report["notice"] = Texts::Get(kText);
}

}  // namespace pim
