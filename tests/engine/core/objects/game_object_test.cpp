#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/objects/component_type.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/engine_reset.h"
#include "tests/support/allocation_counter.h"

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

// Overrides its hooks where code outside can't name them.
class HiddenHooks : public Component {
  KESTRUNE_COMPONENT(HiddenHooks, Component)
 private:
  void Awake() override { g_events.push_back(name() + ".HiddenAwake"); }
  void OnDestroy() override { g_events.push_back(name() + ".HiddenOnDestroy"); }
};

// Runs a test's own code from its disable or enable notification.
class Hook : public Component {
  KESTRUNE_COMPONENT(Hook, Component)
 public:
  std::function<void()> onDisable, onEnable;
  void OnEnable() override {
    if (onEnable) onEnable();
  }
  void OnDisable() override {
    if (onDisable) onDisable();
  }
};

// Two classes with a shared base, for lookups by the base.
class Shape : public Component {
  KESTRUNE_COMPONENT(Shape, Component)
};
class Round : public Shape {
  KESTRUNE_COMPONENT(Round, Shape)
};
class Square : public Shape {
  KESTRUNE_COMPONENT(Square, Shape)
};

std::vector<std::string> ChildNames(const GameObject& o) {
  std::vector<std::string> names;
  for (GameObject* child : o.children()) names.push_back(child->name());
  return names;
}

class GameObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    scene_ = &SceneManager::CreateScene("test");
    scene_->SetRunning(true);
  }
  void TearDown() override { ResetEngine(); }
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
  g_events.clear();
  DestroyImmediate(o);
  EXPECT_FALSE(object);
  EXPECT_FALSE(child);
  EXPECT_FALSE(probe);
  EXPECT_EQ(g_events, (std::vector<std::string>{"C.OnDisable", "C.OnDestroy"}));
}

// Handles read the object table directly: they must keep finding their targets after the
// table's storage moves as it grows, and miss once a slot is reused by a newer object.
TEST_F(GameObjectTest, HandlesSurviveTableGrowthAndMissReusedSlots) {
  GameObject& first = GameObject::Create("First", *scene_);
  Handle<GameObject> stale(&first);
  const std::uint64_t staleId = stale.instanceId();
  DestroyImmediate(first);
  GameObject& reuser = GameObject::Create("Reuser", *scene_);  // takes the freed slot
  Handle<GameObject> live(&reuser);
  Handle<Probe> probe(&reuser.AddComponent<Probe>());
  EXPECT_FALSE(stale);
  EXPECT_NE(live.instanceId(), staleId);

  std::vector<GameObject*> many;
  for (int i = 0; i < 20000; ++i) many.push_back(&GameObject::Create("Filler", *scene_));
  EXPECT_FALSE(stale);
  EXPECT_EQ(live.get(), &reuser);
  EXPECT_EQ(probe.get(), reuser.GetComponent<Probe>());
  EXPECT_EQ(Handle<GameObject>(many.back()).get(), many.back());
  for (GameObject* o : many) DestroyImmediate(*o);
  EXPECT_EQ(live.get(), &reuser);
}

TEST_F(GameObjectTest, DeferredDestroyWaitsForEndOfFrame) {
  GameObject& o = GameObject::Create("O", *scene_);
  Handle<GameObject> h(&o);
  Destroy(o);
  EXPECT_TRUE(h);
  ProcessDeferredDestroys();
  EXPECT_FALSE(h);
}

// A notification that destroys an earlier member of the list being walked must not make the
// walk skip the next one: every member still ends up inactive (or active).
TEST_F(GameObjectTest, WalksSurviveDestroyingAnEarlierMember) {
  struct Case {
    const char* name;
    bool components;  // destroy an earlier component, else an earlier sibling
    bool onEnable;    // while the parent activates, else while it deactivates
  };
  for (const Case& c : {Case{"sibling on disable", false, false}, Case{"component on disable", true, false},
                        Case{"sibling on enable", false, true}, Case{"component on enable", true, true}}) {
    SCOPED_TRACE(c.name);
    GameObject& parent = GameObject::Create("P", *scene_);
    if (c.onEnable) parent.SetActive(false);
    std::vector<Probe*> probes;
    GameObject* firstChild = nullptr;
    Hook* hook = nullptr;
    if (c.components) {
      probes.push_back(&parent.AddComponent<Probe>());
      hook = &parent.AddComponent<Hook>();
      probes.push_back(&parent.AddComponent<Probe>());
    } else {
      firstChild = &GameObject::Create("A", parent);
      hook = &GameObject::Create("B", parent).AddComponent<Hook>();
      probes.push_back(&GameObject::Create("C", parent).AddComponent<Probe>());
    }
    Component* earlier = c.components ? static_cast<Component*>(probes[0]) : nullptr;
    Handle<Probe> last(probes.back());
    auto destroyEarlier = [&] {
      if (earlier)
        DestroyImmediate(*earlier);
      else
        DestroyImmediate(*firstChild);
    };
    (c.onEnable ? hook->onEnable : hook->onDisable) = destroyEarlier;
    parent.SetActive(c.onEnable);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->isActiveAndEnabled(), c.onEnable);
    hook->onEnable = hook->onDisable = nullptr;
    DestroyImmediate(parent);
  }
}

TEST_F(GameObjectTest, ChildrenKeepTheirOrderThroughRemovalsAndMoves) {
  GameObject& p = GameObject::Create("P", *scene_);
  std::vector<GameObject*> kids;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) kids.push_back(&GameObject::Create(name, p));
  DestroyImmediate(*kids[2]);  // a gap in the middle
  DestroyImmediate(*kids[0]);  // the front
  DestroyImmediate(*kids[5]);  // the back
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"b", "d", "e"}));
  EXPECT_EQ(kids[4]->GetSiblingIndex(), 2);
  EXPECT_EQ(p.GetChild(1).name(), "d");
  kids[4]->SetAsFirstSibling();
  kids[1]->SetAsLastSibling();
  GameObject::Create("g", p).SetSiblingIndex(1);
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"e", "g", "d", "b"}));
  for (int i = 0; i < p.childCount(); ++i) EXPECT_EQ(p.GetChild(i).GetSiblingIndex(), i);
  kids[3]->SetParent(nullptr);
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"e", "g", "b"}));
  EXPECT_EQ(scene_->GetRoot(scene_->rootCount() - 1).name(), "d");
}

// Moving a member in front of the walk's position while it walks neither repeats nor skips one.
TEST_F(GameObjectTest, WalkSeesEachChildOnceWhenChildrenMoveOrAreAdded) {
  GameObject& p = GameObject::Create("P", *scene_);
  for (const char* name : {"a", "b", "c"}) GameObject::Create(name, p);
  std::vector<std::string> seen;
  for (GameObject* child : p.children()) {
    seen.push_back(child->name());
    if (child->name() == "b") {
      p.GetChild(2).SetAsFirstSibling();  // c moves in front of the walk
      GameObject::Create("d", p);         // added at the end: visited
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "a", "b", "d"}));
}

// A move made while a walk over another list runs inside the first walk keeps both in step.
TEST_F(GameObjectTest, NestedWalksOverTwoListsEachSeeTheirMembersOnce) {
  GameObject& p = GameObject::Create("P", *scene_);
  GameObject& q = GameObject::Create("Q", *scene_);
  for (const char* name : {"a", "b", "c"}) GameObject::Create(name, p);
  for (const char* name : {"x", "y"}) GameObject::Create(name, q);
  std::vector<std::string> seen;
  for (GameObject* child : p.children()) {
    seen.push_back(child->name());
    if (child->name() != "b") continue;
    for (GameObject* other : q.children()) {
      seen.push_back(other->name());
      if (other->name() == "x") p.GetChild(2).SetAsFirstSibling();  // c moves in front of the outer walk
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "x", "y"}));
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"c", "a", "b"}));
}

// Start runs once for every class with a Start of its own or inherited one, in the order the
// components were first enabled, whatever classes without a Start stand between them.
class Starter : public Component {
  KESTRUNE_COMPONENT(Starter, Component)
 public:
  void Start() override { g_events.push_back(name() + ".Start"); }
};
class InheritsStart : public Starter {
  KESTRUNE_COMPONENT(InheritsStart, Starter)
};
static_assert(detail::HasOwnStart<Starter>() && detail::HasOwnStart<InheritsStart>());
static_assert(!detail::HasOwnStart<Probe>() && !detail::HasOwnStart<Shape>());

TEST_F(GameObjectTest, StartRunsOnceForEveryClassWithAStart) {
  GameObject& a = GameObject::Create("A", *scene_);
  GameObject& b = GameObject::Create("B", *scene_);
  auto& first = a.AddComponent<Starter>();
  b.AddComponent<Probe>();
  b.AddComponent<InheritsStart>();
  a.AddComponent<Shape>();
  first.SetEnabled(false);
  first.SetEnabled(true);  // queued once
  g_events.clear();
  RunPendingStarts();
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.Start", "B.Start"}));
  g_events.clear();
  b.SetActive(false);
  b.SetActive(true);
  RunPendingStarts();
  EXPECT_EQ(g_events, (std::vector<std::string>{"B.OnDisable", "B.OnEnable"}));
  GameObject& later = GameObject::Create("L", *scene_);
  later.SetActive(false);
  later.AddComponent<InheritsStart>();
  RunPendingStarts();  // not enabled yet: no Start
  later.SetActive(true);
  g_events.clear();
  RunPendingStarts();
  EXPECT_EQ(g_events, (std::vector<std::string>{"L.Start"}));
}

// Classes that keep Component's empty Awake and OnDestroy skip the calls; every class with
// hooks of its own, inherited or out of reach, still hears them, whichever way it goes.
TEST_F(GameObjectTest, AwakeAndOnDestroyReachEveryClassWithThem) {
  GameObject& a = GameObject::Create("A", *scene_);
  a.AddComponent<Shape>();
  a.AddComponent<SubProbe>();
  a.AddComponent<HiddenHooks>();
  GameObject& b = GameObject::Create("B", *scene_);
  b.SetActive(false);
  auto& probe = b.AddComponent<Probe>();
  b.AddComponent<Square>();
  auto& hidden = b.AddComponent<HiddenHooks>();
  b.SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.HiddenAwake", "B.Awake",
                                                "B.HiddenAwake", "B.OnEnable"}));
  g_events.clear();
  DestroyImmediate(hidden);
  DestroyImmediate(probe);
  Destroy(a);
  ProcessDeferredDestroys();
  EXPECT_EQ(g_events, (std::vector<std::string>{"B.HiddenOnDestroy", "B.OnDisable", "B.OnDestroy", "A.OnDisable",
                                                "A.OnDestroy", "A.HiddenOnDestroy"}));
}

TEST_F(GameObjectTest, LookupByBaseMovesToTheNextWhenTheFirstGoes) {
  GameObject& o = GameObject::Create("O", *scene_);
  auto& round = o.AddComponent<Round>();
  auto& square = o.AddComponent<Square>();
  EXPECT_EQ(o.GetComponent<Shape>(), &round);
  EXPECT_EQ(square.GetComponent<Shape>(), &round);
  DestroyImmediate(round);
  EXPECT_EQ(o.GetComponent<Shape>(), &square);
  EXPECT_EQ(o.GetComponent<Round>(), nullptr);
  EXPECT_EQ(o.GetComponent<Component>(), &square);
  std::vector<Shape*> shapes;
  o.GetComponents(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{&square}));
}

// An object's index is reused once its memory is freed; the new object must not find the old
// one's components.
TEST_F(GameObjectTest, ReusedObjectIndexFindsNothingOfTheOldObject) {
  GameObject& old = GameObject::Create("Old", *scene_);
  old.AddComponent<Round>();
  const std::uint32_t index = old.index();
  DestroyImmediate(old);
  FreeGraveyard();
  GameObject& fresh = GameObject::Create("New", *scene_);
  EXPECT_EQ(fresh.index(), index);
  EXPECT_EQ(fresh.GetComponent<Shape>(), nullptr);
  EXPECT_EQ(fresh.GetComponent<Round>(), nullptr);
}

// An object handle finds a component through the object's index, checked against the id held
// for that index: it must answer what the object would, and nothing once the object is gone,
// even when a newer object took both the slot and the index. A component finds its object by that index too.
TEST_F(GameObjectTest, ObjectHandleGetComponentAgreesWithTheObjectAndMissesWhenStale) {
  Handle<GameObject> none;
  EXPECT_EQ(none.GetComponent<Shape>(), nullptr);

  GameObject& o = GameObject::Create("O", *scene_);
  Handle<GameObject> h(&o);
  EXPECT_EQ(h.GetComponent<Shape>(), nullptr);
  auto& round = o.AddComponent<Round>();
  auto& square = o.AddComponent<Square>();
  EXPECT_EQ(h.GetComponent<Shape>(), &round);
  EXPECT_EQ(h.GetComponent<Square>(), &square);
  DestroyImmediate(round);
  EXPECT_EQ(h.GetComponent<Shape>(), &square);
  EXPECT_EQ(h.GetComponent<Round>(), nullptr);

  std::vector<GameObject*> fillers;  // the slot table and the table of objects grow and move
  for (int i = 0; i < 5000; ++i) fillers.push_back(&GameObject::Create("Filler", *scene_));
  EXPECT_EQ(h.GetComponent<Square>(), &square);
  EXPECT_EQ(&square.gameObject(), &o);

  Destroy(o);
  EXPECT_EQ(h.GetComponent<Square>(), &square);  // still there until the end of the frame
  const std::uint32_t slot = o.slot(), index = o.index();
  ProcessDeferredDestroys();
  FreeGraveyard();
  EXPECT_EQ(h.GetComponent<Square>(), nullptr);

  std::vector<GameObject*> fresh;
  for (int i = 0; i < 8; ++i) {
    fresh.push_back(&GameObject::Create("New", *scene_));
    fresh.back()->AddComponent<Square>();
  }
  ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(), [&](GameObject* f) { return f->slot() == slot; }));
  ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(), [&](GameObject* f) { return f->index() == index; }));
  EXPECT_EQ(h.GetComponent<Square>(), nullptr);
  EXPECT_EQ(h.GetComponent<Shape>(), nullptr);
  for (GameObject* f : fresh) {
    EXPECT_EQ(Handle<GameObject>(f).GetComponent<Square>(), f->GetComponent<Square>());
    EXPECT_EQ(&f->GetComponent<Square>()->gameObject(), f);
  }
}

// Every way an object goes away leaves its handles (and their copies) reading as none, by
// get() and by GetComponent, from then on: before its memory is released, after, and once newer
// objects hold its slot and its index. Deleting a loose scene frees its objects at once, with no
// destroy marking first; a sanitizer build checks that no handle reads them afterwards.
TEST_F(GameObjectTest, ObjectHandlesReadNoneHoweverTheObjectGoes) {
  struct Case {
    const char* name;
    std::function<void(GameObject& parent, GameObject& target, std::unique_ptr<Scene>& loose)> destroy;
    bool inLooseScene = false;
  };
  const std::vector<Case> cases = {
      {"destroyed at once", [](GameObject&, GameObject& o, auto&) { DestroyImmediate(o); }},
      {"destroyed at the end of the frame",
       [](GameObject&, GameObject& o, auto&) {
         Handle<GameObject> held(&o);
         Destroy(o);
         EXPECT_EQ(held.get(), &o);  // still there within the frame
         EXPECT_NE(held.GetComponent<Shape>(), nullptr);
         ProcessDeferredDestroys();
       }},
      {"its parent destroyed", [](GameObject& parent, GameObject&, auto&) { DestroyImmediate(parent); }},
      {"its scene deleted", [](GameObject&, GameObject&, auto& loose) { loose.reset(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loose = std::make_unique<Scene>("loose", -1);
    GameObject& parent = GameObject::Create("Parent", c.inLooseScene ? *loose : *scene_);
    const Handle<GameObject> parentHandle(&parent);
    GameObject& o = GameObject::Create("O", parent);
    auto& round = o.AddComponent<Round>();
    const Handle<GameObject> h(&o);
    const Handle<GameObject> copy = h;
    const std::uint64_t id = o.instanceId();
    const std::uint32_t slot = o.slot(), index = o.index();
    EXPECT_EQ(h.instanceId(), id);
    EXPECT_EQ(h.get(), &o);
    EXPECT_EQ(h.GetComponent<Shape>(), &round);  // by its base
    EXPECT_EQ(h.GetComponent<Round>(), &round);
    EXPECT_EQ(h.GetComponent<Square>(), nullptr);

    c.destroy(parent, o, loose);
    auto readsNone = [&](const char* when) {
      SCOPED_TRACE(when);
      for (const Handle<GameObject>* each : {&h, &copy}) {
        EXPECT_FALSE(*each);
        EXPECT_EQ(each->get(), nullptr);
        EXPECT_EQ(*each, nullptr);
        EXPECT_EQ(each->GetComponent<Shape>(), nullptr);
        EXPECT_EQ(each->GetComponent<Round>(), nullptr);
        EXPECT_EQ(each->instanceId(), id);
        EXPECT_THROW(each->ref(), MissingReferenceError);
      }
      EXPECT_EQ(h, copy);
    };
    readsNone("destroyed");
    FreeGraveyard();
    readsNone("memory released");

    std::vector<GameObject*> fresh;
    for (int i = 0; i < 8; ++i) {
      fresh.push_back(&GameObject::Create("New", *scene_));
      fresh.back()->AddComponent<Round>();
    }
    ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(), [&](GameObject* f) {
      return f->slot() == slot || f->GetComponent<Round>()->slot() == slot;
    }));
    ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(), [&](GameObject* f) { return f->index() == index; }));
    readsNone("slot and index reused");
    for (GameObject* f : fresh) {
      const Handle<GameObject> newer(f);
      EXPECT_NE(newer, h);
      EXPECT_EQ(newer.get(), f);
      EXPECT_EQ(newer.GetComponent<Shape>(), f->GetComponent<Round>());
      DestroyImmediate(*f);
    }
    if (GameObject* left = parentHandle.get()) DestroyImmediate(*left);
    FreeGraveyard();
  }
}

// Random adds and destroys of components sharing a base: the lookup by each type always answers
// what a walk over the components in order would.
TEST_F(GameObjectTest, LookupAgreesWithAWalkThroughRandomAddsAndDestroys) {
  std::mt19937 rng(11);
  GameObject& o = GameObject::Create("O", *scene_);
  auto firstByWalk = [&](auto* typed) -> Component* {
    using T = std::remove_pointer_t<decltype(typed)>;
    for (int i = 0; i < o.componentCount(); ++i)
      if (dynamic_cast<T*>(&o.componentAt(i))) return &o.componentAt(i);
    return nullptr;
  };
  for (int step = 0; step < 500; ++step) {
    const int op = std::uniform_int_distribution<int>(0, 3)(rng);
    if (op == 0) o.AddComponent<Round>();
    if (op == 1) o.AddComponent<Square>();
    if (op >= 2 && o.componentCount() > 0)
      DestroyImmediate(o.componentAt(std::uniform_int_distribution<int>(0, o.componentCount() - 1)(rng)));
    ASSERT_EQ(o.GetComponent<Shape>(), firstByWalk(static_cast<Shape*>(nullptr))) << step;
    ASSERT_EQ(o.GetComponent<Round>(), firstByWalk(static_cast<Round*>(nullptr))) << step;
    ASSERT_EQ(o.GetComponent<Square>(), firstByWalk(static_cast<Square*>(nullptr))) << step;
  }
}

// A class with more fields than its base, so its components are another size in another pool.
class BigRound : public Round {
  KESTRUNE_COMPONENT(BigRound, Round)
 public:
  double payload[5] = {};
};

// The per-type index names components by their place in the pools' memory: over several pages
// of object indices, with classes of different sizes, each lookup finds exactly its component,
// and a released place or a destroyed component is never found again.
TEST_F(GameObjectTest, LookupByIndexHoldsAcrossPagesSizesAndReusedPlaces) {
  constexpr int kObjects = 2500;  // over two pages of index entries
  std::vector<GameObject*> objects;
  std::vector<Shape*> shapes;
  for (int i = 0; i < kObjects; ++i) {
    GameObject& o = GameObject::Create("O", *scene_);
    objects.push_back(&o);
    shapes.push_back(i % 3 == 0 ? static_cast<Shape*>(&o.AddComponent<Square>())
                                : static_cast<Shape*>(&o.AddComponent<BigRound>()));
    if (i % 2 == 0) o.AddComponent<Probe>();
  }
  auto check = [&](int step) {
    for (int i = 0; i < kObjects; ++i) {
      const GameObject& o = *objects[i];
      ASSERT_EQ(o.GetComponent<Shape>(), shapes[i]) << step << " " << i;
      const bool square = (i % 3 == 0) != (step == 1 && i % 7 == 0);
      ASSERT_EQ(o.GetComponent<Round>(), square ? nullptr : static_cast<Round*>(shapes[i])) << step << " " << i;
      ASSERT_EQ(o.GetComponent<Square>(), square ? static_cast<Square*>(shapes[i]) : nullptr) << step << " " << i;
      ASSERT_EQ(o.GetComponent<Probe>() != nullptr, i % 2 == 0) << step << " " << i;
    }
  };
  check(0);
  // Destroy some and free their memory, then add others of the other class, which take the
  // freed places: the index answers with the new ones and nothing of the old.
  for (int i = 0; i < kObjects; i += 7) DestroyImmediate(*shapes[i]);
  FreeGraveyard();
  for (int i = 0; i < kObjects; i += 7) {
    EXPECT_EQ(objects[i]->GetComponent<Shape>(), nullptr) << i;
    shapes[i] = i % 3 == 0 ? static_cast<Shape*>(&objects[i]->AddComponent<BigRound>())
                           : static_cast<Shape*>(&objects[i]->AddComponent<Square>());
  }
  check(1);
}

}  // namespace
}  // namespace kestrune::engine

namespace kestrune::engine {
namespace {

// Once the tables and pools are warm, an object with a few components and children is made and
// destroyed without the heap: their places, lists and indexes are kept from the last ones.
TEST_F(GameObjectTest, MakingAndDestroyingASmallObjectTakesNothingFromTheHeapOnceWarm) {
  if (!kestrune::testing::kAllocationsCounted) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
  auto makeAndDestroy = [&] {
    GameObject& o = GameObject::Create("o", *scene_);
    o.AddComponent<Round>();
    o.AddComponent<Square>();
    o.AddComponent<Hook>();
    o.AddComponent<Shape>();
    GameObject& child = GameObject::Create("c", o);
    child.AddComponent<Round>();
    GameObject::Create("d", o);
    RunPendingStarts();
    Destroy(o);
    ProcessDeferredDestroys();
    FreeGraveyard();
  };
  for (int i = 0; i < 3; ++i) makeAndDestroy();
  const long before = kestrune::testing::AllocationsSoFar();
  for (int i = 0; i < 10; ++i) makeAndDestroy();
  EXPECT_EQ(kestrune::testing::AllocationsSoFar() - before, 0);
  EXPECT_EQ(scene_->rootCount(), 0);
}

}  // namespace
}  // namespace kestrune::engine
