#include "mechanics/schemes/input_rotate_and_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/components/positions/position_2d.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class InputRotateAndScale : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    scheme = &Scheme<Input_RotateAndScale>();
    engine::GameObject& shape = Make("Shape");
    positions = &shape.AddComponent<RotateAndScalePositions>();
    scheme->rotateAndScaleObject = &shape;
  }
  Input_RotateAndScale* scheme = nullptr;
  RotateAndScalePositions* positions = nullptr;
};

// The angle is the pointer's about the origin and the scale its distance times the multiplier,
// at least minScale; at the origin the angle is 0 and the scale minScale. Any event type counts.
TEST_F(InputRotateAndScale, AngleAndScaleFollowThePointer) {
  struct Case {
    glm::vec2 pointer;
    float minScale;
    InputEventType type;
    float angle;
    float scale;
  };
  const std::vector<Case> cases = {
      {{0, 0}, 1, InputEventType::Pressed, 0, 1},
      {{0, 12}, 1, InputEventType::Down, 90, 3},
      {{-2, 0}, 1, InputEventType::Up, 180, 1},  // 0.5 is below minScale
      {{4, -4}, 0, InputEventType::Out, -45, std::sqrt(32.0f) * 0.25f},
      {{0, 0}, -2, InputEventType::Touch, 0, 0},  // a negative minScale gives way to the distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.pointer.x) + "," + ::testing::PrintToString(c.pointer.y));
    scheme->minScale = c.minScale;
    scheme->HandleInputEvent(Event(c.type, nullptr, c.pointer));
    EXPECT_NEAR(positions->angle, c.angle, 1e-4f);
    EXPECT_NEAR(positions->scale, c.scale, 1e-5f);
  }
}

// An event whose pointer is gone, or sits at a non-finite place, leaves the list as it is; a
// rotateAndScaleObject without a RotateAndScalePositions is an error naming the scheme.
TEST_F(InputRotateAndScale, NoPointerLeavesTheListAndABadTargetIsNamed) {
  positions->angle = 30;
  InputEventData e = Event(InputEventType::Over, nullptr, {1, 1});
  e.inputHandleObject = nullptr;
  scheme->HandleInputEvent(e);
  scheme->HandleInputEvent(Event(InputEventType::Over, nullptr, {std::numeric_limits<float>::quiet_NaN(), 1}));
  EXPECT_EQ(positions->angle, 30);

  scheme->rotateAndScaleObject = &Make("Plain");
  try {
    scheme->HandleInputEvent(Event(InputEventType::Over, nullptr, {1, 1}));
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("on 'Input'"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kestrune
