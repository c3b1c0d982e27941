#pragma once

namespace kestrune::engine {
class Rigidbody2D;
}

namespace kestrune {

class PhysicsRigidbodyPool;

// An object that owns one engine 2D body: pooled character bodies and input colliders.
class IRigidbodyOwner {
 public:
  virtual ~IRigidbodyOwner() = default;
  virtual engine::Rigidbody2D* physicsRigidbody() const = 0;

 private:
  friend class PhysicsRigidbodyPool;
  // Waiting in a pool: a second return is refused, so one body never goes to two owners.
  bool idleInPool_ = false;
};

}  // namespace kestrune
