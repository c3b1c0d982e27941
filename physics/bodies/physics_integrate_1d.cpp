#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/physics/physics_limits.h"
#include "framework/frame_tick/physics_time.h"
#include "geometry/components/shapes/radius.h"
#include "lines/base/object_on_line.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_collider_1d.h"

namespace kestrune {

namespace {

using Records = std::vector<Physics1DTempColliderData>;
using Contacts = std::vector<Physics1DContact>;

// The first body of the pass that lacked a companion, reported once the pass is done.
struct Fault {
  const engine::GameObject* object = nullptr;
  const char* missing = nullptr;
  void Note(const engine::GameObject& at, const char* what) {
    if (object) return;
    object = &at;
    missing = what;
  }
};

// Step 2: one record per collider of each touching body, in the group's order.
void GatherRecords(const ObjectOnLineSimulationGroup& group, Records& records, Fault& fault) {
  records.clear();
  for (const ObjectOnLineSimulationGroup::Item& item : group.touchingObjects) {
    const engine::GameObject* object = item.itemObject;
    if (!object) continue;
    auto* body = object->GetComponent<PhysicsBody1D>();
    if (!body) {
      fault.Note(*object, "PhysicsBody1D");
      continue;
    }
    for (const auto& colliderObject : body->colliderObjects) {
      const engine::GameObject* collider = colliderObject.get();
      if (!collider || !collider->GetComponent<PhysicsCollider1D>()) continue;
      const auto* radius = collider->GetComponent<Radius>();
      if (!radius) {
        fault.Note(*collider, "Radius");
        continue;
      }
      records.push_back({body, radius->value, item.offset, item.influence});
    }
  }
}

// Step 3.1: neighbouring records closer than their radius sum touch.
void FindContacts(const Records& records, Contacts& contacts) {
  contacts.clear();
  for (std::size_t k = 1; k < records.size(); ++k) {
    const Physics1DTempColliderData& a = records[k - 1];
    const Physics1DTempColliderData& b = records[k];
    const float gap = (a.offset + a.body->position) - (b.offset + b.body->position);
    const float rsum = a.radius + b.radius;
    if (!(std::abs(gap) < rsum)) continue;
    const int dir = gap < 0 ? -1 : 1;  // +1 for a gap of 0 (or NaN, which never gets here)
    contacts.push_back({static_cast<int>(k - 1), static_cast<int>(k), dir, (std::abs(gap) - rsum) * dir, 0});
  }
}

// Steps 3.4 and 3.6: value c shared between the two bodies of a contact. A fixed body passes the
// whole change to the free one; two fixed bodies get none.
void Share(const Physics1DTempColliderData& a, const Physics1DTempColliderData& b, float c, float PhysicsBody1D::*value) {
  const bool fixedA = a.body->isFixed;
  const bool fixedB = b.body->isFixed;
  if (!fixedA && !fixedB) {
    b.body->*value += 0.5f * c * b.influence;
    a.body->*value -= 0.5f * c * a.influence;
  } else if (fixedA && !fixedB) {
    b.body->*value += c * b.influence;
  } else if (!fixedA && fixedB) {
    a.body->*value -= c * a.influence;
  }
}

// Step 3.3: every impulse of a line from the velocities before any line's impulses apply.
void ComputeImpulses(const Records& records, Contacts& contacts) {
  for (Physics1DContact& contact : contacts)
    contact.collisionImpulse =
        std::max(0.0f, records[contact.obj1].body->velocity - records[contact.obj2].body->velocity);
}

void ApplyImpulses(const Records& records, const Contacts& contacts) {
  for (const Physics1DContact& contact : contacts)
    Share(records[contact.obj1], records[contact.obj2], contact.collisionImpulse, &PhysicsBody1D::velocity);
}

void Corrections(const Records& records, const Contacts& contacts) {
  for (const Physics1DContact& contact : contacts)
    Share(records[contact.obj1], records[contact.obj2], contact.collisionOffset, &PhysicsBody1D::position);
}

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

void Physics1DIntegrateSystem_LateFixedUpdate::OnUpdate() {
  const float h = PhysicsTime::dt / kSubSteps;
  Fault fault;
  ForEach<PhysicsBody1D>([](PhysicsBody1D& body) {
    body.lastPosition = body.position;
    body.lastPositionWasSet = true;
    body.acceleration = FiniteOr(body.acceleration, 0);  // a broken force moves nothing
  });
  lines_.clear();
  ForEach<ObjectOnLineSimulationGroupCollision, ObjectOnLineSimulationGroup>(
      [&](ObjectOnLineSimulationGroupCollision& line, ObjectOnLineSimulationGroup& group) {
        GatherRecords(group, line.collisionData, fault);
        lines_.push_back(&line);
      });

  for (int step = 0; step < kSubSteps; ++step) {
    for (ObjectOnLineSimulationGroupCollision* line : lines_) FindContacts(line->collisionData, line->contacts);
    ForEach<PhysicsBody1D>([h](PhysicsBody1D& body) {
      if (!body.isFixed) body.velocity = (body.velocity + h * body.acceleration) * std::exp(-h * body.drag);
    });
    // A body near a junction is in the contacts of two lines, each with its share: all impulses
    // are measured first, so the second line does not see the first one's change.
    for (ObjectOnLineSimulationGroupCollision* line : lines_) ComputeImpulses(line->collisionData, line->contacts);
    for (ObjectOnLineSimulationGroupCollision* line : lines_) ApplyImpulses(line->collisionData, line->contacts);
    ForEach<PhysicsBody1D>([h](PhysicsBody1D& body) {
      if (!body.isFixed) body.position += h * body.velocity;
    });
    for (ObjectOnLineSimulationGroupCollision* line : lines_) Corrections(line->collisionData, line->contacts);
  }

  // The records point at bodies: none outlives this run.
  for (ObjectOnLineSimulationGroupCollision* line : lines_) {
    line->collisionData.clear();
    line->contacts.clear();
  }
  lines_.clear();
  ForEach<PhysicsBody1D>([this](PhysicsBody1D& body) {
    body.acceleration = 0;
    body.velocity = guard_(body.velocity, engine::PhysicsLimits::kSpeed, body, "velocity");
    body.position = guard_(FiniteOr(body.position, body.lastPosition), engine::PhysicsLimits::kCoordinate, body,
                           "position");
  });
  if (fault.object)
    throw std::runtime_error(fmt::format("Physics1DIntegrateSystem_LateFixedUpdate: '{}' needs a {}; it takes part in no contact",
                                         fault.object->name(), fault.missing));
}

}  // namespace kestrune
