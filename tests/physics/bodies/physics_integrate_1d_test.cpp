#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/log.h"
#include "framework/frame_tick/physics_time.h"
#include "geometry/components/shapes/radius.h"
#include "lines/base/object_on_line.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_collider_1d.h"
#include "physics/bodies/physics_forces_1d.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

// One physics tick of the 1D bodies: the forces, the colliders, the integration. The steps are
// powers of two, so the expected values below are exact.
class Integrate1D : public testing::EngineFixture {
 protected:
  void TearDown() override {
    PhysicsTime::dt = 0;
    EngineFixture::TearDown();
  }

  PhysicsBody1D& Body(float position, float velocity, bool isFixed = false) {
    engine::GameObject& object = Make("Body" + std::to_string(++count_));
    auto& body = object.AddComponent<PhysicsBody1D>();
    body.position = position;
    body.velocity = velocity;
    body.isFixed = isFixed;
    return body;
  }
  // A collider child of the body's object; a negative radius leaves out its Radius.
  void Collider(PhysicsBody1D& body, float radius) {
    engine::GameObject& collider = Make(body.gameObject().name() + "Collider");
    collider.SetParent(&body.gameObject());
    collider.AddComponent<PhysicsCollider1D>().physicsBodyObject = &body.gameObject();
    if (radius >= 0) collider.AddComponent<Radius>().value = radius;
  }
  struct Listed {
    PhysicsBody1D* body;
    float offset;
    float influence;
  };
  // A collision line whose simulation group lists the bodies in this order, as the group
  // rebuild leaves it.
  engine::GameObject& Line(std::initializer_list<Listed> items) {
    engine::GameObject& line = Make("Line" + std::to_string(++count_));
    line.AddComponent<ObjectOnLineSimulationGroupCollision>();
    auto& group = line.AddComponent<ObjectOnLineSimulationGroup>();
    for (const Listed& item : items) {
      ObjectOnLineSimulationGroup::Item entry;
      entry.itemObject = &item.body->gameObject();
      entry.offset = item.offset;
      entry.influence = item.influence;
      entry.position = item.offset + item.body->position;
      group.touchingObjects.push_back(entry);
    }
    return line;
  }
  void Tick(float dt) {
    PhysicsTime::dt = dt;
    friction.OnUpdate();
    forces.OnUpdate();
    springs.OnUpdate();
    colliders.OnUpdate();
    integrate.OnUpdate();
  }

  Physics1DFrictionSystem_FixedUpdate friction;
  Physics1DConstantForceSystem_FixedUpdate forces;
  PhysicsSpring1D::Sys springs;
  PhysicsCollider1D::Sys colliders;
  Physics1DIntegrateSystem_LateFixedUpdate integrate;
  int count_ = 0;
};

// Ten sub-steps of h = dt / 10: v_k = v_(k-1) + h a, x_k = x_(k-1) + h v_k, a fixed for the tick.
TEST_F(Integrate1D, ForcesOnAFreeBodyFollowTheHandComputedSubSteps) {
  struct Case {
    const char* name;
    float dt, x0, v0;
    float friction, maxFriction, constant, spring;  // 0: no such component
    float x, v;
  };
  const Case cases[] = {
      // a = 2: v = 0.02 k, x = 0.01 × 0.02 × 55
      {"constant force", 0.1f, 0, 0, 0, 0, 2, 0, 0.011f, 0.2f},
      // a = -v0 / dt = -10: v = 1 - 0.1 k, x = 0.01 × (10 - 0.1 × 55)
      {"friction", 0.1f, 0, 1, 1, 100, 0, 0, 0.045f, 0},
      // a capped at -5: v = 1 - 0.05 k
      {"capped friction", 0.1f, 0, 1, 1, 5, 0, 0, 0.0725f, 0.5f},
      // a = -100 × 1 - 0.5 × 2 × 10 × 0: v = -0.1 k, x = 1 - 0.001 × 0.1 × 55
      {"spring", 0.01f, 1, 0, 0, 0, 0, 100, 0.9945f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsBody1D& body = Body(c.x0, c.v0);
    if (c.friction > 0) {
      auto& friction = body.gameObject().AddComponent<PhysicsFriction1D>();
      friction.frictionCoefficient = c.friction;
      friction.maxFrictionForce = c.maxFriction;
    }
    if (c.constant != 0) body.gameObject().AddComponent<PhysicsConstantForce1D>().force = c.constant;
    if (c.spring > 0) body.gameObject().AddComponent<PhysicsSpring1D>().springSettings = {c.spring, 0.5f};
    Tick(c.dt);
    EXPECT_NEAR(body.position, c.x, 1e-5f);
    EXPECT_NEAR(body.velocity, c.v, 1e-5f);
    EXPECT_EQ(body.acceleration, 0.0f);
    EXPECT_FLOAT_EQ(body.lastPosition, c.x0);
    body.gameObject().SetActive(false);
  }
}

TEST_F(Integrate1D, FrictionOnABodyAtRestAddsNothing) {
  PhysicsBody1D& body = Body(3, 0);
  body.gameObject().AddComponent<PhysicsFriction1D>();
  friction.OnUpdate();
  PhysicsTime::dt = 0.1f;
  friction.OnUpdate();
  EXPECT_EQ(body.acceleration, 0.0f);
}

// h = 1/64. Radii 0.5 and a gap of 0.75: the first sub-step meets an overlap of 0.25, after
// which the two touch exactly (no contact) and move on at their shared speed.
constexpr float kDt = 10.0f / 64;

TEST_F(Integrate1D, AContactSharesSpeedAndOverlapByTheFixedRule) {
  struct Case {
    const char* name;
    float va;
    bool fixedA, fixedB;
    float xa, xb, wantVa, wantVb;
  };
  const Case cases[] = {
      // impulse 4: both at 2; each moved back or on by half of 0.25, then 9 more sub-steps at 2
      {"both free", 4, false, false, 0.1875f, 1.1875f, 2, 2},
      // the rear body takes the whole change and the whole overlap
      {"front fixed", 4, false, true, -0.25f, 0.75f, 0, 0},
      // moving apart: no impulse, the overlap is still shared
      {"moving apart", -1, false, false, -kDt - 0.125f, 0.875f, -1, 0},
      // two fixed bodies in one contact: neither moves
      {"both fixed", 4, true, true, 0, 0.75f, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsBody1D& a = Body(0, c.va, c.fixedA);
    PhysicsBody1D& b = Body(0.75f, 0, c.fixedB);
    Collider(a, 0.5f);
    Collider(b, 0.5f);
    engine::GameObject& line = Line({{&a, 0, 1}, {&b, 0, 1}});
    Tick(kDt);
    EXPECT_FLOAT_EQ(a.position, c.xa);
    EXPECT_FLOAT_EQ(b.position, c.xb);
    EXPECT_FLOAT_EQ(a.velocity, c.wantVa);
    EXPECT_FLOAT_EQ(b.velocity, c.wantVb);
    for (auto* object : {&a.gameObject(), &b.gameObject(), &line}) object->SetActive(false);
  }
}

// X near the end of line 1 (length 10), Y at the start of line 2, each listed on both lines
// with influence 0.5. Both lines see the same contact and each applies half of it: together
// once, as on one line. Every impulse is measured before any applies.
TEST_F(Integrate1D, AContactAcrossAJunctionIsSharedBetweenTheTwoLines) {
  PhysicsBody1D& x = Body(9.25f, 4);
  PhysicsBody1D& y = Body(0, 0);
  Collider(x, 0.5f);
  Collider(y, 0.5f);
  Line({{&x, 0, 0.5f}, {&y, 10, 0.5f}});
  Line({{&x, -10, 0.5f}, {&y, 0, 0.5f}});
  Tick(kDt);
  EXPECT_FLOAT_EQ(x.velocity, 2);
  EXPECT_FLOAT_EQ(y.velocity, 2);
  EXPECT_FLOAT_EQ(x.position, 9.4375f);
  EXPECT_FLOAT_EQ(y.position, 0.4375f);
}

TEST_F(Integrate1D, RecordsThatOnlyTouchOrBelongToOneBodyMoveNothing) {
  // exactly touching, moving together: no contact, no correction
  PhysicsBody1D& a = Body(0, 1);
  PhysicsBody1D& b = Body(1, 1);
  Collider(a, 0.5f);
  Collider(b, 0.5f);
  Line({{&a, 0, 1}, {&b, 0, 1}});
  // two overlapping colliders of one free body: their corrections cancel
  PhysicsBody1D& twin = Body(5, 1);
  Collider(twin, 0.5f);
  Collider(twin, 0.5f);
  Line({{&twin, 0, 1}});
  // a body without colliders on a collision line, and one on no line, move freely
  PhysicsBody1D& bare = Body(7, 1);
  Line({{&bare, 0, 1}});
  PhysicsBody1D& alone = Body(9, 1);
  Tick(kDt);
  EXPECT_FLOAT_EQ(a.position, 0.15625f);
  EXPECT_FLOAT_EQ(b.position, 1.15625f);
  EXPECT_FLOAT_EQ(twin.position, 5.15625f);
  EXPECT_FLOAT_EQ(twin.velocity, 1);
  EXPECT_FLOAT_EQ(bare.position, 7.15625f);
  EXPECT_FLOAT_EQ(alone.position, 9.15625f);
}

// A listed object without its body, or a collider without its radius, is reported once the
// tick is done; the other bodies still collide, and no acceleration is left for the next tick.
TEST_F(Integrate1D, AMissingCompanionIsReportedAndThePassStillFinishes) {
  PhysicsBody1D& a = Body(0, 4);
  PhysicsBody1D& b = Body(0.75f, 0);
  Collider(a, 0.5f);
  Collider(b, 0.5f);
  PhysicsBody1D& unsized = Body(20, 0);
  Collider(unsized, -1);
  engine::GameObject& stray = Make("Stray");  // listed, but carries no body
  Line({{&a, 0, 1}, {&b, 0, 1}, {&unsized, 0, 1}});
  engine::GameObject& other = Line({});
  other.GetComponent<ObjectOnLineSimulationGroup>()->touchingObjects.push_back({&stray, 0, 0, 1, 1});
  PhysicsTime::dt = kDt;
  colliders.OnUpdate();
  unsized.acceleration = 3;
  EXPECT_THROW(
      {
        try {
          integrate.OnUpdate();
        } catch (const std::exception& e) {
          EXPECT_NE(std::string(e.what()).find("needs a"), std::string::npos) << e.what();
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(unsized.acceleration, 0.0f);
  EXPECT_FLOAT_EQ(unsized.velocity, 3 * kDt);
  EXPECT_FLOAT_EQ(a.velocity, 2);  // the contact of the good records was resolved
  EXPECT_FLOAT_EQ(b.velocity, 2);
}

TEST_F(Integrate1D, ABrokenForceNeverPutsANaNIntoAPosition) {
  PhysicsBody1D& body = Body(2, 1);
  body.acceleration = std::numeric_limits<float>::quiet_NaN();
  PhysicsBody1D& fast = Body(0, 0);
  fast.acceleration = 1e30f;
  engine::LogCapture log;
  Tick(0.1f);
  EXPECT_FLOAT_EQ(body.position, 2.1f);
  EXPECT_TRUE(std::isfinite(fast.position));
  EXPECT_TRUE(std::isfinite(fast.velocity));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace kestrune
