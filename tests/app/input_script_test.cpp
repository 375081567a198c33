// Input scripts: what each good line becomes, and the line and reason each bad one is refused with.
#include <gtest/gtest.h>

#include "app/input_script.h"
#include "platform/backend/headless/headless_backend.h"

namespace pim {
namespace {

// Parses short scripts for a 1080x1920 screen at 0.1 s a frame and compares the events, the run
// length or the exact error text. The last test plays a parsed script through a headless backend,
// frame by frame. Parse gives back a value that tests false when it refuses a script, and the
// reason lands in the caller's string. A frames count of 0 stands for a run without --frames,
// whose length follows from the script; 29 or 30 here fixes the run.
InputScript::Limits Screen(int frames = 0) {
  InputScript::Limits limits;
  limits.width = 1080;
  limits.height = 1920;
  limits.frameSeconds = 0.1;
  limits.frames = frames;
  return limits;
}

TEST(InputScriptTest, GoodLinesBecomeTimedEvents) {
  const char* text =
      "# a drag, then the keys\n"
      "\n"
      "at 0.35 press 540 1200   # on frame 4: the first whose clock reaches 0.35 s\n"
      "move 600.5 1300\n"
      "  release 600 1300\n"
      "at 0.6 release\n"
      "at 0.6 key back\n"
      "key F\r\n";
  std::string error;
  auto script = InputScript::Parse(text, Screen(), error);
  ASSERT_TRUE(script) << error;
  struct Want {
    InputEvent::Kind kind;
    int frame;
    Vec2 point;
    bool hasPoint;
    Key key;
    int line;
  };
  // Frames count from 0, and frame f ends at (f + 1) * 0.1 s: 0.35 s falls on frame 3, which ends
  // at 0.4, and 0.6 s on frame 5. A line without a time comes one frame after the line above it,
  // so the move lands on 4 and the last key on 6. Lines may share a frame, as the three on frame 5
  // do.
  const Want want[] = {
      {InputEvent::Kind::Press, 3, {540, 1200}, true, Key::None, 3},
      {InputEvent::Kind::Move, 4, {600.5f, 1300}, true, Key::None, 4},
      {InputEvent::Kind::Release, 5, {600, 1300}, true, Key::None, 5},
      {InputEvent::Kind::Release, 5, {}, false, Key::None, 6},
      {InputEvent::Kind::Key, 5, {}, false, Key::Escape, 7},
      {InputEvent::Kind::Key, 6, {}, false, Key::F, 8},
  };
  ASSERT_EQ(script->events().size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const InputEvent& e = script->events()[i];
    EXPECT_EQ(e.kind, want[i].kind);
    EXPECT_EQ(e.frame, want[i].frame);
    EXPECT_EQ(e.hasPoint, want[i].hasPoint);
    // A release may come without a point, so the point is compared only where the script gave one.
    if (e.hasPoint) {
      EXPECT_EQ(e.point, want[i].point);
    }
    EXPECT_EQ(e.key, want[i].key);
    EXPECT_EQ(e.line, want[i].line);
  }
  // Without --frames the run lasts a second past its last line.
  EXPECT_EQ(script->RunFrames(), 6 + 1 + InputScript::kSettleFrames);
  // Time 0 is the lower edge: it gives frame 0, not a frame before the run. The key's name is in
  // lower case here, where F above was a capital.
  auto last = InputScript::Parse("at 0 key f12\r\n", Screen(), error);
  ASSERT_TRUE(last) << error;
  EXPECT_EQ(last->events().at(0).key, Key::F12);
  EXPECT_EQ(last->events().at(0).frame, 0);
  EXPECT_EQ(InputScript::Parse("# nothing\n", Screen(30), error)->RunFrames(), 30);
}

TEST(InputScriptTest, BadLinesAreRefusedByLineAndReason) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"press 1 2\njump 3 4\n", "line 2: unknown action 'jump' (press, move, release, key or resize)"},
      {"at press 1 2", "line 1: 'at' takes a time in seconds from 0, such as 'at 1.5 press 540 1200'"},
      {"at -1 press 1 2", "line 1: 'at' takes a time in seconds from 0, such as 'at 1.5 press 540 1200'"},
      {"at 2", "line 1: 'at 2' needs an action: press, move, release, key or resize"},
      {"at 1 press 1 2\nat 0.5 release", "line 2: 'at 0.5' comes before the line above it"},
      {"press 540", "line 1: 'press' takes X and Y in pixels"},
      {"release 5", "line 1: 'release' takes X and Y in pixels or nothing"},
      {"move 1x 2", "line 1: 'move' takes X and Y in pixels, not '1x 2'"},
      {"move nan 2", "line 1: 'move' takes X and Y in pixels, not 'nan 2'"},
      {"\n\nmove 1081 5", "line 3: 1081 5 lies off the 1080x1920 screen"},
      {"key", "line 1: 'key' takes one key name: back, escape, enter, space, a letter, a digit or f1 to f12"},
      {"key f13", "line 1: 'key' takes one key name: back, escape, enter, space, a letter, a digit or f1 to f12"},
      {"key back now", "line 1: 'key' takes one key name: back, escape, enter, space, a letter, a digit or f1 to f12"},
      {"at 3 key back", "line 1: falls on frame 30 of a run of 29 frames"},
      // A resize takes whole pixels in the range --size allows, and the screen it leaves bounds the points.
      {"resize 15 800", "line 1: 'resize' takes a width and a height in whole pixels, each from 16 to 8192"},
      {"resize 800 8193", "line 1: 'resize' takes a width and a height in whole pixels, each from 16 to 8192"},
      {"resize 800.5 600", "line 1: 'resize' takes a width and a height in whole pixels, each from 16 to 8192"},
      {"resize 800", "line 1: 'resize' takes a width and a height in whole pixels, each from 16 to 8192"},
      {"resize 400 1500\nmove 401 5", "line 2: 401 5 lies off the 400x1500 screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // The run of 29 frames matters only to "at 3 key back": 3 s at 0.1 s a frame is the 30th
    // frame, counted from 1 in the message. The other cases fail for their own reason first.
    EXPECT_FALSE(InputScript::Parse(c.text, Screen(29), error));
    EXPECT_EQ(error, c.error);
  }
  // Without --frames the script decides the run, but no run lasts longer than --frames may ask for.
  std::string error;
  EXPECT_FALSE(InputScript::Parse("key a\nat 100000.1 key back", Screen(), error));
  EXPECT_EQ(error, "line 2: falls on frame 1000001, past the longest run of 1000000 frames");
  // 99999.95 s falls on the 1000000th frame, the last one allowed. The settling frames that
  // normally follow the last line no longer fit, so the run is cut to the maximum.
  auto last = InputScript::Parse("at 99999.95 key back", Screen(), error);
  ASSERT_TRUE(last) << error;
  EXPECT_EQ(last->RunFrames(), CommandLine::kMaxFrames);
}

// The backend gets each frame's events before that frame, with y turned to count from the bottom of the
// screen as it is then: a resize in the middle of a drag turns the points after it by the new height.
TEST(InputScriptTest, DeliversEachFrameItsEventsOnTheScreenOfTheMoment) {
  std::string error;
  // The press falls on frame 0, the timed move on 2, then the resize on 3, the second move on 4
  // and the release on 5. Frame 1 has no event and must keep the state of frame 0.
  auto script = InputScript::Parse("press 100 1900\nat 0.3 move 200 1800\nresize 1920 1080\nmove 1900 1000\nrelease",
                                   Screen(), error);
  ASSERT_TRUE(script) << error;
  HeadlessBackend backend(1080, 1920, 0.1);
  InputState input;
  BackendEvents events;
  // Expected y is the height less the script's y: 1920 - 1900 = 20 and 1920 - 1800 = 120, then
  // 1080 - 1000 = 80 after the resize. On frame 3 the pointer keeps 120, since the resize does not
  // turn a point already delivered. The press and release flags each last one frame, while held
  // spans frames 0 to 4.
  const struct {
    bool pressed, held, released;
    Vec2 pointer;
    int width, height;
  } frames[] = {{true, true, false, {100, 20}, 1080, 1920},    {false, true, false, {100, 20}, 1080, 1920},
                {false, true, false, {200, 120}, 1080, 1920},  {false, true, false, {200, 120}, 1920, 1080},
                {false, true, false, {1900, 80}, 1920, 1080},  {false, false, true, {1900, 80}, 1920, 1080}};
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    // Events go to the backend before it is polled, so that they show in the input of this same
    // frame.
    script->Deliver(f, backend);
    input.BeginFrame();
    backend.PollEvents(input, events);
    EXPECT_EQ(input.pressed, frames[f].pressed);
    EXPECT_EQ(input.held, frames[f].held);
    EXPECT_EQ(input.released, frames[f].released);
    EXPECT_EQ(input.pointer, frames[f].pointer);
    EXPECT_EQ(backend.ScreenWidth(), frames[f].width);
    EXPECT_EQ(backend.ScreenHeight(), frames[f].height);
  }
}

}  // namespace
}  // namespace pim
