// Timed sequences: wait timing on the simulated clock, nesting, and stopping with their owner.
#include <vector>

#include "platform/core/scene.h"
#include "platform/flow/time.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

// Counts live frames so a test can see that a stopped sequence was freed.
int g_LiveFrames = 0;
// Held as a local in a sequence body, so it lives inside the coroutine frame: the count goes up
// when the body begins and down when the body ends or the suspended frame is destroyed.
struct FrameGuard {
  FrameGuard() { ++g_LiveFrames; }
  ~FrameGuard() { --g_LiveFrames; }
};

class Host : public Component {};

// The loop has no exit, so this sequence ends only when something outside destroys it. The vector
// is held by reference and must outlive every resume.
Coroutine TickEvery(float seconds, std::vector<std::uint64_t>& frames) {
  FrameGuard guard;
  for (;;) {
    co_await WaitForSeconds{seconds};
    frames.push_back(Time::frameCount());
  }
}

// Each number is logged right after a different kind of wait, so the length of the log tells which
// phase last resumed the sequence.
Coroutine Phases(std::vector<int>& log) {
  log.push_back(1);
  co_await NextFrame;
  log.push_back(2);
  co_await WaitForEndOfFrame{};
  log.push_back(3);
  co_await WaitForFixedUpdate{};
  log.push_back(4);
}

Coroutine Inner(std::vector<int>& log) {
  log.push_back(10);
  co_await NextFrame;
  log.push_back(11);
}

// The parent goes on in the same frame in which its child ends. Start logs 10; frame 1 logs 11, 12
// and the second child's 10; frame 2 logs 11 and 13.
Coroutine Outer(std::vector<int>& log) {
  co_await Inner(log);
  log.push_back(12);
  co_await Inner(log);
  log.push_back(13);
}

class CoroutineTest : public test::EngineTest {
 protected:
  CoroutineTest() : EngineTest(0.1) {}
  void SetUp() override {
    // The counter is shared by all tests in the process, so a count left by an earlier one must
    // not leak in.
    g_LiveFrames = 0;
    host = scene().CreateObject("host")->AddComponent<Host>();
    Frames(1);
  }
  Host* host = nullptr;
};

TEST_F(CoroutineTest, SecondsWaitResumesAtFirstFrameReachingTheDelay) {
  std::vector<std::uint64_t> frames;
  std::uint64_t start = Time::frameCount();
  host->StartCoroutine(TickEvery(0.3f, frames));
  // The seventh frame lies past the second tick but short of a third, so an early resume would
  // show as an extra entry.
  Frames(7);
  // 0.1 s frames: 0.3 s is reached on the third frame after the start, then every third frame.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{start + 3, start + 6}));
}

TEST_F(CoroutineTest, EachWaitKindResumesInItsPhase) {
  std::vector<int> log;
  host->StartCoroutine(Phases(log));
  EXPECT_EQ(log, std::vector<int>{1}) << "a sequence runs at once up to its first wait";
  Frames(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3})) << "end of frame comes later in the same frame";
  // The fixed-update wait begins at the end of the first frame, so it can only be met in the next
  // one.
  Frames(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(CoroutineTest, NestedSequencesResumeTheirParent) {
  std::vector<int> log;
  CoroutineHandle h = host->StartCoroutine(Outer(log));
  // Two frames complete the sequence; by the end of the third its handle must no longer count as
  // running.
  Frames(3);
  EXPECT_EQ(log, (std::vector<int>{10, 11, 12, 10, 11, 13}));
  EXPECT_FALSE(engine.coroutines().IsRunning(h));
}

Coroutine Instant(int& count) {
  ++count;
  co_return;
}

Coroutine ManyInstantChildren(int children, int& count, std::vector<int>& log) {
  for (int i = 0; i < children; ++i) co_await Instant(count);
  log.push_back(1);
  co_await NextFrame;
  log.push_back(2);
}

// Children that end without waiting hand back without growing the stack, however many there are.
TEST_F(CoroutineTest, ChildrenEndingAtOnceLetTheParentGoOn) {
  int count = 0;
  std::vector<int> log;
  // All the children run inside this call, before any frame, which is why the count is checked
  // straight away.
  host->StartCoroutine(ManyInstantChildren(200000, count, log));
  EXPECT_EQ(count, 200000);
  EXPECT_EQ(log, std::vector<int>{1});
  Frames(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

// Each level awaits its child first and then a frame of its own, so levels finish one frame apart,
// deepest first. The guard in each level makes the count equal the nesting depth still alive.
Coroutine Level(int depth, std::vector<int>& log) {
  FrameGuard guard;
  log.push_back(depth);
  if (depth < 3) co_await Level(depth + 1, log);
  co_await NextFrame;
  log.push_back(-depth);
}

TEST_F(CoroutineTest, DeepNestingResumesEachLevelInTurnAndStopsWhole) {
  std::vector<int> log;
  CoroutineHandle h = host->StartCoroutine(Level(1, log));
  EXPECT_EQ(g_LiveFrames, 3);
  // Frame 1 ends level 3 (-3) and lets level 2 begin its wait; frame 2 ends level 2 (-2) and
  // leaves level 1 waiting. Its -1 must never appear after the stop.
  Frames(2);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, -3, -2}));
  host->StopCoroutine(h);
  // Checked with no frame in between: stopping frees the suspended frame at once.
  EXPECT_EQ(g_LiveFrames, 0);
  Frames(2);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(CoroutineTest, StoppedSequencesNeverResumeAndAreFreed) {
  struct Case {
    const char* how;
    void (*stop)(Scene&, Host*, CoroutineHandle&);
    std::size_t resumes;  // a destroyed object lives, sequences included, to the end of that frame
  };
  const Case cases[] = {
      {"StopCoroutine", [](Scene&, Host* h, CoroutineHandle& c) { h->StopCoroutine(c); }, 2},
      {"StopAllCoroutines", [](Scene&, Host* h, CoroutineHandle&) { h->StopAllCoroutines(); }, 2},
      {"deactivation", [](Scene&, Host* h, CoroutineHandle&) { h->gameObject().SetActive(false); }, 2},
      {"destruction", [](Scene& s, Host* h, CoroutineHandle&) { s.Destroy(&h->gameObject()); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Every case gets its own owner, because deactivation and destruction leave theirs unfit for
    // the next case.
    Host* owner = scene().CreateObject("owner")->AddComponent<Host>();
    std::vector<std::uint64_t> frames;
    CoroutineHandle handle = owner->StartCoroutine(TickEvery(0.1f, frames));
    Frames(2);
    ASSERT_EQ(frames.size(), 2u);
    // Exactly one also proves that the previous case left no frame behind.
    ASSERT_EQ(g_LiveFrames, 1);
    c.stop(scene(), owner, handle);
    Frames(3);
    EXPECT_EQ(frames.size(), c.resumes);
    EXPECT_EQ(g_LiveFrames, 0);
  }
}

// The handle comes through a pointer because the first step runs inside StartCoroutine, before the
// caller has a handle to store. It is read only on step 2, one frame later, when the assignment is
// done.
Coroutine StopsItself(Host* host, CoroutineHandle* self, int& steps) {
  FrameGuard guard;
  for (;;) {
    ++steps;
    // The body is still executing here, so its frame can't be freed yet. It runs on to the wait
    // below and is never resumed from there, which keeps steps at 2.
    if (steps == 2) host->StopCoroutine(*self);
    co_await NextFrame;
  }
}

TEST_F(CoroutineTest, SequenceStoppingItselfEndsAtItsNextWait) {
  int steps = 0;
  CoroutineHandle handle;
  handle = host->StartCoroutine(StopsItself(host, &handle, steps));
  Frames(4);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(g_LiveFrames, 0);
}

TEST_F(CoroutineTest, InactiveObjectCannotStartSequences) {
  host->gameObject().SetActive(false);
  std::vector<std::uint64_t> frames;
  // A refused start gives a handle that tests false, and the sequence passed in must not stay
  // alive.
  EXPECT_FALSE(host->StartCoroutine(TickEvery(0.1f, frames)));
  EXPECT_EQ(g_LiveFrames, 0);
}

}  // namespace
}  // namespace pim
