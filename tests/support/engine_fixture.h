// A headless engine per test: simulated clock, scripted pointer, fresh scene.
#pragma once

#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"

namespace pim::test {

class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(double step = 0.1) : backend(1080, 1920, step), engine(backend) {}

  Scene& scene() { return engine.scene(); }
  void Frames(int n) { engine.RunFrames(n); }

  HeadlessBackend backend;
  Engine engine;
};

}  // namespace pim::test
