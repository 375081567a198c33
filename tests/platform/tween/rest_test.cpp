// A loop that sleeps whenever nothing is due: timers, delays and tweens still land when they would have in a
// loop that ran every frame, and nothing that moves lets it sleep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/base/engine_context.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/tween/tween.h"

namespace pim {
namespace {

using Events = std::vector<std::pair<std::string, double>>;

void Note(Events& events, const char* what) { events.emplace_back(what, Time::timeAsDouble()); }

// Waits on the clock by itself, as a component polling a time does, saying when it will look again.
class Alarm : public Component {
 public:
  double at = 0;
  Events* events = nullptr;
  void Update() override {
    if (at <= 0) return;
    if (Time::timeAsDouble() + 1e-6 >= at) {
      if (events) Note(*events, "alarm");
      at = 0;
      return;
    }
    FrameDemand::At(at);
  }
};

class Host : public Component {};

Coroutine Script(GameObject* target, Alarm* alarm, Events& events, bool& done) {
  co_await WaitForSeconds{1.0f};
  Note(events, "waited");
  Tweens::Move(target, {5, 0, 0}, 0.5f)
      .SetDelay(1.5f)
      .OnUpdate([&events] {
        if (events.back().first != "moving") Note(events, "moving");
      })
      .OnComplete([&events] { Note(events, "moved"); });
  Tweens::Delay(target, 0.75f, [&events] { Note(events, "delay"); });
  alarm->at = Time::timeAsDouble() + 4.0;
  co_await WaitForSeconds{6.0f};
  Note(events, "done");
  done = true;
}

struct Played {
  Events events;
  int frames = 0;
};

enum class Sleep { Never, OnTime, ALittleLate };

// Steps the script to its end; a resting run sleeps as a window does whenever the last frame said nothing
// was due before the next, waking when it is due or, as on a busy machine, a frame late.
Played Play(Sleep sleep) {
  EngineContext context;
  constexpr double kStep = 1.0 / 60.0;
  HeadlessBackend backend(1080, 1920, kStep);
  Engine engine(backend);
  Played run;
  bool done = false;
  GameObject* target = engine.scene().CreateObject("target");
  Alarm* alarm = engine.scene().CreateObject("alarm")->AddComponent<Alarm>();
  alarm->events = &run.events;
  Host* host = engine.scene().CreateObject("host")->AddComponent<Host>();
  host->StartCoroutine(Script(target, alarm, run.events, done));
  while (!done && run.frames < 2000) {
    engine.Step();
    ++run.frames;
    const double due = engine.secondsUntilDue();
    if (sleep != Sleep::Never && due > kStep) backend.Rest(sleep == Sleep::OnTime ? due - kStep : due);
  }
  EXPECT_TRUE(done);
  return run;
}

TEST(RestTest, SleepingUntilDueKeepsEveryTimerDelayAndTweenOnTime) {
  const Played everyFrame = Play(Sleep::Never);
  const Played onTime = Play(Sleep::OnTime);
  const Played late = Play(Sleep::ALittleLate);
  ASSERT_EQ(everyFrame.events.size(), 6u);
  for (const Played* run : {&onTime, &late}) ASSERT_EQ(run->events.size(), everyFrame.events.size());
  for (std::size_t i = 0; i < everyFrame.events.size(); ++i) {
    SCOPED_TRACE(everyFrame.events[i].first);
    EXPECT_EQ(onTime.events[i].first, everyFrame.events[i].first);
    // At most a frame apart: a delay summed from sixtieths of a second in floats may come out a hair short.
    EXPECT_NEAR(onTime.events[i].second, everyFrame.events[i].second, 1.0 / 60.0 + 1e-4);
    EXPECT_EQ(late.events[i].first, everyFrame.events[i].first);
    EXPECT_GE(late.events[i].second, everyFrame.events[i].second - 1.0 / 60.0) << "a late wake never makes anything early";
  }
  // What starts as the loop wakes starts from its own frame: the move takes its half second however late.
  const auto moving = [](const Played& run) { return run.events[3].second - run.events[2].second; };
  ASSERT_EQ(everyFrame.events[2].first, "moving");
  EXPECT_NEAR(moving(late), moving(everyFrame), 1.0 / 60.0 + 1e-4);
  // The move's half second runs every frame; the waits around it are slept through.
  EXPECT_GT(onTime.frames, 30);
  EXPECT_LT(onTime.frames, everyFrame.frames / 5);
}

Coroutine Forever() {
  for (;;) co_await NextFrame;
}

// What the last frame leaves to do, by kind of work.
TEST(FrameDueTest, WhatRunsSaysWhenTheNextFrameIsDue) {
  struct Case {
    const char* what;
    void (*start)(GameObject&, HeadlessBackend&);
    double due;
  };
  const double never = FrameDemand::kNever;
  const Case cases[] = {
      {"nothing", [](GameObject&, HeadlessBackend&) {}, never},
      {"a sequence waiting two seconds", [](GameObject& o, HeadlessBackend&) {
         o.AddComponent<Host>()->StartCoroutine([]() -> Coroutine { co_await WaitForSeconds{2}; }());
       }, 2},
      {"a sequence waiting for each frame",
       [](GameObject& o, HeadlessBackend&) { o.AddComponent<Host>()->StartCoroutine(Forever()); }, 0},
      {"a tween in its delay", [](GameObject& o, HeadlessBackend&) { Tweens::Scale(&o, {2, 2, 2}, 1).SetDelay(1.5f); }, 1.5},
      {"a tween under way", [](GameObject& o, HeadlessBackend&) { Tweens::Scale(&o, {2, 2, 2}, 1); }, 0},
      {"a plain delay", [](GameObject& o, HeadlessBackend&) { Tweens::Delay(&o, 3, [] {}); }, 3},
      {"a delay that reports each frame",
       [](GameObject& o, HeadlessBackend&) { Tweens::Delay(&o, 3, [] {}).OnUpdate([] {}); }, 0},
      {"a component's own alarm",
       [](GameObject& o, HeadlessBackend&) { o.AddComponent<Alarm>()->at = Time::timeAsDouble() + 0.75; }, 0.75},
      {"a finger held down", [](GameObject&, HeadlessBackend& b) { b.PressAt({10, 10}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineContext context;
    HeadlessBackend backend(1080, 1920, 1.0 / 60.0);
    Engine engine(backend);
    GameObject* o = engine.scene().CreateObject("o");
    engine.Step();
    c.start(*o, backend);
    engine.Step();
    if (std::isinf(c.due)) {
      EXPECT_TRUE(std::isinf(engine.secondsUntilDue())) << engine.secondsUntilDue();
    } else {
      // Measured from the frame after the one that started it.
      EXPECT_NEAR(engine.secondsUntilDue(), c.due == 0 ? 0 : c.due - 1.0 / 60.0, 1e-4);
    }
    EXPECT_EQ(backend.due(), engine.secondsUntilDue()) << "the backend hears it";
  }
}

}  // namespace
}  // namespace pim
