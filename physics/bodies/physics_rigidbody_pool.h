#pragma once

#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/instantiation/instantiator.h"
#include "physics/bodies/rigidbody_owner.h"

namespace kestrune {

// A pool of objects that own a 2D body. A pooled body stays where it is, active, with its
// simulation off, so it takes no part in physics or queries until it is lent again.
class PhysicsRigidbodyPool : public engine::Component {
  KESTRUNE_COMPONENT(PhysicsRigidbodyPool, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsRigidbodyPool>& f);

  InstantiatorTemplate template_;  // authored as "template"; copies go below the pool's object
  // The owners waiting to be lent, as components that implement IRigidbodyOwner.
  std::vector<engine::Handle<engine::Component>> pool;

  // An owner of type T placed at position with its simulation on, the last one returned first;
  // makes one from the template when the pool is empty. Throws when there is no template, the
  // copy carries no owner, or the owner is no T (it then stays in the pool).
  template <class T>
  T& Get(glm::vec2 position) {
    engine::Component* owner = PopOwner();
    if (!owner) owner = &MakeOwner();
    T* typed = dynamic_cast<T*>(owner);
    if (!typed) {
      Keep(*owner);
      throw std::runtime_error("PhysicsRigidbodyPool on " + gameObject().name() + " holds no " + T::kTypeName);
    }
    Lend(*typed, position);
    return *typed;
  }

  // Switches the owner's simulation off and keeps it for the next Get. An owner that waits in
  // a pool already is left alone, with a warning.
  template <class T>
  void Return(T& owner) {
    ReturnOwner(owner, owner);
  }

  // The owners in the list that still exist.
  int Count() const;

 private:
  engine::Component* PopOwner();
  engine::Component& MakeOwner();
  void Keep(engine::Component& owner);
  void Lend(IRigidbodyOwner& owner, glm::vec2 position);
  void ReturnOwner(engine::Component& component, IRigidbodyOwner& owner);

  int made_ = 0;  // copies made so far: numbers their names, so each is told apart
};

}  // namespace kestrune
