#pragma once

#include "animation_sound/sound/sound_distance.h"
#include "presentation/camera/camera_viewport.h"
#include "tests/animation_sound/sound/sound_fixture.h"

namespace kestrune::testing {

// The sound fixture with a camera seeing 16 x 9 world units, carrying the SoundDistance, and
// listener 0 ten units in front of the ground at the origin.
class SoundDistanceFixture : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    cameraObject = &Make("Camera");
    viewport = &cameraObject->AddComponent<CameraViewport>();
    viewport->viewRect.rectangle = {-8, -4.5f, 16, 9};
    soundDistance = &cameraObject->AddComponent<SoundDistance>();
    listener = &Make("Listener");
    listener->transform().SetPosition({0, 0, -10});
    SoundInstanceUtils::SetListenerTransform(*manager, 0, listener);
  }

  engine::GameObject* cameraObject = nullptr;
  CameraViewport* viewport = nullptr;
  SoundDistance* soundDistance = nullptr;
  engine::GameObject* listener = nullptr;
};

}  // namespace kestrune::testing
