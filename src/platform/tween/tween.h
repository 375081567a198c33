// Tweens: move, scale, rotate or animate a value of a target object over time, with easing and loops.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/flow/easing.h"
#include "platform/flow/inplace_function.h"

namespace pim {

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  enum class Kind { Position, LocalPosition, Scale, Rotation, Value, Vector, Delay };

  Tween& SetEase(Ease ease) { m_Ease = ease; return *this; }
  Tween& SetDelay(float seconds) { m_Delay = seconds; return *this; }
  // loops counts plays in all; -1 plays for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { m_Loops = loops; m_LoopType = type; return *this; }
  Tween& OnUpdate(InplaceFunction<void()> fn) { m_OnUpdate = std::move(fn); return *this; }
  Tween& OnComplete(InplaceFunction<void()> fn) { m_OnComplete = std::move(fn); return *this; }

  std::uint64_t id() const { return m_Id; }

 private:
  friend class TweenManager;

  std::uint64_t m_Id = 0;
  Kind m_Kind = Kind::Delay;
  Weak<GameObject> m_Target;
  ObjectId m_TargetId;
  Vec3 m_From, m_To;
  bool m_FromSet = false;  // moves, scales and rotations start from wherever the target is when they begin
  float m_Duration = 0;
  float m_Delay = 0;
  float m_Elapsed = 0;
  int m_Loops = 1;
  int m_LoopsDone = 0;
  LoopType m_LoopType = LoopType::Restart;
  Ease m_Ease = Ease::OutQuad;
  bool m_Started = false;
  bool m_Dead = false;
  InplaceFunction<void(float)> m_SetFloat;
  InplaceFunction<void(Vec3)> m_SetVector;
  InplaceFunction<void()> m_OnUpdate;
  InplaceFunction<void()> m_OnComplete;
};

// Names a tween for later control; safe after the tween has ended.
struct TweenHandle {
  std::uint64_t id = 0;
};

// Every engine has one, made the first time its tweens are asked for.
class TweenManager : public FrameSystem {
 public:
  TweenManager() = default;
  ~TweenManager() override = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The running engine's tweens; none without an engine.
  static TweenManager* Current();

  // The returned reference is for chaining setters now; keep a TweenHandle for later.
  Tween& Move(GameObject* target, Vec3 to, float duration);
  Tween& MoveLocal(GameObject* target, Vec3 to, float duration);
  Tween& Scale(GameObject* target, Vec3 to, float duration);
  Tween& Rotate(GameObject* target, Vec3 eulerTo, float duration);
  Tween& Value(GameObject* target, float from, float to, float duration, InplaceFunction<void(float)> setter);
  Tween& Vector(GameObject* target, Vec3 from, Vec3 to, float duration, InplaceFunction<void(Vec3)> setter);
  Tween& Delay(GameObject* target, float seconds, InplaceFunction<void()> then);

  // Ends the tweens of the target; with complete, each jumps to its end and calls its completion first.
  int Kill(const GameObject* target, bool complete = false);
  void Kill(TweenHandle handle, bool complete = false);
  bool IsActive(TweenHandle handle) const;
  bool IsTweening(const GameObject* target) const;
  std::size_t ActiveCount() const;

  void Update(float dt);
  void Advance(float dt) override { Update(dt); }
  // A tween still in its delay, or a plain delay without an update hook, is a wait; any other moves now.
  double SecondsUntilDue() const override;

 private:
  Tween& Make(Tween::Kind kind, GameObject* target, float duration, Vec3 to = {});
  void Apply(Tween& t, float eased);
  void Finish(Tween& t, bool callComplete);
  void Capture(Tween& t);
  void Compact();

  std::vector<Tween*> m_Active;
  std::vector<std::unique_ptr<Tween>> m_Storage;
  std::vector<Tween*> m_Free;
  std::uint64_t m_NextId = 1;
  bool m_Updating = false;
  bool m_NeedsCompact = false;
};

// The game's spelling: Tweens::Move(obj, to, 0.2f).SetEase(Ease::InOutQuad).
class Tweens {
 public:
  static Tween& Move(GameObject* t, Vec3 to, float d) { return M().Move(t, to, d); }
  static Tween& MoveLocal(GameObject* t, Vec3 to, float d) { return M().MoveLocal(t, to, d); }
  static Tween& Scale(GameObject* t, Vec3 to, float d) { return M().Scale(t, to, d); }
  static Tween& Rotate(GameObject* t, Vec3 to, float d) { return M().Rotate(t, to, d); }
  static Tween& Value(GameObject* t, float from, float to, float d, InplaceFunction<void(float)> set) {
    return M().Value(t, from, to, d, std::move(set));
  }
  static Tween& Vector(GameObject* t, Vec3 from, Vec3 to, float d, InplaceFunction<void(Vec3)> set) {
    return M().Vector(t, from, to, d, std::move(set));
  }
  static Tween& Delay(GameObject* t, float s, InplaceFunction<void()> then) { return M().Delay(t, s, std::move(then)); }
  static int Kill(const GameObject* target, bool complete = false) { return M().Kill(target, complete); }
  static std::size_t ActiveCount() { return M().ActiveCount(); }

 private:
  static TweenManager& M() { return *TweenManager::Current(); }
};

}  // namespace pim
