/*
 * Runs the three components that turn a scene's angle into a world position or rotation. Each test
 * object names its scene through a GameSceneReference, and the system is then updated once by hand
 * and the world transform read back. The second test covers the reference itself: present but
 * empty, pointing at a scene without an angle, and absent.
 */
#include "presentation/looks/scene_angle_transforms.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class SceneAngleTransforms : public testing::EngineFixture {
 protected:
  // An object under a turned, moved parent that reads the angle of a scene played at `angle`.
  engine::GameObject& Reader(float angle) {
    engine::GameObject& sceneObject = Make("Scene");
    sceneObject.AddComponent<SceneState_Angle>().angle = angle;
    engine::GameObject& parent = Make("Parent");
    parent.transform().SetLocalPosition({3, 4, 5});
    // With the parent moved and turned, local and world values differ, so a system that wrote the
    // local transform would fail the world checks.
    parent.transform().SetLocalRotationZ(70);
    engine::GameObject& reader = engine::GameObject::Create("Reader", parent);
    reader.AddComponent<GameSceneReference>().sceneObject = &sceneObject;
    return reader;
  }
};

TEST_F(SceneAngleTransforms, MirrorToTheSideOfPlayAndTurnWithIt) {
  struct Case {
    float angle;
    float x;         // of the mirrored world position, for an offset of 2
    float mirrored;  // world rotation about z
  };
  // The side follows the sign of the angle's cosine. At 135 degrees it is negative, so x is +2
  // with no turn; at 45 it is positive, so x is -2 with a half turn.
  const Case cases[] = {{180, 2, 0}, {135, 2, 0}, {-150, 2, 0}, {0, -2, 180}, {45, -2, 180}, {-60, -2, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // Each call builds a new scene, parent and reader, so readers left from earlier cases keep
    // their own angles and do not affect this one.
    engine::GameObject& reader = Reader(c.angle);
    reader.AddComponent<MirrorPositionBasedOnSceneAngle>().offset = 2;
    MirrorPositionBasedOnSceneAngle::Sys().OnUpdate();
    const glm::vec3 p = reader.transform().position();
    EXPECT_NEAR(p.x, c.x, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);

    engine::GameObject& turner = Reader(c.angle);
    turner.AddComponent<MirrorRotationBasedOnSceneAngle>();
    MirrorRotationBasedOnSceneAngle::Sys().OnUpdate();
    const glm::quat expected = engine::QuatFromZDegrees(c.mirrored);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(turner.transform().rotation(), expected)), 1, 1e-5f);

    engine::GameObject& follower = Reader(c.angle);
    follower.AddComponent<TransformRotationFromSceneAngle>();
    TransformRotationFromSceneAngle::Sys().OnUpdate();
    EXPECT_NEAR(std::abs(glm::dot(follower.transform().rotation(), engine::QuatFromZDegrees(c.angle))), 1, 1e-5f);
  }
}

TEST_F(SceneAngleTransforms, AScenelessReferenceWaitsAndAMissingOneIsAnError) {
  // A reference that names no scene yet leaves the object where it is.
  engine::GameObject& waiting = Make("Waiting");
  // This start differs from both possible results, (2, 0, 0) and (-2, 0, 0), so an early write
  // would show.
  waiting.transform().SetLocalPosition({1, 1, 1});
  waiting.AddComponent<GameSceneReference>();
  waiting.AddComponent<MirrorPositionBasedOnSceneAngle>().offset = 2;
  MirrorPositionBasedOnSceneAngle::Sys().OnUpdate();
  EXPECT_EQ(waiting.transform().position(), glm::vec3(1, 1, 1));

  // A scene without an angle state reads 0, with a warning.
  engine::GameObject& plain = Make("PlainScene");
  waiting.GetComponent<GameSceneReference>()->sceneObject = &plain;
  engine::LogCapture log;
  MirrorPositionBasedOnSceneAngle::Sys().OnUpdate();
  // Angle 0 lies on the side that gives -offset. The whole world position is replaced, which is
  // why y and z drop from 1 to 0.
  EXPECT_EQ(waiting.transform().position(), glm::vec3(-2, 0, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

  Make("Lost").AddComponent<TransformRotationFromSceneAngle>();
  try {
    TransformRotationFromSceneAngle::Sys().OnUpdate();
    // Reached when the update returns without throwing, which would otherwise let the test pass
    // unnoticed.
    ADD_FAILURE() << "accepted a scene-angle component without a GameSceneReference";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "TransformRotationFromSceneAngle on Lost needs a GameSceneReference");
  }
}

}  // namespace
}  // namespace kestrune
