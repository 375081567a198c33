// A part of the frame loop that lives above the core (the tweens, for one), so the core needn't know it.
#pragma once

namespace pim {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // Once a frame, after Update and the frame's sequences, before rendering.
  virtual void Advance(float dt) = 0;
};

}  // namespace pim
