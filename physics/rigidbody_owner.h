#pragma once

namespace kestrune::engine {
class Rigidbody2D;
}

namespace kestrune {

// An object that owns one engine 2D body: pooled character bodies and input colliders.
class IRigidbodyOwner {
 public:
  virtual ~IRigidbodyOwner() = default;
  virtual engine::Rigidbody2D* physicsRigidbody() const = 0;
};

}  // namespace kestrune
