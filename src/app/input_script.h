// A scripted run's input: timed presses, moves, releases and keys read from a text file, one per line.
//
//   # a comment; blank lines are skipped
//   at 1.5 press 540 1200    at 1.5 s of the run's clock, press at x 540, y 1200
//   move 600 1300            a line without "at" comes one frame after the line before it
//   release 600 1300         (or "release" alone, where the pointer is)
//   key back                 the device back key; also escape, enter, space, tab, backspace, left, right,
//   key F                    up, down, a to z, 0 to 9 and f1 to f12, in either case
//   resize 1920 1080         the screen turns or the window is resized to 1920 × 1080 pixels (16 to 8192)
//
// Points are screen pixels from the top-left corner, as screenshots show them, on the screen as it is then.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "platform/base/math.h"
#include "platform/core/input.h"

namespace pim {

class HeadlessBackend;

struct InputEvent {
  enum class Kind { Press, Move, Release, Key, Resize };
  Kind kind = Kind::Move;
  int frame = 0;         // counted from 0, the run's first frame
  Vec2 point;            // pixels from the top-left corner
  bool hasPoint = false;
  Key key = Key::None;
  int width = 0, height = 0;  // a resize's new size; otherwise the screen's size at that line
  int line = 0;          // where it was written
};

class InputScript {
 public:
  struct Limits {
    int width = 1080, height = 1920;  // points must lie on the screen, as the script's resizes leave it
    double frameSeconds = 1.0 / 60.0;  // frame i runs at (i + 1) × this on the run's clock
    int frames = 0;                    // the run's length when given; 0 when the script decides it
    int maxFrames = CommandLine::kMaxFrames;  // no run lasts longer, whatever its script says
  };
  // How long a run lasts after its last scripted line when the frames are not given: one second.
  static constexpr int kSettleFrames = 60;

  // None, with error saying "line N: what is wrong", when a line is not one of the forms above, an "at"
  // goes back in time, a point is off the screen, a size is out of range, or a line falls after the run's
  // last frame or past the longest run.
  static std::optional<InputScript> Parse(std::string_view text, const Limits& limits, std::string& error);

  const std::vector<InputEvent>& events() const { return m_Events; }
  // The frame of the last line, or -1 for a script with none.
  int LastFrame() const { return m_Events.empty() ? -1 : m_Events.back().frame; }
  // Frames the run lasts: as given, or until kSettleFrames after the last line, at most the longest run.
  int RunFrames() const { return m_RunFrames; }

  // Scripts the backend with the events of that frame, before the frame runs; frames come in order.
  void Deliver(int frame, HeadlessBackend& backend);

 private:
  std::vector<InputEvent> m_Events;
  std::size_t m_Next = 0;
  int m_RunFrames = 0;
};

}  // namespace pim
