// A part of the frame loop that lives above the core (the tweens, for one), so the core needn't know it.
#pragma once

namespace pim {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Once a frame, after Update and the frame's sequences, before rendering.
  virtual void Advance(float dt) = 0;
  // Seconds of the frame clock until it has something to do again: 0 for the next frame (what a system that
  // cannot tell must say), infinity for nothing until something starts it.
  virtual double SecondsUntilDue() const { return 0; }
};

}  // namespace pim
