/*
 * Plays scripted touch and mouse input through the frame loop and compares the resulting events,
 * by name and target, with exact ordered lists. A test places its discs, loads a script and steps
 * frames; a script entry stays in force until the next one, and its frame number counts from the
 * start of the test. The manager's collection holds the events of the latest frame, so a check
 * after several frames sees the last of them alone. A dash in brackets stands for an event without
 * a target. The collector test runs no frames and calls its system directly.
 */
#include "input/handles/input_event.h"

#include <gtest/gtest.h>

#include "input/handles/input_event_systems.h"
#include "input/handles/pointer_events.h"
#include "tests/input/input_test_fixture.h"

namespace kestrune {
namespace {

using testing::InputTest;
using InputEventTest = InputTest;
using Events = std::vector<std::string>;

TEST_F(InputEventTest, TapOnAnObject) {
  engine::GameObject& a = Disc("A", 0, 0);
  auto& own = a.AddComponent<InputEventCollection>();
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(0, 0) + R"(}]}, {"frame": 5, "touches": []}]})");
  RunFrames(3);
  const Events pressed{"Over(A)", "OverPressed(A)", "Down(A)", "Pressed(A)", "PressedOnObjectOnce(A)"};
  EXPECT_EQ(ManagerEvents(), pressed);
  EXPECT_EQ(Names(own), pressed);  // the target's own collection gets its events too
  RunFrames(1);
  EXPECT_EQ(ManagerEvents(), (Events{"Pressed(A)"}));
  // The script drops the finger at frame 5, but a touch is still pressed in that frame, so the
  // release events come one frame later.
  RunFrames(2);  // frame 6: the finger is gone
  EXPECT_EQ(ManagerEvents(), (Events{"Out(A)", "OutUnpressed(A)", "Up(A)", "Click(A)"}));
  // The handle is released in this very frame, yet the reference still resolves, because the
  // handle object goes to the pool and is not destroyed.
  for (const InputEventData& e : managerEvents->events) EXPECT_NE(e.inputHandleObject.get(), nullptr);
  RunFrames(1);
  EXPECT_EQ(ManagerEvents(), Events{});
  EXPECT_EQ(Names(own), Events{});
}

// The drag leaves A before it reaches B, and the release over B gives Up without Click because the
// press began on A.
TEST_F(InputEventTest, DragFromAToB) {
  Disc("A", -2, 0);
  Disc("B", 2, 0);
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(-2, 0) + R"(}]},
      {"frame": 4, "touches": [{"id": 0, "position": )" + At(0, 0) + R"(}]},
      {"frame": 5, "touches": [{"id": 0, "position": )" + At(2, 0) + R"(}]}, {"frame": 6, "touches": []}]})");
  RunFrames(4);
  EXPECT_EQ(ManagerEvents(), (Events{"Out(A)", "OutPressed(A)", "Pressed(-)"}));
  RunFrames(1);  // reaching B: no second PressedOnObjectOnce in the same press
  EXPECT_EQ(ManagerEvents(), (Events{"Over(B)", "OverPressed(B)", "Pressed(B)"}));
  RunFrames(2);
  EXPECT_EQ(ManagerEvents(), (Events{"Out(B)", "OutUnpressed(B)", "Up(B)"}));
}

// PressedOnObjectOnce belongs to the first object a press reaches, not to the press edge: here it
// comes two frames after Down(-).
TEST_F(InputEventTest, PressOnNothingThenReachingAnObject) {
  Disc("B", 2, 0);
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(-2, 0) + R"(}]},
      {"frame": 5, "touches": [{"id": 0, "position": )" + At(2, 0) + R"(}]}]})");
  RunFrames(3);
  EXPECT_EQ(ManagerEvents(), (Events{"Down(-)", "Pressed(-)"}));
  RunFrames(2);
  EXPECT_EQ(ManagerEvents(), (Events{"Over(B)", "OverPressed(B)", "Pressed(B)", "PressedOnObjectOnce(B)"}));
}

TEST_F(InputEventTest, PressAndReleaseOnNothing) {
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": [10, 10]}]}, {"frame": 4, "touches": []}]})");
  RunFrames(3);
  EXPECT_EQ(ManagerEvents(), (Events{"Down(-)", "Pressed(-)"}));
  // A press that starts and ends on nothing still counts as a click, so code that reads Click must
  // allow for a missing target.
  RunFrames(2);
  EXPECT_EQ(ManagerEvents(), (Events{"Up(-)", "Click(-)"}));
}

// The mouse keeps its handle with no button down, so hovering gives OverUnpressed. In frame 5 it
// returns and presses at once, which gives OverPressed. The release in frame 6 takes effect in
// that same frame and brings no Out, since the mouse stays on A.
TEST_F(InputEventTest, MouseHoversAndClicksWithoutLeaving) {
  Disc("A", 0, 0);
  Script(R"({"touchSupported": false, "mousePresent": true, "frames": [
      {"frame": 3, "mouse": )" + At(0, 0) + R"(}, {"frame": 4, "mouse": )" + At(3, 0) + R"(},
      {"frame": 5, "mouse": )" + At(0, 0) + R"(, "buttons": [0]}, {"frame": 6, "mouse": )" + At(0, 0) + "}]}");
  RunFrames(3);
  EXPECT_EQ(ManagerEvents(), (Events{"Over(A)", "OverUnpressed(A)"}));
  RunFrames(1);
  EXPECT_EQ(ManagerEvents(), (Events{"Out(A)", "OutUnpressed(A)"}));
  RunFrames(1);
  EXPECT_EQ(ManagerEvents(), (Events{"Over(A)", "OverPressed(A)", "Down(A)", "Pressed(A)", "PressedOnObjectOnce(A)"}));
  RunFrames(1);
  EXPECT_EQ(ManagerEvents(), (Events{"Up(A)", "Click(A)"}));
}

TEST_F(InputEventTest, DestroyedTargetGetsNoOutAndOldEventsReadItAsNone) {
  engine::GameObject& a = Disc("A", 0, 0);
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(0, 0) + "}]}]}");
  RunFrames(3);
  ASSERT_EQ(managerEvents->events.front().targetObject.get(), &a);
  // Copied by value, since the next frame refills the collection and the checks below are about an
  // event that outlives its target.
  const InputEventData kept = managerEvents->events.front();
  engine::DestroyImmediate(a);
  EXPECT_EQ(kept.targetObject.get(), nullptr);
  EXPECT_EQ(kept.GetTarget<engine::CircleCollider2D>(), nullptr);
  // A is gone, so no Out is sent for it; the held finger goes on as a press over nothing.
  RunFrames(1);
  EXPECT_EQ(ManagerEvents(), (Events{"Pressed(-)"}));
}

TEST_F(InputEventTest, TargetWithTwoCollectionsGetsEachEventInBoth) {
  engine::GameObject& a = Disc("A", 0, 0);
  auto& first = a.AddComponent<InputEventCollection>();
  auto& second = a.AddComponent<InputEventCollection>();
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(0, 0) + "}]}]}");
  RunFrames(3);
  const Events expected{"Over(A)", "OverPressed(A)", "Down(A)", "Pressed(A)", "PressedOnObjectOnce(A)"};
  EXPECT_EQ(Names(first), expected);
  EXPECT_EQ(Names(second), expected);
}

TEST_F(InputEventTest, TouchEventsFollowThePressEventsOfEachHandleAndHandlesFollowInCreationOrder) {
  Disc("A", -2, 0);
  Disc("B", 2, 0);
  // Both times are 0 and both radii 0.2, so the touch circle keeps one size and a finger on one
  // disc does not reach the other, centred 4 units away.
  manager->touchSettings = {0, 0, 0.2f, 0.2f, {0, 0}};
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 7, "position": )" + At(2, 0) + R"(}]},
      {"frame": 4, "touches": [{"id": 7, "position": )" + At(2, 0) + R"(}, {"id": 2, "position": )" + At(-2, 0) + "}]}]}");
  RunFrames(4);
  // Finger 7 came first, so its events precede those of finger 2 although its id is higher.
  // Passing true includes the Touch events, which the other tests leave out.
  EXPECT_EQ(ManagerEvents(true), (Events{"Pressed(B)", "Touch(B)", "Over(A)", "OverPressed(A)", "Down(A)", "Pressed(A)",
                                     "PressedOnObjectOnce(A)", "Touch(A)"}));
}

TEST_F(InputEventTest, CollectorGathersTheEventsOfItsDirectChildrenInChildOrder) {
  engine::GameObject& parent = Make("Collector");
  auto& collector = parent.AddComponent<InputHandleEventCollector>();
  auto& gathered = parent.AddComponent<InputEventCollection>();
  engine::GameObject& first = engine::GameObject::Create("First", parent);
  engine::GameObject& plain = engine::GameObject::Create("Plain", parent);
  engine::GameObject& second = engine::GameObject::Create("Second", parent);
  engine::GameObject& grandchild = engine::GameObject::Create("Grandchild", second);
  auto add = [](engine::GameObject& o, InputEventType type) {
    InputHandleGenerateEventsUtils::AddInputEvent(o.AddComponent<InputEventCollection>(), type, &o, nullptr);
  };
  add(first, InputEventType::Down);
  add(second, InputEventType::Up);
  add(grandchild, InputEventType::Click);
  // Plain has no collection and is passed over; Click(Grandchild) stays out because Grandchild
  // hangs under Second, not under the collector.
  InputHandleEventCollector::Sys().OnUpdateInstance(collector);
  EXPECT_EQ(Names(gathered), (Events{"Down(First)", "Up(Second)"}));
  (void)plain;

  // Without a collection on its own object the collector has nowhere to put the events, and it
  // throws instead of dropping them.
  engine::DestroyImmediate(gathered);
  EXPECT_THROW(InputHandleEventCollector::Sys().OnUpdateInstance(collector), std::runtime_error);
}

// Records the interface calls it hears; one of them can destroy its object.
class PointerListener : public engine::Component,
                        public ICustomPointerDownEvent,
                        public ICustomPointerOverEvent,
                        public ICustomPointerOverPressedEvent,
                        public ICustomPointerClickEvent,
                        public ICustomPointerUpEvent {
  KESTRUNE_COMPONENT(PointerListener, engine::Component)

 public:
  // Owned by the test and set before the first event, as Note uses it unchecked. It outlives the
  // object, so the entries remain after the object is destroyed.
  std::vector<std::string>* log = nullptr;
  bool destroyOnDown = false;
  void Note(const char* what, engine::GameObject* handle) {
    log->push_back(fmt::format("{}:{}", gameObject().name(), what));
    if (!handle) log->push_back("no handle");
  }
  void OnPointerDown(engine::GameObject* handle) override {
    Note("Down", handle);
    // This destroys the component whose method is running, so it has to be the last statement;
    // Note reads the object's name and must come before it.
    if (destroyOnDown) engine::DestroyImmediate(gameObject());
  }
  void OnPointerOver(engine::GameObject* handle) override { Note("Over", handle); }
  void OnPointerOverPressed(engine::GameObject* handle) override { Note("OverPressed", handle); }
  void OnPointerClicked(engine::GameObject* handle) override { Note("Click", handle); }
  void OnPointerUp(engine::GameObject* handle) override { Note("Up", handle); }
};

TEST_F(InputEventTest, DispatchCallsTheInterfacesAndSurvivesATargetDestroyedOnTheWay) {
  std::vector<std::string> log;
  engine::GameObject& a = Disc("A", 0, 0);
  auto& listener = a.AddComponent<PointerListener>();
  listener.log = &log;
  // Both listeners write to one log, so a call to the disabled one would show up as a doubled
  // entry.
  auto& disabled = a.AddComponent<PointerListener>();
  disabled.log = &log;
  disabled.SetEnabled(false);
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(0, 0) + R"(}]}, {"frame": 4, "touches": []}]})");
  RunFrames(3);
  EXPECT_EQ(log, (Events{"A:Over", "A:OverPressed", "A:Down"}));
  log.clear();
  RunFrames(2);  // the handle is released and goes back to the pool in this frame
  EXPECT_EQ(log, (Events{"A:Up", "A:Click"}));

  log.clear();
  engine::GameObject& b = Disc("B", 3, 0);
  auto& fragile = b.AddComponent<PointerListener>();
  fragile.log = &log;
  fragile.destroyOnDown = true;
  // Five frames have run already, so the entry for frame 1 is past and applies in the next frame.
  Script(R"({"frames": [{"frame": 1, "touches": [{"id": 0, "position": )" + At(3, 0) + "}]}]}");
  RunFrames(1);
  // The events after Down still name B by handle; they call nothing now.
  EXPECT_EQ(log, (Events{"B:Over", "B:OverPressed", "B:Down"}));
  // All five events stay in the collection, but the target is looked up when the name is read, and
  // B no longer exists.
  EXPECT_EQ(ManagerEvents(), (Events{"Over(-)", "OverPressed(-)", "Down(-)", "Pressed(-)", "PressedOnObjectOnce(-)"}));
  RunFrames(1);
  EXPECT_EQ(ManagerEvents(), (Events{"Pressed(-)"}));
}

TEST_F(InputEventTest, DisabledCollectionIsEmptiedAtOnce) {
  Disc("A", 0, 0);
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(0, 0) + "}]}]}");
  RunFrames(3);
  ASSERT_FALSE(managerEvents->events.empty());
  // No frame runs between this call and the check, so disabling itself has to empty the list.
  managerEvents->SetEnabled(false);
  EXPECT_TRUE(managerEvents->events.empty());
}

TEST_F(InputEventTest, ManagerWithoutCollectionFailsItsCopyButTheFrameGoesOn) {
  engine::DestroyImmediate(*managerEvents);
  managerEvents = nullptr;
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": [10, 10]}]}, {"frame": 4, "touches": []}]})");
  // The finger is gone in frame 5; the missing collection must not stop the steps that return the
  // handle to the pool.
  RunFrames(6);
  EXPECT_TRUE(manager->inputHandleIds.empty());  // the handle still went back at the end of the frame
}

}  // namespace
}  // namespace kestrune
