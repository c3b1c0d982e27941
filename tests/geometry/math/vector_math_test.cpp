/*
 * Checks the 2D vector helpers, whose angles are in degrees, start at the positive x axis and grow
 * counter-clockwise. Each test feeds literal vectors or angles and compares with values worked out
 * by hand.
 */
#include "geometry/math/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrune {
namespace {

// Compares with a tolerance, since sine and cosine of converted degrees are inexact: cos(90) comes
// out near zero, not as zero.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(mathutils, NormalTurnsClockwise) {
  EXPECT_EQ(mathutils::normal2d(glm::vec2(1, 0)), glm::vec2(0, -1));
  EXPECT_EQ(mathutils::normal2d(glm::vec2(0, 1)), glm::vec2(1, 0));
  // (x, y) becomes (y, -x), and the third component is dropped to 0, whatever it was.
  EXPECT_EQ(mathutils::normal2d(glm::vec3(1, 2, 7)), glm::vec3(2, -1, 0));
}

TEST(mathutils, RotatePositiveIsCounterClockwise) {
  ExpectNear(mathutils::rotate({1, 0}, 90), {0, 1});
  ExpectNear(mathutils::rotate({1, 0}, -90), {0, -1});
  ExpectNear(mathutils::rotate({2, 1}, 180), {-2, -1});
}

TEST(mathutils, VectorToAngleCoversMinus180ExclusiveTo180Inclusive) {
  struct Case {
    glm::vec2 v;
    float expected;
  };
  // The row with -0.0f matters because atan2 gives -180 for a negative zero y with a negative x,
  // while the range here excludes -180. The zero vector gives 0.
  const Case cases[] = {
      {{1, 0}, 0},        {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, -90},
      {{-1, -0.0f}, 180}, {{1, 1}, 45}, {{0, 0}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(mathutils::vectorToAngle(c.v), c.expected) << c.v.x << ", " << c.v.y;
  }
}

TEST(mathutils, AngleToVectorScalesByMagnitude) {
  ExpectNear(mathutils::angleToVector(90, 2), {0, 2});
  ExpectNear(mathutils::angleToVector(180), {-1, 0});
  ExpectNear(mathutils::angleToVector(-45, std::sqrt(2.0f)), {1, -1});
}

TEST(mathutils, ClampMagnitudeDropsTinyVectorsAndShortensLongOnes) {
  struct Case {
    glm::vec2 v;
    float maxLength;
    glm::vec2 expected;
  };
  // (3, 4) has length 5, so a limit of 2 scales it by 2 / 5 to (1.2, 1.6). On the floor, 0.003
  // squared is 9e-6 and drops to zero, while 0.004 squared is 1.6e-5 and stays.
  const Case cases[] = {
      {{0.001f, 0.001f}, 5, {0, 0}}, {{3, 4}, 2, {1.2f, 1.6f}}, {{3, 4}, 10, {3, 4}},
      {{3, 4}, 5, {3, 4}},           {{0.003f, 0}, 5, {0, 0}},  // just under the 1e-5 squared-length floor
      {{0.004f, 0}, 5, {0.004f, 0}},
  };
  for (const auto& c : cases) {
    ExpectNear(mathutils::ClampMagnitude(c.v, c.maxLength), c.expected);
  }
}

TEST(mathutils, DeltaAngleIsTheSignedShorterArc) {
  struct Case {
    float current, target, expected;
  };
  // Whole turns are removed first: 350 to 10 is -340 + 360 = 20, and -400 to 0 is 400 - 360 = 40.
  // An exact half turn from 0 to -540 comes out as -180.
  const Case cases[] = {
      {0, 270, -90}, {270, 0, 90}, {10, 20, 10}, {350, 10, 20}, {0, 810, 90}, {-400, 0, 40}, {0, -540, -180},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(mathutils::DeltaAngle(c.current, c.target), c.expected)
        << c.current << " -> " << c.target;
  }
}

}  // namespace
}  // namespace kestrune
