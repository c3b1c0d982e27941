/*
 * Makes a new clone per request and keeps it in a list until it is released. Each clone carries a
 * weak link back to this object, by which DestroySystem_EndOfUpdate can tell whether its maker
 * still exists.
 */
#include "framework/instantiation/basic_instantiator.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/scenes/scene.h"

namespace kestrune {

engine::GameObject& BasicInstantiator::Create(engine::GameObject* parent, const glm::vec3& position,
                                              const glm::quat& rotation) {
  const engine::GameObject* source = template_.root();
  if (!source)
    throw std::runtime_error(fmt::format("Instantiator '{}' has no template to create from", objectName));
  // The clone starts inactive so that its position, rotation and name are set before it becomes
  // active.
  engine::GameObject& object = engine::InstantiateInactive(*source, parent);
  object.transform().SetPosition(position);
  object.transform().SetRotation(rotation);
  object.SetName(InstantiatorNames::InstanceName(objectName, counter++));
  object.SetActive(true);
  InstantiatorReference* reference = object.GetComponent<InstantiatorReference>();
  if (!reference) reference = &object.AddComponent<InstantiatorReference>();
  // The link does not keep the instantiator alive, and it is empty unless a shared_ptr owns this
  // object.
  reference->instantiator = weak_from_this();
  objects.Add(object, *reference);
  return object;
}

void BasicInstantiator::Destroy(engine::GameObject* object) {
  if (!object || !object->alive()) return;  // the engine has taken it already
  // The instance leaves the list at once, although the engine destroys the object only at the end
  // of the frame, so MaxInstanceCount drops immediately.
  if (InstantiatorReference* reference = object->GetComponent<InstantiatorReference>()) objects.Remove(*reference);
  engine::Destroy(*object);
}

}  // namespace kestrune
