// Steps, slowing and waking of the backdrop's drift.
#include "rewards/drift_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pim {

double DriftClock::RawPace(double now) const {
  const double slowing = 1 - (now - m_LastTouch - kAwakeSeconds) / kSettleSeconds;
  const double waking = m_WakeStart < 0 ? 1 : (now - m_WakeStart) / kSettleSeconds;
  return std::clamp(std::min(slowing, waking), 0.0, 1.0);
}

double DriftClock::Pace(double now) const {
  const double x = RawPace(now);
  return x * x * (3 - 2 * x);
}

bool DriftClock::Advance(double now, bool touched, bool held) {
  m_Now = now;
  m_Held = held;
  if (touched) {
    // Picks up from the pace it had, so a touch while slowing never makes it jump.
    const double pace = RawPace(now);
    m_WakeStart = pace < 1 ? now - pace * kSettleSeconds : -1;
    m_LastTouch = now;
  }
  const auto step = static_cast<long long>(std::floor(now / kStepSeconds));
  m_Stepped = step > m_Step && !held;
  if (held) {
    m_Step = step;
    m_LastStep = now;
  }
  if (!m_Stepped) return false;
  // A late frame (a stall, the end of a rest) moves at most two steps' worth, never a leap.
  const double elapsed = std::min(now - m_LastStep, 2 * kStepSeconds);
  m_Drift = static_cast<float>(elapsed * Pace(now));
  m_Step = step;
  m_LastStep = now;
  return true;
}

double DriftClock::nextStep() const {
  const double next = static_cast<double>(m_Step + 1) * kStepSeconds;
  // At rest once the last step has found no pace left, until a touch.
  if (m_Held || (RawPace(m_Now) <= 0 && RawPace(next) <= 0)) return std::numeric_limits<double>::infinity();
  return next;
}

}  // namespace pim
