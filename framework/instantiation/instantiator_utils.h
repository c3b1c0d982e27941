#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <type_traits>

#include "engine/core/objects/game_object.h"
#include "framework/instantiation/instantiator.h"

namespace kestrune {

class InstantiatorComponent;

// Creating and releasing objects through their instantiators. The component forms use the
// component's instantiator, which exists once InstantiatorComponent.Sys has run for it.
struct InstantiatorUtils {
  static engine::GameObject& Create(InstantiatorComponent& instantiator, engine::GameObject* parent);
  static engine::GameObject& Create(InstantiatorComponent& instantiator, engine::GameObject* parent,
                                    const glm::vec3& position);
  static engine::GameObject& Create(InstantiatorComponent& instantiator, engine::GameObject* parent,
                                    const glm::vec3& position, const glm::quat& rotation);
  static engine::GameObject& Create(IInstantiator& instantiator, engine::GameObject* parent,
                                    const glm::vec3& position, const glm::quat& rotation);

  // Releases the object through the instantiator that made it, then forgets that instantiator
  // on the object, so a second release fails instead of releasing twice.
  static void Destroy(engine::GameObject& object);
  template <class C>
  requires std::is_base_of_v<engine::Component, C>
  static void Destroy(C& component) { Destroy(component.gameObject()); }
};

}  // namespace kestrune
