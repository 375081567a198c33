// The backdrop's pace: its shapes move in steps at moments they all share, and come to rest a while after the
// last touch, to set off again, gently, at the next one.
#pragma once

namespace pim {

class DriftClock {
 public:
  // Ten steps a second: a drift of a pixel or two each at a phone's scale, which still reads as a slow rise,
  // for a sixth of the frames.
  static constexpr double kStepSeconds = 0.1;
  // Untouched this long, the drift slows to a stop over kSettleSeconds; a touch brings it back as gently.
  static constexpr double kAwakeSeconds = 10;
  static constexpr double kSettleSeconds = 2;

  // Once a frame, with the frame clock and whether the player touched anything in it. True when the frame
  // is one of the steps: drift() then says how far the shapes move, in seconds of motion at full pace.
  // Held (behind a popup), the shapes stay where they are and nothing is due; they go on from there after.
  bool Advance(double now, bool touched, bool held = false);
  bool stepped() const { return m_Stepped; }
  float drift() const { return m_Drift; }
  // The frame clock's time of the next step; infinity once the drift has come to rest.
  double nextStep() const;
  // From 1 (full pace) to 0 (at rest), eased.
  double Pace(double now) const;

 private:
  double RawPace(double now) const;

  double m_LastTouch = 0;
  double m_WakeStart = -1;  // a touch during the rest or the slowing: the pace picks up from there
  double m_LastStep = 0;
  long long m_Step = 0;
  bool m_Stepped = false;
  bool m_Held = false;
  float m_Drift = 0;
  double m_Now = 0;
};

}  // namespace pim
