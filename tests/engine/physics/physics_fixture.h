#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// A running scene with a clean physics world, and makers for the usual bodies.
class PhysicsFixture : public EngineFixture {
 protected:
  static constexpr float kStep = 1.0f / 60;

  engine::GameObject& At(const std::string& name, glm::vec2 p, int layer = 0) {
    engine::GameObject& o = Make(name);
    o.transform().SetPosition({p, 0.0f});
    o.SetLayer(layer);
    return o;
  }
  engine::Rigidbody2D& Ball(glm::vec2 p, float radius = 0.5f, int layer = 0) {
    engine::GameObject& o = At("Ball", p, layer);
    o.AddComponent<engine::CircleCollider2D>().radius = radius;
    return o.AddComponent<engine::Rigidbody2D>();
  }
  // A static box without a body of its own.
  engine::BoxCollider2D& Ground(glm::vec2 p = {0, 0}, glm::vec2 size = {20, 1}, int layer = 0) {
    engine::BoxCollider2D& box = At("Ground", p, layer).AddComponent<engine::BoxCollider2D>();
    box.size = size;
    return box;
  }
  void Steps(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) engine::Physics2D::Simulate(dt);
  }
};

// Records the notifications its object receives, one line each: "TriggerEnter Other".
class MessageLog : public engine::Component, public engine::PhysicsMessages2D {
  KESTRUNE_COMPONENT(MessageLog, engine::Component)

 public:
  std::vector<std::string> lines;
  std::vector<engine::Collision2D> collisions;  // pointers inside are stale after the call

  void OnTriggerEnter2D(engine::Collider2D& o) override { Add("TriggerEnter", o); }
  void OnTriggerStay2D(engine::Collider2D& o) override { Add("TriggerStay", o); }
  void OnTriggerExit2D(engine::Collider2D& o) override { Add("TriggerExit", o); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override { Add("CollisionEnter", *c.otherCollider, &c); }
  void OnCollisionStay2D(const engine::Collision2D& c) override { Add("CollisionStay", *c.otherCollider, &c); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Add("CollisionExit", *c.otherCollider, &c); }

  // The distinct lines in order, repeats folded: "TriggerEnter Ball, TriggerStay Ball, ...".
  std::string Summary() const {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0 && lines[i] == lines[i - 1]) continue;
      if (!out.empty()) out += ", ";
      out += lines[i];
    }
    return out;
  }

 private:
  void Add(const char* what, engine::Collider2D& other, const engine::Collision2D* c = nullptr) {
    lines.push_back(std::string(what) + " " + other.name());
    if (c) collisions.push_back(*c);
  }
};

}  // namespace kestrune::testing
