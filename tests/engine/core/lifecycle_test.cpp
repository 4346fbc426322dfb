/*
 * Runs real scenes through engine frames and checks when component hooks are called and what
 * activation, destruction, parenting and scene loads do to objects. Recorders append their name
 * and the hook to one shared list, which most checks compare as a whole, so a missing, extra or
 * reordered call fails. The fixture empties the list and loads an empty scene before a test, and
 * some tests empty it again to isolate one step. Time advances only when a test calls Frame, which
 * separates immediate effects from those deferred to the frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {
// Lives outside the recorders so that a component's OnDestroy entry remains after the component is
// gone.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  void Awake() override { g_calls.push_back(name + ":Awake"); }
  void OnEnable() override { g_calls.push_back(name + ":OnEnable"); }
  void Start() override { g_calls.push_back(name + ":Start"); }
  void FixedUpdate() override { g_calls.push_back(name + ":FixedUpdate"); }
  void Update() override { g_calls.push_back(name + ":Update"); }
  void LateUpdate() override { g_calls.push_back(name + ":LateUpdate"); }
  void OnDisable() override { g_calls.push_back(name + ":OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name + ":OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    g_calls.clear();
    SceneManager::Register("Empty", [](Scene&) {});
    engine.Scenes().LoadSceneNow("Empty");
  }
  // Looked up on each call because a scene load replaces the active scene; a reference kept across
  // a load could dangle.
  Scene& scene() { return *engine.Scenes().ActiveScene(); }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInTheAgreedOrder) {
  // With the fixed step as long as the frame, one FixedUpdate is due per frame. The setting is
  // static and outlives the test, so it is put back to 0.01 at the end.
  Time::SetFixedDeltaTime(1.0f / 60.0f);
  Object* o = scene().CreateObject("o");
  o->AddComponent<Recorder>("a");
  engine.Frame(1.0 / 60.0);
  o->Destroy();
  engine.Frame(1.0 / 60.0);
  const std::vector<std::string> expected = {
      "a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
      "a:OnDisable", "a:OnDestroy"};
  // The destroy was requested between frames: the object is skipped from then on and torn down
  // at the end of the second frame.
  EXPECT_EQ(g_calls, expected);
  Time::SetFixedDeltaTime(0.01f);
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
  struct Field : Component {
    int value = 0;
    // -1 means Awake has not run, which sets it apart from the 0 that Awake would see if it ran
    // before the field was set.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Field* f;
  {
    BuildScope scope;
    f = scene().CreateObject("o")->AddComponent<Field>();
    f->value = 7;
    EXPECT_EQ(f->seenInAwake, -1);
  }
  // Closing the scope ran Awake, after value had been set to 7.
  EXPECT_EQ(f->seenInAwake, 7);
}

// The end of a build scope is a destructor: a component whose Awake throws (a table it cannot
// read, say) is reported and left disabled, and the rest of the build still wakes.
TEST_F(LifecycleTest, AComponentThatThrowsWhileWakingIsReportedAndTheBuildGoesOn) {
  struct Throws : Component {
    int enables = 0;
    void Awake() override { throw std::runtime_error("Is a directory"); }
    void OnEnable() override { ++enables; }
  };
  Log::ClearTail();
  Throws* bad;
  {
    BuildScope scope;
    bad = scene().CreateObject("venues")->AddComponent<Throws>();
    // Created after the throwing component, so its entries show that waking carried on past the
    // failure. An exception leaving the scope's destructor would normally end the program.
    scene().CreateObject("after")->AddComponent<Recorder>("after");
  }
  EXPECT_FALSE(bad->Enabled());
  EXPECT_EQ(bad->enables, 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"after:Awake", "after:OnEnable"}));
  EXPECT_TRUE(Log::TailContains("venues: a component failed to wake (Is a directory)"));
  // A later frame must not enable the failed component either.
  engine.Frame(0.016);
  EXPECT_EQ(bad->enables, 0);
}

TEST_F(LifecycleTest, ActivationCascadesToChildren) {
  Object* parent = scene().CreateObject("p");
  Object* child = parent->CreateChild("c");
  parent->AddComponent<Recorder>("p");
  child->AddComponent<Recorder>("c");
  g_calls.clear();
  parent->SetActive(false);
  // The parent is told before its child. The child loses only its effective state; its own flag
  // stays set, which is why ActiveSelf is still true below.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  g_calls.clear();
  // The child is already inactive through its parent, so clearing its own flag logs nothing. It
  // then keeps the child off when the parent comes back, and only p is enabled.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:OnEnable"}));
  g_calls.clear();
  child->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  Object* o = scene().CreateObject("o");
  o->SetActive(false);
  // Adding to an inactive object calls no hook; on an active object outside a build scope, Awake
  // and OnEnable run during the add.
  o->AddComponent<Recorder>("x");
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesEmptyAfterwards) {
  Object* parent = scene().CreateObject("p");
  Object* child = parent->CreateChild("c");
  Recorder* rec = child->AddComponent<Recorder>("c");
  // These handles turn empty once their target is destroyed. The raw pointers do not, so they must
  // not be followed after the frame below.
  Ref<Object> parentRef = parent, childRef = child;
  Ref<Recorder> recRef = rec;
  parent->Destroy();
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  // Destroy marks the whole subtree at once and hides it from Find, while the objects themselves
  // last until the frame ends.
  EXPECT_TRUE(child->IsDestroyed());
  EXPECT_EQ(scene().Find("p"), nullptr);
  engine.Frame(0.016);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, SiblingOrderNamesTagsAndFind) {
  Object* canvas = scene().CreateObject("Canvas");
  Object* a = canvas->CreateChild("A");
  Object* b = canvas->CreateChild("B");
  Object* deep = b->CreateChild("Btn");
  deep->SetTag("Floor");
  EXPECT_EQ(a->SiblingIndex(), 0);
  a->SetAsLastSibling();
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(canvas->Child(0), b);
  // An index past the end is clamped: 5 among two children becomes 1, the last place.
  b->SetSiblingIndex(5);
  EXPECT_EQ(b->SiblingIndex(), 1);
  EXPECT_EQ(scene().Find("Canvas/B/Btn"), deep);
  EXPECT_EQ(canvas->Find("B/Btn"), deep);
  // A bare name matches at any depth, while a name with slashes is followed as a path from the
  // root or from the object searched.
  EXPECT_EQ(scene().Find("Btn"), deep);
  EXPECT_EQ(scene().FindWithTag("Floor"), deep);
  EXPECT_EQ(deep->Path(), "Canvas/B/Btn");
  b->SetActive(false);
  EXPECT_EQ(scene().Find("Btn"), nullptr);           // by name: active objects only
  EXPECT_EQ(scene().Find("Canvas/B/Btn"), deep);      // by path: inactive ones too
  EXPECT_EQ(scene().FindWithTag("Floor"), nullptr);
}

TEST_F(LifecycleTest, ParentingKeepsWorldPose) {
  Object* p = scene().CreateObject("p");
  p->SetPosition({1, 2, 3});
  p->SetEulerAngles({0, 90, 0});
  Object* c = scene().CreateObject("c");
  c->SetPosition({1, 2, 4});
  // Passing true keeps the world pose and recomputes the local one: the world offset (0, 0, 1)
  // from p becomes (-1, 0, 0) in p's turned axes. When p then moves to the origin, its rotation
  // maps that back to (0, 0, 1).
  c->SetParent(p, true);
  EXPECT_NEAR(c->Position().z, 4, 1e-5);
  EXPECT_NEAR(c->LocalPosition().x, -1, 1e-5);  // +Z of the world is -X of a parent turned 90 degrees
  p->SetPosition({0, 0, 0});
  EXPECT_NEAR(c->Position().x, 0, 1e-5);
  EXPECT_NEAR(c->Position().z, 1, 1e-5);
}

TEST_F(LifecycleTest, PrefabsBuildFreshSubtrees) {
  // The builder runs anew for each Instantiate, so the two results share no objects. An
  // unregistered name gives null.
  Resources::Register("Prefabs/Test", [](Scene& s, Object* parent) {
    Object* root = s.CreateObject("Test", parent);
    root->CreateChild("Part")->AddComponent<Recorder>("part");
    return root;
  });
  Object* one = Resources::Instantiate("Prefabs/Test");
  Object* two = Resources::Instantiate("Prefabs/Test");
  ASSERT_NE(one, nullptr);
  EXPECT_NE(one, two);
  EXPECT_NE(one->Find("Part"), nullptr);
  EXPECT_EQ(Resources::Instantiate("Prefabs/Missing"), nullptr);
  // No frame has run, so both parts woke during the Instantiate calls.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "part:Awake"), 2);
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesLoads) {
  Object* keep = scene().CreateObject("Keep");
  Recorder* rec = keep->AddComponent<Recorder>("keep");
  engine.Scenes().DontDestroyOnLoad(keep);
  scene().CreateObject("Gone");
  engine.Scenes().LoadScene("Empty");
  engine.Frame(0.016);
  Ref<Recorder> ref = rec;
  EXPECT_TRUE(ref);
  EXPECT_EQ(scene().Find("Gone"), nullptr);
  // The same pointer is found in the persistent scene, so the object was carried over and not
  // rebuilt.
  EXPECT_EQ(engine.Scenes().PersistentScene().Find("Keep"), keep);
}
