#pragma once

namespace kestrune::engine {

class Collider2D;

// A collider field that game code may write at any time (offset, size, radius, friction, the
// trigger flag). Writing it lists the collider for the next reconcile, so the world never has to
// poll resting colliders for changes. Reads convert to the value; `get()` where a template needs
// the plain type.
template <class T>
class PhysicsField {
 public:
  PhysicsField(const T& value) : value_(value) {}  // NOLINT: reads and writes as a plain T
  PhysicsField(const PhysicsField& other) : value_(other.value_) {}  // a copy belongs to no one yet
  PhysicsField& operator=(const T& value) {
    value_ = value;
    Changed();
    return *this;
  }
  PhysicsField& operator=(const PhysicsField& other) { return *this = other.value_; }

  operator const T&() const { return value_; }  // NOLINT
  const T& get() const { return value_; }
  // The one value as a range, so range checks on authored fields look through the wrapper.
  const T* begin() const { return &value_; }
  const T* end() const { return &value_ + 1; }

 private:
  friend class Collider2D;
  void Changed();  // defined with Collider2D
  T value_;
  Collider2D* owner_ = nullptr;
};

}  // namespace kestrune::engine
