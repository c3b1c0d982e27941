// Outlines of the physics world for the debug view, collected through Box2D's debug drawing.
#include <cmath>

#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

namespace {
// Box2D calls these overrides while DebugDraw runs, and each shape is broken down into Line calls
// that append to the caller's vector. That vector is held by reference, so it must outlive the
// collector.
class LineCollector : public b2Draw {
 public:
  // Box2D reports only what these flags ask for, here shapes and joints.
  explicit LineCollector(std::vector<Physics2D::DebugLine>& out) : out_(out) { SetFlags(e_shapeBit | e_jointBit); }

  void DrawPolygon(const b2Vec2* v, int32 count, const b2Color& c) override {
    // The modulo closes the outline: with four vertices, the last pass joins v[3] to v[0].
    for (int32 i = 0; i < count; ++i) Line(v[i], v[(i + 1) % count], c);
  }
  void DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& c) override { DrawPolygon(v, count, c); }
  void DrawCircle(const b2Vec2& center, float radius, const b2Color& c) override {
    // Twenty chords of 18 degrees each, starting at angle 0 on the positive x side.
    constexpr int kSegments = 20;
    b2Vec2 previous = center + b2Vec2(radius, 0.0f);
    for (int i = 1; i <= kSegments; ++i) {
      const float a = 2.0f * b2_pi * static_cast<float>(i) / kSegments;
      const b2Vec2 next = center + b2Vec2(radius * std::cos(a), radius * std::sin(a));
      Line(previous, next, c);
      previous = next;
    }
  }
  void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& c) override {
    DrawCircle(center, radius, c);
    Line(center, center + radius * axis, c);  // shows the rotation
  }
  void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override { Line(a, b, c); }
  void DrawTransform(const b2Transform&) override {}
  void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override {
    // Half the length of each arm of the cross: a size of 5 gives arms 0.1 m long.
    const float h = 0.01f * size;
    Line(p - b2Vec2(h, 0), p + b2Vec2(h, 0), c);
    Line(p - b2Vec2(0, h), p + b2Vec2(0, h), c);
  }

 private:
  void Line(const b2Vec2& a, const b2Vec2& b, const b2Color& c) {
    out_.push_back({{a.x, a.y}, {b.x, b.y}, {c.r, c.g, c.b, c.a}});
  }
  std::vector<Physics2D::DebugLine>& out_;
};
}  // namespace

void Physics2D::GetDebugLines(std::vector<DebugLine>& out) {
  out.clear();
  PhysicsWorld& world = PhysicsWorld::Get();
  // Applies pending component changes first, so the outlines match the current fields and
  // transforms.
  world.Reconcile();
  LineCollector collector(out);
  world.world().SetDebugDraw(&collector);
  world.world().DebugDraw();
  // The collector lives on this stack frame, so the world must not keep its address after the
  // return.
  world.world().SetDebugDraw(nullptr);
}

}  // namespace kestrune::engine
