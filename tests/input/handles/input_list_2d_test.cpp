#include "input/handles/input_list_2d.h"

#include <gtest/gtest.h>

#include <string>

#include "geometry/components/positions/position_2d.h"
#include "geometry/components/motion/velocity_2d.h"
#include "tests/input/grabbing/grab_test_fixture.h"

namespace kestrune {
namespace {

class InputList2DTest : public testing::GrabTest {
 protected:
  void SetUp() override {
    GrabTest::SetUp();
    field = &Make("Field");
    list = &field->AddComponent<InputList2D>();
    field->AddComponent<InputList_MouseInput>();
  }
  InputList_ArtificialInputs& Artificial(const std::string& name, glm::vec3 at, engine::GameObject* target) {
    engine::GameObject& o = Make(name);
    o.transform().SetLocalPosition(at);
    auto& source = o.AddComponent<InputList_ArtificialInputs>();
    source.targetObject = target;
    return source;
  }
  template <class F>
  static std::string ErrorOf(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  engine::GameObject* field = nullptr;
  InputList2D* list = nullptr;
};

// Pointer samples are the leading run of Pressed events in the manager's stream. A press frame
// starts with Down or Over, so it gives none; once the first finger is on an object, its Touch
// event ends the run and a second finger's Pressed is not taken.
TEST_F(InputList2DTest, MouseInputTakesOnlyTheLeadingPressedEvents) {
  engine::GameObject& a = Disc("A", 2, 0);
  a.AddComponent<InputEventCollection>();
  Timeline({{1, Touch(0, -2, 0)},
            {3, Touch(0, -2, 0) + ", " + Touch(1, -3, 1)},
            {5, Touch(0, 2, 0) + ", " + Touch(1, -3, 1)}});
  struct Step {
    const char* name;
    std::size_t samples;
  } const steps[] = {
      {"first finger goes down", 0},  {"first finger held", 1},
      {"second finger goes down", 1}, {"both held on the ground", 2},
      {"first finger slides over A", 0}, {"first finger held on A", 1},
  };
  for (const Step& s : steps) {
    RunFrames(1);
    SCOPED_TRACE(s.name);
    SCOPED_TRACE(::testing::PrintToString(ManagerEvents(true)));
    EXPECT_EQ(list->inputData.size(), s.samples);
    if (s.samples == 0) continue;
    const auto& position = StateOf<InputHandlePositionState>(0);
    EXPECT_FLOAT_EQ(list->inputData[0].position.x, position.position.x);
    EXPECT_FLOAT_EQ(list->inputData[0].position.y, position.position.y);
    EXPECT_FLOAT_EQ(list->inputData[0].velocity.x, position.velocity.x);
    if (s.samples == 2) {
      EXPECT_NEAR(list->inputData[1].position.x, -3, 1e-3f);
    }
  }
}

// The pointer samples come first, the artificial ones after, in registry order; each source
// gives its Position2D (else its world position) and its Velocity2D (else zero). Every list is
// rebuilt each frame, also one that only artificial sources feed.
TEST_F(InputList2DTest, ArtificialSamplesFollowThePointerSamples) {
  auto& moving = Artificial("Moving", {9, 9, 0}, field);
  moving.gameObject().AddComponent<Position2D>().position = {1, 2};
  moving.gameObject().AddComponent<Velocity2D>().velocity = {3, 4};
  Artificial("Still", {-5, 6, 7}, field);
  engine::GameObject& other = Make("Other");
  auto& otherList = other.AddComponent<InputList2D>();
  Artificial("ToOther", {0, 1, 0}, &other);

  Timeline({{1, Touch(0, -2, 0)}, {4, ""}});
  RunFrames(3);
  ASSERT_EQ(list->inputData.size(), 3u);
  EXPECT_NEAR(list->inputData[0].position.x, -2, 1e-3f);
  EXPECT_EQ(list->inputData[1].position, glm::vec2(1, 2));
  EXPECT_EQ(list->inputData[1].velocity, glm::vec2(3, 4));
  EXPECT_EQ(list->inputData[2].position, glm::vec2(-5, 6));
  EXPECT_EQ(list->inputData[2].velocity, glm::vec2(0, 0));
  ASSERT_EQ(otherList.inputData.size(), 1u);

  RunFrames(3);
  ASSERT_EQ(list->inputData.size(), 2u);
  EXPECT_EQ(list->inputData[0].position, glm::vec2(1, 2));
  EXPECT_EQ(otherList.inputData.size(), 1u);
}

// A source without a list to fill fails for that instance, naming itself and the object.
TEST_F(InputList2DTest, AMissingListIsAnErrorNamingTheSource) {
  engine::GameObject& bare = Make("Bare");
  auto& mouse = bare.AddComponent<InputList_MouseInput>();
  EXPECT_NE(ErrorOf([&] { InputList_MouseInput::Sys().OnUpdateInstance(mouse); }).find("'Bare' has no InputList2D"),
            std::string::npos);
  auto& toBare = Artificial("ToBare", {}, &bare);
  EXPECT_NE(ErrorOf([&] { InputList_ArtificialInputs::Sys().OnUpdateInstance(toBare); })
                .find("InputList_ArtificialInputs on 'ToBare': 'Bare' has no InputList2D"),
            std::string::npos);
  auto& unset = Artificial("Unset", {}, nullptr);
  EXPECT_NE(ErrorOf([&] { InputList_ArtificialInputs::Sys().OnUpdateInstance(unset); }).find("targetObject is not set"),
            std::string::npos);
}

}  // namespace
}  // namespace kestrune
