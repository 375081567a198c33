// Tearing down big scenes: the bookkeeping stays linear, and hooks that run during it see a sound scene.
#include <vector>

#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

class Cell : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

// Looks around while the scene tears it down: what was destroyed before must read as gone.
struct Sightings {
  bool earlierGone = false;
  bool foundCell = true;
};
Sightings g_Seen;

class Witness : public Component {
 public:
  Weak<GameObject> earlier;
  void OnDestroy() override {
    Scene& scene = gameObject().scene();
    g_Seen.earlierGone = !earlier;
    g_Seen.foundCell = scene.FindObjectOfType<Cell>(true) != nullptr;
    scene.Find("anything");
    scene.RootObjects();
  }
};

// A 64 × 64 board: a root with a cell per grid point, each cell with a glow child.
GameObject* BuildBoard(Scene& scene, int side) {
  GameObject* board = scene.CreateObject("Board");
  for (int i = 0; i < side * side; ++i) {
    GameObject* cell = scene.CreateObject("Cell", &board->transform());
    cell->AddComponent<Cell>();
    scene.CreateObject("Glow", &cell->transform())->AddComponent<Cell>();
  }
  return board;
}

class TeardownTest : public test::EngineTest {};

TEST_F(TeardownTest, BookkeepingIsLinearInTheObjectsTornDown) {
  std::vector<std::uint64_t> steps;
  for (int side : {16, 64}) {
    const std::size_t others = scene().ObjectCount();
    GameObject* board = BuildBoard(scene(), side);
    Frames(1);
    const std::uint64_t before = scene().TeardownSteps();
    scene().Destroy(board);
    Frames(1);
    EXPECT_EQ(scene().ObjectCount(), others);
    steps.push_back(scene().TeardownSteps() - before);
  }
  // 16 times the objects cost about 16 times the work (a quadratic teardown would cost 256 times).
  const double ratio = static_cast<double>(steps[1]) / static_cast<double>(steps[0]);
  EXPECT_LT(ratio, 20.0) << steps[0] << " then " << steps[1];
  EXPECT_LE(steps[1], 4u * 64 * 64 * 2 * 2);

  // Destroying components one by one in one frame is linear too.
  GameObject* board = BuildBoard(scene(), 64);
  GameObject& firstCell = board->transform().children().front()->gameObject();
  Cell* glow = firstCell.transform().children().front()->gameObject().GetComponent<Cell>();
  Frames(1);
  const std::uint64_t before = scene().TeardownSteps();
  for (Transform* cell : board->transform().children()) scene().Destroy(cell->gameObject().GetComponent<Cell>());
  Frames(1);
  EXPECT_LE(scene().TeardownSteps() - before, 4u * 64 * 64 * 2 * 2);
  EXPECT_EQ(firstCell.GetComponent<Cell>(), nullptr);
  Frames(1);
  EXPECT_EQ(glow->updates, 3) << "the components left keep running";
}

TEST_F(TeardownTest, HooksDuringATeardownSeeWhatIsGoneAsGone) {
  for (bool wholeScene : {false, true}) {
    SCOPED_TRACE(wholeScene ? "scene torn down" : "objects destroyed in one frame");
    g_Seen = {};
    GameObject* first = scene().CreateObject("first");
    first->AddComponent<Cell>();
    GameObject* second = scene().CreateObject("second");
    second->AddComponent<Witness>()->earlier = first;
    Frames(1);
    if (wholeScene) {
      scene().DestroyAll(true);
    } else {
      scene().Destroy(first);
      scene().Destroy(second);
      Frames(1);
    }
    EXPECT_TRUE(g_Seen.earlierGone);
    EXPECT_FALSE(g_Seen.foundCell);
    EXPECT_EQ(scene().ObjectCount(), 0u);
  }
}

}  // namespace
}  // namespace pim
