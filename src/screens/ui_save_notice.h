// Tells the player once, in a small label over whatever is on screen, that the device refuses their
// progress for now (the run keeps it and tries again; see FallbackSettingsStore).
#pragma once

#include "platform/core/component.h"
#include "platform/core/state_reporter.h"

namespace pim {

class CanvasGroup;

class UISaveNotice : public Component, public StateReporter {
 public:
  static constexpr const char* kText = "notice.cant_save";  // the key of its text
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kShownSeconds = 4;  // fully shown, between the fades

  // Set by the layout: the label's panel, inactive until it tells, and the group that fades it.
  GameObject* m_Toast = nullptr;
  CanvasGroup* m_Fade = nullptr;

  void Update() override;
  bool showing() const { return m_Age >= 0; }
  // "notice": the text, in the language in use, while it shows.
  void ReportState(StateJson& report) const override;

 private:
  bool m_Told = false;
  float m_Age = -1;  // seconds since it appeared; negative while hidden
};

}  // namespace pim
