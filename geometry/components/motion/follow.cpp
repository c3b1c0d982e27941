/*
 * Moves objects to where other objects are. Follow and FollowCameraReference copy a position
 * straight from a transform, while FollowTargetObject first resolves its target into the
 * FollowTarget on its own object, from which FollowWithJump then moves. That split lets the choice
 * of target and the way of moving vary separately.
 */
#include "geometry/components/motion/follow.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/require.h"
#include "geometry/components/motion/velocity_2d.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune {

void Follow::DescribeFields(engine::FieldSet<Follow>& f) {
  f.Add("offset", &Follow::offset, {-1e6, 1e6}).Add("target", &Follow::target);
}
void FollowTarget::DescribeFields(engine::FieldSet<FollowTarget>& f) {
  f.Add("doFollow", &FollowTarget::doFollow)
      .Add("targetPosition", &FollowTarget::targetPosition, {-1e6, 1e6})
      .Add("targetVelocity", &FollowTarget::targetVelocity, {-1e6, 1e6});
}
void FollowTargetObject::DescribeFields(engine::FieldSet<FollowTargetObject>& f) {
  f.Add("target", &FollowTargetObject::target);
}
void FollowTargetOffset::DescribeFields(engine::FieldSet<FollowTargetOffset>& f) {
  f.Add("offset", &FollowTargetOffset::offset, {-1e6, 1e6});
}

// With no resolved target the object simply stays where it is. The sum covers z too, so a target
// at (1, 2, 5) with offset (0, 0, -1) gives (1, 2, 4).
void Follow::Sys::OnUpdateInstance(Follow& c) {
  const engine::GameObject* target = ObjectReferenceUtils::GetObjectOrReference(c.target.get());
  if (!target) return;
  c.transform().SetPosition(target->transform().position() + c.offset);
}

void FollowCameraReference::Sys::OnUpdateInstance(FollowCameraReference& c) {
  const auto& reference = RequireComponent<CameraReferenceObject>(c.gameObject(), "FollowCameraReference");
  const engine::GameObject& camera = RequireObject(reference.targetCamera, c.gameObject(), "targetCamera");
  c.transform().SetPosition(camera.transform().position());
}

// Visits only objects holding both components, so a FollowTargetObject without a FollowTarget has
// no effect.
void FollowTargetObject::Sys::OnUpdate() {
  ForEach<FollowTargetObject, FollowTarget>([](FollowTargetObject& c, FollowTarget& follow) {
    const engine::GameObject* named = c.target.get();
    // The active test applies to the object named by the handle, before any reference on it is
    // resolved.
    const engine::GameObject* resolved = named && named->activeInHierarchy()
                                             ? ObjectReferenceUtils::GetObjectOrReference(c.target.get())
                                             : nullptr;
    // Set before the early return, so that losing the target also stops the followers.
    follow.doFollow = resolved != nullptr;
    if (!resolved) return;
    if (auto* position = resolved->GetComponent<Position2D>()) {
      follow.targetPosition = position->position;
    } else {
      const glm::vec3 p = resolved->transform().position();
      follow.targetPosition = {p.x, p.y};
    }
    // Added after targetPosition has been assigned afresh, so the offset does not build up over
    // updates. A target at (3, 4) with offset (1, 0) gives (4, 4) every time.
    if (auto* offset = c.gameObject().GetComponent<FollowTargetOffset>())
      follow.targetPosition += offset->offset;
    auto* velocity = resolved->GetComponent<Velocity2D>();
    // Writing zero clears the velocity left by an earlier target that had one.
    follow.targetVelocity = velocity ? velocity->velocity : glm::vec2(0, 0);
  });
}

void FollowWithJump::Sys::OnUpdate() {
  ForEach<FollowWithJump, FollowTarget>([](FollowWithJump& c, FollowTarget& follow) {
    // Sets z to 0 whatever it was before, since targetPosition has only x and y.
    if (follow.doFollow) c.transform().SetPosition({follow.targetPosition, 0});
  });
}

template void engine::ComponentRegistry::Register<Follow>();
template void engine::ComponentRegistry::Register<FollowCameraReference>();
template void engine::ComponentRegistry::Register<FollowTarget>();
template void engine::ComponentRegistry::Register<FollowTargetObject>();
template void engine::ComponentRegistry::Register<FollowTargetOffset>();
template void engine::ComponentRegistry::Register<FollowWithJump>();
template void SystemRegistry::Register<Follow::Sys>(std::string_view);
template void SystemRegistry::Register<FollowTargetObject::Sys>(std::string_view);
template void SystemRegistry::Register<FollowWithJump::Sys>(std::string_view);
template void SystemRegistry::Register<FollowCameraReference::Sys>(std::string_view);

}  // namespace kestrune
