// Hook order, activation, deferred destruction and weak handles.
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace pim {
namespace {

// Records every hook a component receives in one shared list, then compares that list with the
// exact sequence expected. Tests build objects through the scene, step the engine by whole frames
// and read the log, often clearing it midway so that only the hooks of the step in question
// remain. Waking and enabling happen at once when a component is added outside a build, whereas
// starting, updating and destruction wait for a frame. Weak handles, templates, scene loading and
// transforms are checked directly as well.
std::vector<std::string> g_Calls;

// Logs each hook as its tag, a dot and the hook name, so that one list shows how the calls of
// several components interleave.
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag, int order = 0) : m_Tag(std::move(tag)), m_Order(order) {}
  // Lower values run earlier: -100 goes before the default 0.
  int ExecutionOrder() const override { return m_Order; }
  void Awake() override { g_Calls.push_back(m_Tag + ".Awake"); }
  void OnEnable() override { g_Calls.push_back(m_Tag + ".OnEnable"); }
  void OnDisable() override { g_Calls.push_back(m_Tag + ".OnDisable"); }
  void Start() override { g_Calls.push_back(m_Tag + ".Start"); }
  void Update() override { g_Calls.push_back(m_Tag + ".Update"); }
  void OnDestroy() override { g_Calls.push_back(m_Tag + ".OnDestroy"); }
  void OnApplicationFocus(bool f) override { g_Calls.push_back(m_Tag + (f ? ".Focus" : ".Blur")); }

 private:
  std::string m_Tag;
  int m_Order;
};

class LifecycleTest : public test::EngineTest {
 protected:
  // The log is global and outlives a test, so it must be emptied before each one.
  void SetUp() override { g_Calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  GameObject* o = scene().CreateObject("a");
  o->AddComponent<Recorder>("a");
  Frames(2);
  o->SetActive(false);
  o->SetActive(true);
  // Destruction is deferred: the object still gets its third Update in the next frame, and only
  // then OnDisable and OnDestroy. Switching it off and on before that repeats neither Awake nor
  // Start.
  scene().Destroy(o);
  EXPECT_NE(Weak<GameObject>(o).Get(), nullptr) << "destroy waits for the end of the frame";
  Frames(1);
  std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                       "a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(g_Calls, expected);
}

TEST_F(LifecycleTest, BuildDefersHooksUntilWiringIsDone) {
  scene().BeginBuild();
  GameObject* parent = scene().CreateObject("p");
  parent->AddComponent<Recorder>("p");
  GameObject* hidden = scene().CreateObject("h", &parent->transform());
  hidden->AddComponent<Recorder>("h");
  // Deactivated before the build ends, so EndBuild wakes only the parent.
  hidden->SetActive(false);
  EXPECT_TRUE(g_Calls.empty());
  scene().EndBuild();
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_Calls.clear();
  hidden->SetActive(true);  // an inactive object wakes on first activation
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesStartOrderNotCreationOrder) {
  scene().CreateObject("screen")->AddComponent<Recorder>("screen");
  scene().CreateObject("profile")->AddComponent<Recorder>("profile", -100);
  // Drops the Awake and OnEnable entries, which came at creation, leaving only what the frame
  // itself orders. All Start calls come before the first Update.
  g_Calls.clear();
  Frames(1);
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"profile.Start", "screen.Start", "profile.Update", "screen.Update"}));
}

TEST_F(LifecycleTest, InactiveParentHidesChildrenAndFocusReachesActiveOnly) {
  GameObject* parent = scene().CreateObject("p");
  GameObject* child = scene().CreateObject("c", &parent->transform());
  child->AddComponent<Recorder>("c");
  Frames(1);
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // Removes the OnDisable that hiding the parent caused, so an empty list afterwards proves that
  // no Blur reached the hidden child.
  g_Calls.clear();
  backend.SetFocus(false);
  Frames(1);
  EXPECT_TRUE(g_Calls.empty());
  parent->SetActive(true);
  backend.SetFocus(true);
  Frames(1);
  // No second Start appears, since the child already started in the first frame. The focus change
  // is delivered ahead of that frame's Update.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.OnEnable", "c.Focus", "c.Update"}));
}

TEST_F(LifecycleTest, WeakHandlesTellWhenTargetsAreGone) {
  GameObject* parent = scene().CreateObject("p");
  GameObject* child = scene().CreateObject("c", &parent->transform());
  auto* rec = child->AddComponent<Recorder>("c");
  Weak<GameObject> wp(parent), wc(child);
  Weak<Recorder> wr(rec);
  scene().Destroy(parent);
  // Handles are checked after a frame because Destroy only takes effect at its end.
  Frames(1);
  EXPECT_FALSE(wp);
  EXPECT_FALSE(wc) << "children go with their parent";
  EXPECT_FALSE(wr);
  // A new object reusing the slot is not mistaken for the old one.
  GameObject* fresh = scene().CreateObject("n");
  EXPECT_FALSE(wp);
  EXPECT_EQ(Weak<GameObject>(fresh).Get(), fresh);
}

TEST_F(LifecycleTest, TemplatesInstantiateIndependentCopies) {
  Template t("Piece", [](Scene& s) {
    GameObject* root = s.CreateObject("Piece");
    s.CreateObject("Glow", &root->transform());
    root->AddComponent<Recorder>("piece");
    return root;
  });
  GameObject* a = scene().Instantiate(t, {1, 2, 0});
  GameObject* b = scene().Instantiate(t, {3, 4, 0});
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().position(), Vec3(1, 2, 0));
  ASSERT_NE(b->transform().Find("Glow"), nullptr);
  EXPECT_NE(a->transform().Find("Glow"), b->transform().Find("Glow"));
  // Each copy runs the builder again and gets its own Awake and OnEnable, the first copy finishing
  // before the second begins.
  EXPECT_EQ(g_Calls, (std::vector<std::string>{"piece.Awake", "piece.OnEnable", "piece.Awake", "piece.OnEnable"}));
}

TEST_F(LifecycleTest, LoadSceneKeepsOnlyPersistentObjects) {
  engine.RegisterScene("Game", [](Scene& s) { s.CreateObject("board")->AddComponent<Recorder>("board"); });
  engine.LoadScene("Game");
  GameObject* keeper = scene().CreateObject("keeper");
  scene().DontDestroyOnLoad(keeper);
  // A handle is needed to follow this particular board, since the reload creates another with the
  // same name and Find would return that one.
  Weak<GameObject> board(scene().Find("board"));
  Frames(1);
  engine.LoadScene("Game");
  // No frame is stepped in between: the old objects are already gone when LoadScene returns.
  EXPECT_FALSE(board);
  EXPECT_NE(scene().Find("keeper"), nullptr);
  EXPECT_NE(scene().Find("board"), nullptr);
  EXPECT_EQ(engine.activeSceneName(), "Game");
  EXPECT_FALSE(engine.LoadScene("Missing"));
}

TEST_F(LifecycleTest, TransformKeepsWorldPlacementWhenReparented) {
  GameObject* parent = scene().CreateObject("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale(2);
  GameObject* child = scene().CreateObject("c", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  // The child's local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2,
  // 0), then moved by the parent's position to (10, 2, 0).
  Vec3 world = child->transform().position();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  // Passing true keeps the world placement, so with no parent left the child's own local scale
  // becomes 2 and its angle 90.
  child->transform().SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
  EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-4);
  EXPECT_EQ(parent->transform().Find("c"), nullptr);
}

}  // namespace
}  // namespace pim
