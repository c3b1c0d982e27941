#include "engine/physics/joint_2d.h"

#include <box2d/box2d.h>

#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune::engine {

void Joint2D::DescribeFields(FieldSet<Joint2D>& f) {
  f.Add("connectedBody", &Joint2D::connectedBody)
      .Add("enableCollision", &Joint2D::enableCollision)
      .Add("anchor", &Joint2D::anchor, PhysicsLimits::kCoordinate)
      .Add("connectedAnchor", &Joint2D::connectedAnchor, PhysicsLimits::kCoordinate)
      .Add("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor);
}

Joint2D::~Joint2D() { PhysicsWorld::LeaveOnDestroy(*this); }

void Joint2D::OnEngineEnabledChanged(bool enabled) { PhysicsWorld::FollowEnabled(*this, enabled); }

glm::vec2 Joint2D::reactionForce() const {
  if (!joint_) return glm::vec2(0.0f);
  const float dt = PhysicsWorld::Get().lastStep();
  if (dt <= 0) return glm::vec2(0.0f);
  const b2Vec2 f = joint_->GetReactionForce(1.0f / dt);
  return {f.x, f.y};
}

}  // namespace kestrune::engine
