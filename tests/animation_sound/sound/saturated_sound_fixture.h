#pragma once

#include <vector>

#include "animation_sound/sound/saturated_sound_distance_filter.h"
#include "animation_sound/sound/saturated_sound_player.h"
#include "presentation/camera/camera_group.h"
#include "tests/animation_sound/sound/sound_fixture.h"

namespace kestrune::testing {

// The sound fixture with a camera group whose first camera stands at `cameraAt`, and one
// batched player (with a distance filter) playing a looping tone.
class SaturatedSoundFixture : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    engine::GameObject& groupObject = Make("Cameras");
    group = &groupObject.AddComponent<CameraGroup>();
    camera = &engine::GameObject::Create("Camera", groupObject);
    camera->transform().SetPosition(cameraAt);
    group->firstCameraObject = camera;

    def = Def(2, true);
    engine::GameObject& playerObject = Make("Steps");
    player = &playerObject.AddComponent<SaturatedSoundPlayer>();
    player->sound = engine::AssetRef<SoundDefinition>(def, "test");
    player->volumeRangeSingle = player->volumeRangeSaturated = {1, 1};
    player->pitchRangeSingle = player->pitchRangeSaturated = {0.5f, 0.5f};
    filter = &playerObject.AddComponent<SaturatedSoundDistanceFilter>();
  }

  // A character standing `distance` from the camera (in the plane) that asks for a step.
  engine::GameObject& Request(float distance, float volumeMultiplier = 1, float z = 0) {
    engine::GameObject& kid = Make("Kid");
    kid.transform().SetPosition(cameraAt + glm::vec3(0, distance, z - cameraAt.z));
    player->requests.push_back({volumeMultiplier, &kid, 0});
    return kid;
  }

  static std::vector<SoundInstance*> Live() {
    std::vector<SoundInstance*> live;
    for (SoundInstance* s : AllInstances<SoundInstance>::list().objects)
      if (s->isAlive()) live.push_back(s);
    return live;
  }
  static SoundInstance* LiveOf(const engine::GameObject& owner) {
    for (SoundInstance* s : Live())
      if (s->owner.get() == &owner) return s;
    return nullptr;
  }

  const glm::vec3 cameraAt{10, -5, -10};
  CameraGroup* group = nullptr;
  engine::GameObject* camera = nullptr;
  std::shared_ptr<SoundDefinition> def;
  SaturatedSoundPlayer* player = nullptr;
  SaturatedSoundDistanceFilter* filter = nullptr;
};

}  // namespace kestrune::testing
