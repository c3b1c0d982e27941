#include "input/schemes/input_scheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/objects/component_registration.h"
#include "tests/input/grabbing/grab_test_fixture.h"

namespace kestrune {

// Writes down the events it is handed.
class RecordingScheme : public InputScheme {
  KESTRUNE_COMPONENT(RecordingScheme, InputScheme)

 public:
  std::vector<std::string> seen;
  void HandleInputEvent(const InputEventData& e) override {
    engine::GameObject* target = e.targetObject.get();
    if (e.type != InputEventType::Touch)
      seen.push_back(std::string(engine::EnumName(e.type)) + "(" + (target ? target->name() : "-") + ")");
  }
};

// Replaces the event walk: counts its updates only.
class CountingScheme : public InputScheme {
  KESTRUNE_COMPONENT(CountingScheme, InputScheme)

 public:
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

template void engine::ComponentRegistry::Register<RecordingScheme>();
template void engine::ComponentRegistry::Register<CountingScheme>();

namespace {

class InputSchemeTest : public testing::GrabTest {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<RecordingScheme>();
    engine::ComponentRegistry::Register<CountingScheme>();
    GrabTest::SetUp();
  }
};

// A scheme sees the manager's events of the frame in their order; one that overrides the update
// is called once per frame and handles nothing; a disabled one is not run.
TEST_F(InputSchemeTest, SchemesSeeTheFramesManagerEventsInOrder) {
  Disc("A", 2, 0);
  auto& recording = Make("Scheme").AddComponent<RecordingScheme>();
  auto& counting = Make("Counter").AddComponent<CountingScheme>();
  auto& off = Make("Off").AddComponent<RecordingScheme>();
  off.SetEnabled(false);
  Timeline({{1, Touch(0, 2, 0)}, {2, ""}});
  RunFrames(1);
  EXPECT_EQ(recording.seen, ManagerEvents());
  EXPECT_EQ(recording.seen.front(), "Over(A)");
  recording.seen.clear();
  RunFrames(2);
  EXPECT_EQ(counting.updates, 3);
  EXPECT_TRUE(off.seen.empty());
}

// With an InputEventSource the scheme reads that object's collection instead; a source object
// without a collection is an error naming both objects.
TEST_F(InputSchemeTest, AnEventSourceReplacesTheManager) {
  engine::GameObject& a = Disc("A", 2, 0);
  a.AddComponent<InputEventCollection>();
  engine::GameObject& schemeObject = Make("Scheme");
  auto& scheme = schemeObject.AddComponent<RecordingScheme>();
  auto& source = schemeObject.AddComponent<InputEventSource>();
  source.eventSourceObject = engine::Handle<engine::GameObject>(&a);
  Timeline({{1, Touch(0, 2, 0)}, {2, Touch(0, 0, 0)}});
  RunFrames(1);
  EXPECT_FALSE(scheme.seen.empty());
  EXPECT_EQ(scheme.seen, Names(*a.GetComponent<InputEventCollection>()));

  engine::GameObject& bare = Make("Bare");
  source.eventSourceObject = engine::Handle<engine::GameObject>(&bare);
  try {
    scheme.OnUpdate();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("'Scheme'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("'Bare'"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kestrune
