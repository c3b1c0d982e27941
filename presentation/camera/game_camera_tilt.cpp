/*
 * Switches a camera rig's rotation transform between a tilted and a flat pose on request, with no
 * system of its own.
 */
#include "presentation/camera/game_camera_tilt.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"

namespace kestrune {

void GameCameraTilt::DescribeFields(engine::FieldSet<GameCameraTilt>& f) {
  f.Add("rotationTransform", &GameCameraTilt::rotationTransform);
}

void GameCameraTiltUtils::SetTilt(GameCameraTilt& tiltState, CameraTilt tilt) {
  engine::Transform& t = tiltState.rotationTransform.ref().transform();
  // The glm constructor takes w first, so (1, 0, 0, 0) is the identity rotation.
  t.SetRotation(tilt == CameraTilt::Tilted ? engine::QuatFromEulerDegrees({-45, 0, 0})
                                           : glm::quat(1, 0, 0, 0));
}

template void engine::ComponentRegistry::Register<GameCameraTilt>();

}  // namespace kestrune
