/*
 * Answers spatial questions about the physics world and passes gravity, stepping and reset on to
 * it. Raycasts and overlap queries reject unusable input, call Reconcile so that pending component
 * changes count, and let Box2D's broad phase offer candidates to a callback, which filters them
 * through Passes. The overlap variants differ only in the shape and box they prepare; RunOverlap
 * does the rest. GetContacts instead walks the contact list left by the last step.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
PhysicsWorld& W() { return PhysicsWorld::Get(); }

// A cast longer than this is cut to it; Box2D can't cast an infinite ray.
constexpr float kMaxCastDistance = 1.0e6f;

// Whether a point lies where Box2D can look; queries about other places find nothing.
bool Findable(glm::vec2 p) {
  // Comparisons with NaN are false and infinity exceeds the limit, so this one test also turns
  // away non-finite points.
  return std::abs(p.x) <= PhysicsLimits::kCoordinate.max && std::abs(p.y) <= PhysicsLimits::kCoordinate.max;
}
// std::clamp lets NaN through, so callers reject it first; infinity comes out as range.max.
float Within(float v, NumberRange range) {
  return std::clamp(v, static_cast<float>(range.min), static_cast<float>(range.max));
}

// Both the overlap and ray callbacks depend on the null test here: after a pass they use
// ColliderOf(f) unchecked.
bool Passes(b2Fixture* f, const ContactFilter2D& filter) {
  const Collider2D* c = ColliderOf(f);
  if (!c) return false;
  if (f->IsSensor() && !filter.useTriggers) return false;
  return (filter.layerMask & LayerBit(c->gameObject().layer())) != 0;
}

// Collects colliders of fixtures whose shapes overlap `shape`, until the buffer is full.
struct OverlapQuery : b2QueryCallback {
  const b2Shape* shape = nullptr;  // null: a point test
  const b2Fixture* self = nullptr;  // the asking collider's own fixture, never reported
  // Places `shape` in the world; a point test leaves it unset and uses `point` instead.
  b2Transform xf;
  b2Vec2 point;
  const ContactFilter2D* filter;
  std::span<Collider2D*> out;
  int count = 0;

  // The broad phase offers every fixture whose bounding box is close, so the exact shape test
  // decides. Returning true continues the search, false ends it.
  bool ReportFixture(b2Fixture* f) override {
    if (f == self || !Passes(f, *filter)) return true;
    const bool hit = shape ? b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())
                           : f->TestPoint(point);
    if (!hit) return true;
    out[static_cast<std::size_t>(count++)] = ColliderOf(f);
    // Stops as soon as the buffer is full: with room for 2, the second hit ends the query. Which
    // colliders are kept then follows broad phase order, not distance.
    return count < static_cast<int>(out.size());
  }
};

int RunOverlap(OverlapQuery& q, const b2AABB& box) {
  // ReportFixture writes before it compares the count with the size, so an empty buffer must never
  // reach it.
  if (q.out.empty()) return 0;
  W().Reconcile();
  W().world().QueryAABB(&q, box);
  return q.count;
}
}  // namespace

glm::vec2 Physics2D::gravity() {
  const b2Vec2 g = W().world().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(glm::vec2 g) {
  // Written as a negated "in range" so that NaN also lands here. One bad component rejects the
  // whole vector.
  if (!(std::abs(g.x) <= PhysicsLimits::kAcceleration.max && std::abs(g.y) <= PhysicsLimits::kAcceleration.max)) {
    Log::Warning(fmt::format("Physics2D: gravity ({}, {}) is out of range; kept at the previous value", g.x, g.y));
    return;
  }
  W().world().SetGravity(b2Vec2(g.x, g.y));
}

void Physics2D::Simulate(float dt) { W().Simulate(dt); }
std::uint64_t Physics2D::stepCount() { return W().stepCount(); }

int Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::span<RaycastHit2D> results,
                       const ContactFilter2D& filter) {
  const float length = glm::length(direction);
  // The negated comparisons catch NaN as well as zero and negative values. An infinite distance is
  // accepted and cut on the next line, but an infinite direction length would spoil the division
  // below.
  if (results.empty() || !(length > 0) || !(distance > 0) || !std::isfinite(length) || !Findable(origin)) return 0;
  distance = std::min(distance, kMaxCastDistance);
  W().Reconcile();

  struct Cast : b2RayCastCallback {
    const ContactFilter2D* filter;
    std::span<RaycastHit2D> out;
    float distance;
    int count = 0;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      if (!Passes(f, *filter)) return -1;  // ignore it, go on
      // The fraction runs along the cut segment, so it scales directly to a distance: 0.25 of a 20
      // unit cast is 5.
      RaycastHit2D hit{ColliderOf(f), ColliderOf(f)->attachedRigidbody(), {p.x, p.y}, {n.x, n.y},
                       fraction * distance, fraction};
      if (count < static_cast<int>(out.size())) {
        out[static_cast<std::size_t>(count++)] = hit;
      } else {
        // Full: the farthest hit makes room for a nearer one.
        auto farthest = std::max_element(out.begin(), out.end(),
                                         [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.fraction < y.fraction; });
        // With room for two hits at 0.3 and 0.7, a hit at 0.5 replaces the 0.7 and one at 0.9 is
        // dropped.
        if (hit.fraction < farthest->fraction) *farthest = hit;
      }
      // Box2D reports hits in no fixed order. Returning the fraction would shorten the ray and
      // lose farther hits that still belong in the buffer.
      return 1;  // all hits along the whole segment
    }
  } cast;
  cast.filter = &filter;
  cast.out = results;
  cast.distance = distance;
  // Dividing by the length makes the direction's size irrelevant: (0, 2) with distance 10 ends 10
  // units up, not 20.
  const glm::vec2 end = origin + direction / length * distance;
  W().world().RayCast(&cast, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  // Sorts only the filled part; entries past the count keep whatever the caller had there.
  std::sort(results.begin(), results.begin() + cast.count,
            [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.fraction < y.fraction; });
  return cast.count;
}

int Physics2D::OverlapPoint(glm::vec2 point, std::span<Collider2D*> results, const ContactFilter2D& filter) {
  if (!Findable(point)) return 0;
  OverlapQuery q;
  q.point.Set(point.x, point.y);
  q.filter = &filter;
  q.out = results;
  b2AABB box;
  // The tiny box only gathers candidates. With no shape set, TestPoint makes the decision.
  box.lowerBound = q.point - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = q.point + b2Vec2(b2_epsilon, b2_epsilon);
  return RunOverlap(q, box);
}

int Physics2D::OverlapCircle(glm::vec2 center, float radius, std::span<Collider2D*> results,
                             const ContactFilter2D& filter) {
  if (!(radius >= 0) || !Findable(center)) return 0;
  b2CircleShape circle;
  // A radius of 0 is allowed and becomes a minimal circle; negative values and NaN were turned
  // away above.
  circle.m_radius = std::max(Within(radius, PhysicsLimits::kRadius), b2_epsilon);
  OverlapQuery q;
  q.shape = &circle;
  q.xf.Set(b2Vec2(center.x, center.y), 0.0f);
  q.filter = &filter;
  q.out = results;
  b2AABB box;
  circle.ComputeAABB(&box, q.xf, 0);
  return RunOverlap(q, box);
}

int Physics2D::OverlapBox(glm::vec2 center, glm::vec2 size, float angle, std::span<Collider2D*> results,
                          const ContactFilter2D& filter) {
  if (!(size.x >= 0 && size.y >= 0) || !Findable(center) || !std::isfinite(angle)) return 0;
  b2PolygonShape polygon;
  // SetAsBox takes half extents, so size (4, 2) gives 2 and 1. The floor keeps a zero size from
  // collapsing the polygon to a line or point.
  polygon.SetAsBox(std::max(0.5f * Within(size.x, PhysicsLimits::kSize), b2_linearSlop),
                   std::max(0.5f * Within(size.y, PhysicsLimits::kSize), b2_linearSlop));
  OverlapQuery q;
  q.shape = &polygon;
  // Whole turns are dropped before the conversion, which keeps precision for large angles: 725
  // becomes 5.
  q.xf.Set(b2Vec2(center.x, center.y), glm::radians(std::fmod(angle, 360.0f)));
  q.filter = &filter;
  q.out = results;
  b2AABB box;
  polygon.ComputeAABB(&box, q.xf, 0);
  return RunOverlap(q, box);
}

int Physics2D::OverlapCollider(const Collider2D& collider, std::span<Collider2D*> results,
                               const ContactFilter2D& filter) {
  if (results.empty()) return 0;
  W().Reconcile();  // a collider enabled or moved since the last step gets its shape first
  const b2Fixture* fixture = collider.fixture();
  if (!fixture || !fixture->GetBody()->IsEnabled()) return 0;
  OverlapQuery q;
  q.shape = fixture->GetShape();
  // Excludes just this fixture, so other colliders on the same body can still be reported.
  q.self = fixture;
  q.xf = fixture->GetBody()->GetTransform();
  q.filter = &filter;
  q.out = results;
  b2AABB box;
  q.shape->ComputeAABB(&box, q.xf, 0);
  return RunOverlap(q, box);
}

int Physics2D::GetContacts(const Collider2D& collider, std::span<Collider2D*> results, const ContactFilter2D& filter) {
  if (results.empty()) return 0;
  b2Fixture* fixture = collider.fixture();
  if (!fixture || !fixture->GetBody()->IsEnabled()) return 0;
  int n = 0;
  // The list belongs to the body, so it also holds contacts of its other shapes, which are skipped
  // below.
  for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge && n < static_cast<int>(results.size());
       edge = edge->next) {
    b2Contact* contact = edge->contact;
    // A contact exists once bounding boxes overlap, so it may not be touching yet; a disabled one
    // has no effect on the bodies.
    if (!contact->IsTouching() || !contact->IsEnabled()) continue;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a != fixture && b != fixture) continue;  // another shape of the same body
    b2Fixture* other = a == fixture ? b : a;
    if (!Passes(other, filter)) continue;
    if (Collider2D* c = ColliderOf(other)) results[static_cast<std::size_t>(n++)] = c;
  }
  return n;
}

void Physics2D::Reset() {
  // Comes before the gravity change, so that gravity is set on the world that stays in use.
  W().RenewIfEmpty();
  SetGravity({0.0f, -9.81f});
  CollisionMatrix::Reset();
}

}  // namespace kestrune::engine
