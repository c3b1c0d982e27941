/*
 * Checks that ExecuteEvents::Execute calls the enabled components that implement the handler
 * interface, in the order they were added, and returns whether it called one.
 */
#include "engine/ui/events/execute_events.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace kestrune::engine {
namespace {

class IPoke : public IEventSystemHandler {
 public:
  virtual void Poke() = 0;
};

class Poked : public Component, public IPoke {
  KESTRUNE_COMPONENT(Poked, Component)

 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  // Destroyed by Poke after the tag is logged; null destroys nothing.
  Component* destroyOnPoke = nullptr;
  void Poke() override {
    log->push_back(tag);
    if (destroyOnPoke) DestroyImmediate(*destroyOnPoke);
  }
};

class NotPoked : public Component {
  KESTRUNE_COMPONENT(NotPoked, Component)
};

using ExecuteEventsTest = testing::EngineFixture;

TEST_F(ExecuteEventsTest, CallsEveryEnabledImplementerOnceInComponentOrder) {
  std::vector<std::string> log;
  GameObject& o = Make("Target");
  auto add = [&](const char* tag) -> Poked& {
    Poked& p = o.AddComponent<Poked>();
    p.log = &log;
    p.tag = tag;
    return p;
  };
  add("first");
  o.AddComponent<NotPoked>();
  add("off").SetEnabled(false);
  Poked& destroyer = add("destroyer");
  Poked& victim = add("victim");
  add("last");
  // The victim comes after the destroyer, so it is gone before its turn: the run must skip it and
  // still reach "last".
  destroyer.destroyOnPoke = &victim;
  EXPECT_TRUE(ExecuteEvents::Execute<IPoke>(o, [](IPoke& h) { h.Poke(); }));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "destroyer", "last"}));

  log.clear();
  // "first", "destroyer" and "last" are still enabled here, so only the inactive object keeps them
  // from being called.
  o.SetActive(false);
  EXPECT_FALSE(ExecuteEvents::Execute<IPoke>(o, [](IPoke& h) { h.Poke(); }));
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace kestrune::engine
