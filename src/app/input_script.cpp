// Reading input scripts strictly, and playing them into the headless backend frame by frame.
#include "app/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/backend/headless/headless_backend.h"
#include "platform/base/decimal.h"

namespace pim {
namespace {

// A plain decimal from 0 up, such as 12, 0.5 or 1e3.
std::optional<double> Number(const std::string& text) {
  // Requiring a digit or a point first keeps out signs, and words such as "inf" or "nan", whatever
  // ParseDecimal would make of them.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return std::nullopt;
  const std::optional<double> v = ParseDecimal(text);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

// The text's lines, without their line ends (\n, or \r\n as a file from another system has them).
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into text, which must outlive them. A final '\n' adds no empty line: "a\nb\n"
  // gives two. The '\r' of a "\r\n" is still on the view, and Words drops it as a separator.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Words between spaces and tabs.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  for (;;) {
    at = line.find_first_not_of(" \t\r\v\f", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = line.find_first_of(" \t\r\v\f", at);
    // For the last word end may be npos. substr then cuts the oversized count to what is left, and
    // the next search from npos finds nothing, which ends the loop.
    words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// The arithmetic needs the letters, the digits and F1 to F12 to stand in unbroken order in Key. An
// unknown name gives Key::None, which Parse turns into an error.
Key KeyNamed(const std::string& name) {
  const std::string n = Lower(name);
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
  // A lone "f" has already been taken as the letter. "f12" reads k = 12 and gives F1 + 11; "f13"
  // fails the range and "f1x" the end test, and both fall through to the table.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    int k = 0;
    auto [ptr, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), k);
    if (ec == std::errc() && ptr == n.data() + n.size() && k >= 1 && k <= 12)
      return static_cast<Key>(static_cast<int>(Key::F1) + k - 1);
  }
  struct Named {
    const char* name;
    Key key;
  };
  static const Named kNames[] = {{"back", Key::Escape},      {"escape", Key::Escape}, {"enter", Key::Enter},
                                 {"space", Key::Space},      {"tab", Key::Tab},       {"backspace", Key::Backspace},
                                 {"left", Key::Left},        {"right", Key::Right},   {"up", Key::Up},
                                 {"down", Key::Down}};
  for (const Named& k : kNames) {
    if (n == k.name) return k.key;
  }
  return Key::None;
}

}  // namespace

// Turns each line that has words into one event, on frames that never go backwards; Deliver
// depends on that order. The first bad line ends the parse and the events read so far are dropped.
std::optional<InputScript> InputScript::Parse(std::string_view text, const Limits& limits, std::string& error) {
  InputScript script;
  int width = limits.width, height = limits.height;  // the screen as the lines so far have left it
  int number = 0;
  // Starts at -1 so that a first line without 'at' lands on frame 0.
  int previous = -1;
  for (std::string_view line : Lines(text)) {
    // Blank and comment lines count too, so the number in a message matches the file.
    ++number;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
    if (w.empty()) continue;

    InputEvent e;
    e.line = number;
    std::size_t at = 0;
    if (w[0] == "at") {
      const std::optional<double> seconds = w.size() > 1 ? Number(w[1]) : std::nullopt;
      if (!seconds) return fail("'at' takes a time in seconds from 0, such as 'at 1.5 press 540 1200'");
      // Turns a time into the frame that reaches it, counted from 0. With frames of 0.02 s, 'at
      // 1.5' gives 75 and so frame 74. The 1e-6 stops a tiny rounding excess from pushing ceil up
      // to 76. The cap of 1e9 keeps the cast to int in range, and max puts 'at 0' on frame 0.
      const double frames = std::ceil(*seconds / limits.frameSeconds - 1e-6);
      e.frame = std::max(0, static_cast<int>(std::min(frames, 1e9)) - 1);
      if (e.frame < previous) return fail("'at " + w[1] + "' comes before the line above it");
      at = 2;
      if (w.size() == 2) return fail("'at " + w[1] + "' needs an action: press, move, release, key or resize");
    } else {
      // Without 'at', an event falls one frame after the line before it. To put two events on the
      // same frame, give both the same time.
      e.frame = previous + 1;
    }
    const std::string& action = w[at];
    const std::size_t args = w.size() - at - 1;
    if (action == "press" || action == "move" || action == "release") {
      e.kind = action == "press" ? InputEvent::Kind::Press : action == "move" ? InputEvent::Kind::Move : InputEvent::Kind::Release;
      if (args == 0 && e.kind == InputEvent::Kind::Release) {
        e.hasPoint = false;
      } else if (args == 2) {
        const std::optional<double> x = Number(w[at + 1]), y = Number(w[at + 2]);
        if (!x || !y) return fail("'" + action + "' takes X and Y in pixels, not '" + w[at + 1] + " " + w[at + 2] + "'");
        // Checked against the size left by the last resize above this line. The far edges
        // themselves, x == width and y == height, are allowed.
        if (*x > width || *y > height)
          return fail(w[at + 1] + " " + w[at + 2] + " lies off the " + std::to_string(width) + "x" +
                      std::to_string(height) + " screen");
        e.point = {static_cast<float>(*x), static_cast<float>(*y)};
        e.hasPoint = true;
      } else {
        return fail("'" + action + "' takes X and Y in pixels" + (e.kind == InputEvent::Kind::Release ? " or nothing" : ""));
      }
    } else if (action == "key") {
      e.kind = InputEvent::Kind::Key;
      // A wrong number of words and an unknown name both end as Key::None, so one message covers
      // them.
      e.key = args == 1 ? KeyNamed(w[at + 1]) : Key::None;
      if (e.key == Key::None)
        return fail("'key' takes one key name: back, escape, enter, space, a letter, a digit or f1 to f12");
    } else if (action == "resize") {
      e.kind = InputEvent::Kind::Resize;
      const std::optional<double> x = args == 2 ? Number(w[at + 1]) : std::nullopt, y = args == 2 ? Number(w[at + 2]) : std::nullopt;
      auto side = [](std::optional<double> v) {
        return v && *v == std::floor(*v) && *v >= CommandLine::kMinSide && *v <= CommandLine::kMaxSide;
      };
      if (!side(x) || !side(y))
        return fail("'resize' takes a width and a height in whole pixels, each from " + std::to_string(CommandLine::kMinSide) +
                    " to " + std::to_string(CommandLine::kMaxSide));
      width = static_cast<int>(*x);
      height = static_cast<int>(*y);
    } else {
      return fail("unknown action '" + action + "' (press, move, release, key or resize)");
    }
    // Each event keeps the screen size in force at its line, so Deliver can flip y correctly on
    // both sides of a resize. A resize event carries its new size.
    e.width = width;
    e.height = height;
    if (limits.frames > 0 && e.frame >= limits.frames)
      return fail("falls on frame " + std::to_string(e.frame + 1) + " of a run of " + std::to_string(limits.frames) +
                  " frames");
    if (e.frame >= limits.maxFrames)
      return fail("falls on frame " + std::to_string(e.frame + 1) + ", past the longest run of " +
                  std::to_string(limits.maxFrames) + " frames");
    previous = e.frame;
    script.m_Events.push_back(e);
  }
  // Without a set length, the run goes on for kSettleFrames after the last event, capped at the
  // longest run. A last event on frame 89 asks for 90 + kSettleFrames frames.
  script.m_RunFrames =
      limits.frames > 0 ? limits.frames : std::min(script.LastFrame() + 1 + kSettleFrames, limits.maxFrames);
  return script;
}

// Call with rising frame numbers. m_Next only moves forward, so an event is played once, and <=
// also picks up events of a frame that was skipped. The loop may stop at the first later event
// because Parse keeps them in order.
void InputScript::Deliver(int frame, HeadlessBackend& backend) {
  for (; m_Next < m_Events.size() && m_Events[m_Next].frame <= frame; ++m_Next) {
    // Script points count y from the top, so on a screen 1920 high a y of 1200 becomes 720 for the
    // backend.
    const InputEvent& e = m_Events[m_Next];
    // The backend counts pixels from the bottom left, as the pointer does.
    const Vec2 screen{e.point.x, static_cast<float>(e.height) - e.point.y};
    switch (e.kind) {
      case InputEvent::Kind::Press: backend.PressAt(screen); break;
      case InputEvent::Kind::Move: backend.MoveTo(screen); break;
      case InputEvent::Kind::Release:
        if (e.hasPoint) {
          backend.ReleaseAt(screen);
        } else {
          backend.Release();
        }
        break;
      case InputEvent::Kind::Key: backend.PressKey(e.key); break;
      case InputEvent::Kind::Resize: backend.SetScreenSize(e.width, e.height); break;
    }
  }
}

}  // namespace pim
