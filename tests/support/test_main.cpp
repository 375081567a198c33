// Test entry point shared by every test program: each test runs in an engine context of its own, so no
// clock, input, store, sprite, pool or registry it set up can reach the next.
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/engine_context.h"

namespace {

class FreshContextPerTest : public ::testing::EmptyTestEventListener {
 public:
  // Before the fixture is made and after it is gone.
  void OnTestStart(const ::testing::TestInfo&) override { m_Context = std::make_unique<pim::EngineContext>(); }
  void OnTestEnd(const ::testing::TestInfo&) override { m_Context.reset(); }

 private:
  std::unique_ptr<pim::EngineContext> m_Context;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextPerTest);
  return RUN_ALL_TESTS();
}
