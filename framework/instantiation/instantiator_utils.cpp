/*
 * Routes creation and release through the responsible instantiator. The Create overloads fill in
 * defaults and end in one IInstantiator call; Destroy goes the other way and finds the maker
 * through the InstantiatorReference on the object. The exceptions thrown here come before any
 * instantiator is called.
 */
#include "framework/instantiation/instantiator_utils.h"

#include <fmt/format.h>
#include <stdexcept>

#include "framework/instantiation/instantiator_component.h"

namespace kestrune {

engine::GameObject& InstantiatorUtils::Create(InstantiatorComponent& instantiator,
                                              engine::GameObject* parent) {
  // Position is in world space, so the default is the world origin even under a parent; the
  // quaternion with w = 1 is no rotation.
  return Create(instantiator, parent, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::GameObject& InstantiatorUtils::Create(InstantiatorComponent& instantiator, engine::GameObject* parent,
                                              const glm::vec3& position) {
  return Create(instantiator, parent, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::GameObject& InstantiatorUtils::Create(InstantiatorComponent& instantiator, engine::GameObject* parent,
                                              const glm::vec3& position, const glm::quat& rotation) {
  if (!instantiator.instantiator)
    throw std::runtime_error(
        fmt::format("The InstantiatorComponent on '{}' has no instantiator (yet)", instantiator.name()));
  return Create(*instantiator.instantiator, parent, position, rotation);
}

engine::GameObject& InstantiatorUtils::Create(IInstantiator& instantiator, engine::GameObject* parent,
                                              const glm::vec3& position, const glm::quat& rotation) {
  return instantiator.Create(parent, position, rotation);
}

void InstantiatorUtils::Destroy(engine::GameObject& object) {
  // A handle, because the instantiator may destroy the object and its components during the
  // release below.
  engine::Handle<InstantiatorReference> reference = object.GetComponent<InstantiatorReference>();
  if (!reference)
    throw std::runtime_error(
        fmt::format("Can't release '{}': it has no InstantiatorReference", object.name()));
  // The locked pointer keeps the maker alive until the release is done.
  std::shared_ptr<IInstantiator> instantiator = reference->instantiator.lock();
  if (!instantiator)
    throw std::runtime_error(
        fmt::format("Can't release '{}': it has no instantiator (released already, or its maker is gone)",
                    object.name()));
  // The link is cleared only after the release returns, so if Destroy throws, the object still
  // knows its maker.
  instantiator->Destroy(&object);
  if (InstantiatorReference* still = reference.get()) still->instantiator.reset();
}

}  // namespace kestrune
