/*
 * Checks in a running game how a follower object moves the first camera of a group.
 * TargetCameraUseFirst points the follower's CameraReferenceObject at that camera, and
 * GameCameraWeightedTargetGroup then places the camera at the weighted mean of the targets below
 * the follower. The follower is put together while inactive and then switched on, so its
 * components are enabled with their neighbours already in place.
 */
#include "presentation/camera/game_camera_weighted_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "presentation/camera/presentation_systems.h"
#include "presentation/camera/target_camera_use_first.h"
#include "tests/presentation/camera/camera_rig.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

class CameraFollowInGame : public testing::GameFixture {
 protected:
  CameraFollowInGame()
      : GameFixture({testing::kFrameworkTypes, {&RegisterPresentationSystems, &RegisterPresentationComponents}}) {}
};

// The reference follows the group's first camera on enable and every frame after.
TEST_F(CameraFollowInGame, TargetCameraUseFirstPointsTheReferenceAtTheFirstCamera) {
  StartGame();
  RunFrames(1);
  testing::CameraRig rig = testing::CameraRig::Build(*scene, 2);
  rig.Enable();

  engine::GameObject& follower = Make("Follower");
  follower.SetActive(false);
  auto& reference = follower.AddComponent<CameraReferenceObject>();
  follower.AddComponent<TargetCameraUseFirst>();
  follower.SetActive(true);
  // Checked before a frame runs, so enabling alone must have set the reference.
  EXPECT_EQ(reference.targetCamera.get(), &rig.first());

  // Pointing it at the second camera shows that the next frame sets it again.
  reference.targetCamera = rig.cameraObjects[1];
  RunFrames(1);
  EXPECT_EQ(reference.targetCamera.get(), &rig.first());
}

// Each row is one group of targets under a follower that moves the first camera. The camera
// starts at (7, 8, -10); a row without an expected position expects it to stay there.
TEST_F(CameraFollowInGame, WeightedGroupPutsTheCameraAtTheWeightedMeanOfItsTargets) {
  struct Target {
    float weight;
    glm::vec3 own;                        // where the target's object stands
    std::optional<glm::vec3> followed{};  // the object it copies its position from
    bool componentEnabled = true;
    bool objectActive = true;
  };
  struct Case {
    std::string label;
    std::vector<Target> targets;
    std::optional<glm::vec3> expected;
  };
  // First row: x = (1*0 + 3*4) / 4 = 3 and y = (1*0 + 3*2) / 4 = 1.5. A camera that moves ends at
  // z 0, not at its starting -10. In the disabled row the own places (10, 0) and (0, 4) average to
  // (5, 2), and the 50 is never copied.
  const std::vector<Case> cases = {
      {"weights 1 and 3 at x 0 and 4, z dropped", {{1, {9, 9, 9}, glm::vec3{0, 0, 5}}, {3, {9, 9, 9}, glm::vec3{4, 2, -7}}},
       glm::vec3{3, 1.5f, 0}},
      {"all weights 0: the camera stays", {{0, {1, 1, 0}}, {0, {5, 5, 0}}}, std::nullopt},
      {"no targets: the camera stays", {}, std::nullopt},
      {"a disabled target counts where it stands, it copies nothing",
       {{1, {10, 0, 0}, glm::vec3{50, 0, 0}, false}, {1, {0, 4, 0}}}, glm::vec3{5, 2, 0}},
      {"a target on an inactive object does not count",
       {{1, {2, 2, 0}}, {5, {100, 100, 0}, std::nullopt, true, false}}, glm::vec3{2, 2, 0}},
  };

  StartGame();
  RunFrames(1);
  testing::CameraRig rig = testing::CameraRig::Build(*scene);
  rig.Enable();
  const glm::vec3 start{7, 8, -10};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The previous row may have moved the camera, and the rows that expect no move need the known
    // start.
    rig.first().transform().SetPosition(start);
    engine::GameObject& follower = Make("Follower");
    follower.SetActive(false);
    follower.AddComponent<CameraReferenceObject>();
    follower.AddComponent<TargetCameraUseFirst>();
    follower.AddComponent<GameCameraWeightedTargetGroup>();
    std::vector<engine::GameObject*> extras;
    for (const Target& t : c.targets) {
      engine::GameObject& o = engine::GameObject::Create("Target", follower);
      // The own place differs from the followed one, so a copy that came after the mean would show
      // up in the result of the single frame below.
      o.transform().SetPosition(t.own);
      auto& target = o.AddComponent<GameCameraWeightedTarget>();
      target.weight = t.weight;
      if (t.followed) {
        engine::GameObject& followed = Make("Followed");
        followed.transform().SetPosition(*t.followed);
        target.targetObject = &followed;
        // Followed objects stand outside the follower's hierarchy and are not destroyed with it.
        extras.push_back(&followed);
      }
      target.SetEnabled(t.componentEnabled);
      o.SetActive(t.objectActive);
    }
    follower.SetActive(true);
    RunFrames(1);

    // Without an expected position the whole start counts, including its z of -10.
    const glm::vec3 expected = c.expected.value_or(start);
    const glm::vec3 at = rig.first().transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
    EXPECT_NEAR(at.z, expected.z, 1e-4);
    // The targets are children and go with the follower; left alive, they would keep moving the
    // shared camera in the next row.
    engine::DestroyImmediate(follower);
    for (engine::GameObject* o : extras) engine::DestroyImmediate(*o);
  }
}

}  // namespace
}  // namespace kestrune
