/*
 * Checks how game objects pass activation, lookup and destruction on to their components. The
 * fixture gives each test a fresh running scene, and probe components append to a shared event
 * list that the tests compare whole, so a missing, extra or misordered notification fails. Tests
 * clear the list after setup when only later events matter.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace kestrune::engine {
namespace {

// Records its notifications in one shared list, so tests can read their order.
std::vector<std::string> g_events;

class Probe : public Component {
  KESTRUNE_COMPONENT(Probe, Component)
 public:
  void Awake() override { g_events.push_back(name() + ".Awake"); }
  void OnEnable() override { g_events.push_back(name() + ".OnEnable"); }
  void OnDisable() override { g_events.push_back(name() + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(name() + ".OnDestroy"); }
};

class SubProbe : public Probe {
  KESTRUNE_COMPONENT(SubProbe, Probe)
};

class GameObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    scene_ = &SceneManager::CreateScene("test");
    scene_->SetRunning(true);
  }
  void TearDown() override {
    // Unload first, so that objects destroyed here are gone before the graveyard is freed.
    SceneManager::UnloadAll();
    FreeGraveyard();
  }
  Scene* scene_ = nullptr;
};

TEST_F(GameObjectTest, EnableFollowsComponentAndHierarchy) {
  GameObject& parent = GameObject::Create("P", *scene_);
  GameObject& child = GameObject::Create("C", parent);
  auto& probe = child.AddComponent<Probe>();
  EXPECT_EQ(g_events, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  g_events.clear();

  parent.SetActive(false);
  probe.SetEnabled(false);  // already off through the parent: no second notification
  // No event here: the parent is active again, but the probe's own flag is still off. OnEnable
  // needs both, so it comes with the next call.
  parent.SetActive(true);
  probe.SetEnabled(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(GameObjectTest, LookupFindsSubclassUnderBase) {
  GameObject& o = GameObject::Create("O", *scene_);
  auto& sub = o.AddComponent<SubProbe>();
  EXPECT_EQ(o.GetComponent<Probe>(), &sub);
  EXPECT_EQ(o.GetComponent<SubProbe>(), &sub);
}

TEST_F(GameObjectTest, HandlesReadNoneAfterDestroy) {
  GameObject& o = GameObject::Create("O", *scene_);
  GameObject& c = GameObject::Create("C", o);
  Handle<GameObject> object(&o), child(&c);
  Handle<Probe> probe(&c.AddComponent<Probe>());
  // Drops C.Awake and C.OnEnable, logged when the probe was added.
  g_events.clear();
  DestroyImmediate(o);
  EXPECT_FALSE(object);
  EXPECT_FALSE(child);
  EXPECT_FALSE(probe);
  // Only O was destroyed directly; its child's probe is still disabled first, then destroyed.
  EXPECT_EQ(g_events, (std::vector<std::string>{"C.OnDisable", "C.OnDestroy"}));
}

TEST_F(GameObjectTest, DeferredDestroyWaitsForEndOfFrame) {
  GameObject& o = GameObject::Create("O", *scene_);
  Handle<GameObject> h(&o);
  // The handle keeps finding the object until the deferred destroys are processed.
  Destroy(o);
  EXPECT_TRUE(h);
  ProcessDeferredDestroys();
  EXPECT_FALSE(h);
}

}  // namespace
}  // namespace kestrune::engine
