#include "engine/physics/joint_2d.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/scenes/load_context.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune::engine {

namespace {
// A joint that names a body ties two bodies: its own object must carry one, and the named body
// must be another (a joint to its own body, or from an object without one, is never built).
template <class Read>
auto WithBodiesCheck(Read read) {
  return [read = std::move(read)](void* target, const nlohmann::json& value, LoadContext& ctx) {
    read(target, value, ctx);
    auto* joint = static_cast<Joint2D*>(target);
    ctx.Defer([joint, &ctx] {
      const Rigidbody2D* own = joint->GetComponent<Rigidbody2D>();
      if (!own) ctx.Fail("the joint's own object has no Rigidbody2D to connect");
      if (joint->connectedBody.get() == own) ctx.Fail("the joint connects its own body to itself");
    });
  };
}
}  // namespace

void Joint2D::DescribeFields(FieldSet<Joint2D>& f) {
  f.Add("connectedBody", &Joint2D::connectedBody)
      .Add("enableCollision", &Joint2D::enableCollision)
      .Add("anchor", &Joint2D::anchor, PhysicsLimits::kCoordinate)
      .Add("connectedAnchor", &Joint2D::connectedAnchor, PhysicsLimits::kCoordinate)
      .Add("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor);
  for (auto& field : f.out())
    if (field.name == "connectedBody") field.read = WithBodiesCheck(std::move(field.read));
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
