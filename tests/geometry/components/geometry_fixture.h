#pragma once

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "geometry/math/rectangle.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// A running scene in which tests call the geometry systems directly, in frame order.
class GeometryFixture : public EngineFixture {
 protected:
  engine::GameObject& MakeAt(const std::string& name, glm::vec2 position) {
    engine::GameObject& object = Make(name);
    object.transform().SetPosition({position, 0});
    return object;
  }
  engine::GameObject& ChildAt(engine::GameObject& parent, const std::string& name, glm::vec2 position) {
    engine::GameObject& child = engine::GameObject::Create(name, parent);
    child.transform().SetPosition({position, 0});
    return child;
  }
  // A reactive system is live only while registered; the guard unregisters it at scope end.
  template <class S>
  struct Live {
    S system;
    Live() { system.Register(); }
    ~Live() { system.Unregister(); }
  };
};

inline void ExpectRect(const Rectangle& actual, const Rectangle& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace kestrune::testing
