// The engine context: records made on first use, nested contexts that start afresh and give the outer one back,
// and records dropped in the reverse of the order they came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/engine_context.h"

namespace pim {
namespace {

std::vector<std::string> g_Dropped;

struct Counter {
  int value = 7;
};
struct First {
  ~First() { g_Dropped.push_back("first"); }
};
struct Second {
  ~Second() { g_Dropped.push_back("second"); }
};

TEST(EngineContextTest, NestedContextsStartAfreshAndGiveTheOuterOneBack) {
  EngineContext& outer = EngineContext::Current();
  outer.Get<Counter>().value = 1;
  {
    EngineContext inner;
    EXPECT_EQ(&EngineContext::Current(), &inner);
    EXPECT_EQ(EngineContext::Current().Get<Counter>().value, 7);
    EngineContext::Current().Get<Counter>().value = 2;
  }
  EXPECT_EQ(&EngineContext::Current(), &outer);
  EXPECT_EQ(EngineContext::Current().Get<Counter>().value, 1);
}

TEST(EngineContextTest, RecordsGoInTheReverseOfTheOrderTheyCame) {
  g_Dropped.clear();
  {
    EngineContext context;
    context.Get<Second>();
    context.Get<First>();
    context.Get<Second>();
  }
  EXPECT_EQ(g_Dropped, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace pim
