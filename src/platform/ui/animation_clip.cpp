// Curve sampling and clip building.
#include "platform/ui/animation_clip.h"

#include <algorithm>

namespace pim {

// Inserting at the upper bound puts a key after those already at the same time, so two keys at one
// time make a step in the order they were added. With keys (0, 0), (1, 5) and (1, 9), the curve
// climbs towards 5 and reads 9 from time 1 on.
void AnimationCurve::AddKey(float time, float value, Ease ease) {
  auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  m_Keys.insert(it, Keyframe{time, value, ease});
}

float AnimationCurve::Evaluate(float t) const {
  if (m_Keys.empty()) return 0;
  if (t <= m_Keys.front().time) return m_Keys.front().value;
  if (t >= m_Keys.back().time) return m_Keys.back().value;
  // The two end checks above leave t strictly inside the keys, so this search finds neither begin
  // nor end and both neighbours exist.
  auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1;
  // The left key's ease shapes the stretch. Linear keys (0, 10) and (2, 20) at t = 0.5 give u =
  // 0.25 and 12.5.
  return a.value + (b.value - a.value) * pim::Evaluate(a.ease, u);
}

AnimationClip& AnimationClip::Key(const std::string& path, AnimProperty property, float time, float value, Ease ease) {
  for (AnimationTrack& t : tracks) {
    if (t.path == path && t.property == property) {
      t.curve.AddKey(time, value, ease);
      return *this;
    }
  }
  tracks.push_back({path, property, {}});
  tracks.back().curve.AddKey(time, value, ease);
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function) {
  events.push_back({time, std::move(function)});
  // The stable sort keeps events of equal time in the order added, which is also the order they
  // fire in.
  std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return *this;
}

float AnimationClip::Length() const {
  // A set length wins even when keys run past it; otherwise the latest key or event decides.
  if (length > 0) return length;
  float l = 0;
  for (const AnimationTrack& t : tracks) l = std::max(l, t.curve.duration());
  for (const AnimationEvent& e : events) l = std::max(l, e.time);
  return l;
}

}  // namespace pim
