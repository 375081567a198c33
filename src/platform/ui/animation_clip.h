// Keyed animation data: curves of scale, position, alpha and rotation over time, and timed events.
#pragma once

#include <string>
#include <vector>

#include "platform/flow/easing.h"

namespace pim {

struct Keyframe {
  float time = 0;
  float value = 0;
  Ease ease = Ease::Linear;  // shape of the way from this key to the next
};

class AnimationCurve {
 public:
  // Keys are kept sorted by time.
  void AddKey(float time, float value, Ease ease = Ease::Linear);
  float Evaluate(float time) const;
  float duration() const { return m_Keys.empty() ? 0 : m_Keys.back().time; }
  const std::vector<Keyframe>& keys() const { return m_Keys; }

 private:
  std::vector<Keyframe> m_Keys;
};

enum class AnimProperty { Scale, ScaleX, ScaleY, PositionX, PositionY, Rotation, Alpha };

struct AnimationTrack {
  std::string path;  // child path from the animated object ("" is the object itself; "a/b" walks down)
  AnimProperty property = AnimProperty::Scale;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string function;  // the name a component registered with the animator
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  float length = 0;  // 0 takes the last key's time
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  // Builder: adds a key to the track for (path, property), creating the track on first use.
  AnimationClip& Key(const std::string& path, AnimProperty property, float time, float value, Ease ease = Ease::Linear);
  AnimationClip& Event(float time, std::string function);
  float Length() const;
};

}  // namespace pim
