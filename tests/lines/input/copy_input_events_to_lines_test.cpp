#include "lines/input/copy_input_events_to_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/schemes/input_scheme.h"
#include "tests/lines/input/fluid_input_fixture.h"

namespace kestrune::testing {
namespace {

using Types = std::vector<InputEventType>;

class CopyInputEventsToLinesTest : public FluidInputFixture {
 protected:
  void SetUp() override {
    FluidInputFixture::SetUp();
    engine::GameObject& object = Make("Copy");
    copy = &object.AddComponent<CopyInputEventsToLines>();
    object.AddComponent<Fluid1DGroupTarget>().targetGroup = root;
    a = &Line("A", 3);
    b = &Line("B", 3);
    c = &Line("C", 3);
  }
  static void Add(engine::GameObject& source, InputEventType type, engine::GameObject* target) {
    source.GetComponent<InputEventCollection>()->events.push_back({type, target, nullptr});
  }
  static Types TypesOn(engine::GameObject& line) {
    Types out;
    for (const InputEventData& e : line.GetComponent<InputEventCollection>()->events) out.push_back(e.type);
    return out;
  }
  std::string UpdateError() {
    try {
      CopyInputEventsToLines::Sys().OnUpdateInstance(*copy);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  CopyInputEventsToLines* copy = nullptr;
  engine::GameObject *a = nullptr, *b = nullptr, *c = nullptr;
};

// Events without a target, or aimed at something that is no line, reach every line in order;
// one aimed at a line (or at an object below it) reaches that line alone. Last frame's events
// are gone.
TEST_F(CopyInputEventsToLinesTest, EachLineGetsTheFramesEventsButThoseAimedAtAnotherLine) {
  engine::GameObject& manager = input->gameObject();
  engine::GameObject& handleOnB = engine::GameObject::Create("Grip", *b);
  engine::GameObject& elsewhere = Make("Rock");
  Add(manager, InputEventType::Down, nullptr);
  Add(manager, InputEventType::Over, a);
  Add(manager, InputEventType::Pressed, &handleOnB);
  Add(manager, InputEventType::Click, &elsewhere);
  Add(*c, InputEventType::EndGrab, nullptr);
  ASSERT_EQ(UpdateError(), "");
  using T = InputEventType;
  EXPECT_EQ(TypesOn(*a), (Types{T::Down, T::Over, T::Click}));
  EXPECT_EQ(TypesOn(*b), (Types{T::Down, T::Pressed, T::Click}));
  EXPECT_EQ(TypesOn(*c), (Types{T::Down, T::Click}));
  EXPECT_EQ(a->GetComponent<InputEventCollection>()->events[1].targetObject.get(), a);
}

// An InputEventSource beside the copy names the object whose events are read instead; with no
// source at all (no input manager) the lines are left without events.
TEST_F(CopyInputEventsToLinesTest, ReadsTheNamedSourceElseTheInputManager) {
  engine::GameObject& other = Make("Other");
  other.AddComponent<InputEventCollection>();
  Add(other, InputEventType::Up, nullptr);
  Add(input->gameObject(), InputEventType::Down, nullptr);
  copy->gameObject().AddComponent<InputEventSource>().eventSourceObject = &other;
  ASSERT_EQ(UpdateError(), "");
  EXPECT_EQ(TypesOn(*b), Types{InputEventType::Up});

  engine::DestroyImmediate(*copy->GetComponent<InputEventSource>());
  engine::DestroyImmediate(input->gameObject());
  ASSERT_EQ(UpdateError(), "");
  EXPECT_EQ(TypesOn(*b), Types{});
}

TEST_F(CopyInputEventsToLinesTest, SceneFaultsAreNamed) {
  engine::DestroyImmediate(*c->GetComponent<InputEventCollection>());
  EXPECT_NE(UpdateError().find("CopyInputEventsToLines on C needs a InputEventCollection"), std::string::npos);
  engine::GameObject& bare = Make("Bare");
  copy->gameObject().AddComponent<InputEventSource>().eventSourceObject = &bare;
  EXPECT_NE(UpdateError().find("its event source Bare carries no InputEventCollection"), std::string::npos);
}

}  // namespace
}  // namespace kestrune::testing
