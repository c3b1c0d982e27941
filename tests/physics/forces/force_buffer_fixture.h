/*
 * Gives the force tests a buffer with known contents and a fixed physics step, so that a source or
 * modifier can run without a read system or bodies before it. A test fills the arrays through
 * Buffer, runs its system and compares the resulting list through Near.
 */
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "framework/frame_tick/physics_time.h"
#include "physics/forces/force_buffer.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// Buffers filled by hand, as a read system would leave them, for sources and modifiers to act on.
class ForceBufferFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsTime::dt = 0.5f;
  }
  void TearDown() override {
    PhysicsTime::dt = 0;
    EngineFixture::TearDown();
  }

  // Reuses the object's buffer if it has one, so a second call refills it. Allocate sizes the
  // arrays first; with no velocities given, they stay as Allocate left them.
  ForceBuffer& Buffer(engine::GameObject& object, const std::vector<glm::vec2>& positions,
                      const std::vector<glm::vec2>& velocities = {}) {
    auto* buffer = object.GetComponent<ForceBuffer>();
    if (!buffer) buffer = &object.AddComponent<ForceBuffer>();
    buffer->Allocate(static_cast<int>(positions.size()));
    buffer->positions = positions;
    if (!velocities.empty()) buffer->velocities = velocities;
    return *buffer;
  }

  static std::string ErrorOf(auto&& action) {
    try {
      action();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

// Element-wise closeness of two lists of vectors, naming the first element that differs.
inline ::testing::AssertionResult Near(const std::vector<glm::vec2>& got, const std::vector<glm::vec2>& want,
                                       float tolerance = 1e-4f) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " elements, expected " << want.size();
  // The condition is a negated <= so that NaN counts as a difference: a comparison with NaN is
  // false.
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!(std::abs(got[i].x - want[i].x) <= tolerance && std::abs(got[i].y - want[i].y) <= tolerance))
      return ::testing::AssertionFailure() << "element " << i << " is (" << got[i].x << ", " << got[i].y
                                           << "), expected (" << want[i].x << ", " << want[i].y << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace kestrune::testing
