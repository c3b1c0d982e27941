/*
 * Lets a lasting wrapper object stand for a character while the instance that embodies it is
 * swapped. CreateWrapper makes and places the wrapper, then SetRepresentation asks the
 * CharacterManager for the instantiator of the wanted type and links the new instance and the
 * wrapper to each other. Instances are created and destroyed through InstantiatorUtils, and a
 * change of the links in SetRepresentation is followed by BumpLinkEpoch.
 */
#include "characters/entity/character_representation.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/link_epoch.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/scene.h"
#include "framework/instantiation/instantiator_utils.h"
#include "geometry/components/require.h"

namespace kestrune {

void CharacterRepresentation::DescribeFields(engine::FieldSet<CharacterRepresentation>& f) {
  // "type" names the component class in scene files, so the field is authored under another key.
  f.Add("representationType", &CharacterRepresentation::type);
}

void CharacterRepresentationTypeComponent::DescribeFields(engine::FieldSet<CharacterRepresentationTypeComponent>& f) {
  f.Add("representationType", &CharacterRepresentationTypeComponent::type);
}

void CharacterRepresentationUtils::SetRepresentation(CharacterWrapper& wrapper, CharacterRepresentationType type) {
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) throw std::runtime_error("SetRepresentation needs a CharacterManager in the scene");
  glm::vec3 position = wrapper.transform().position();
  glm::quat rotation = wrapper.transform().rotation();
  // The pose is read before the old instance is destroyed. It may have moved away from the
  // wrapper, so its pose takes precedence.
  if (CharacterRepresentation* old = wrapper.representation.get()) {
    position = old->transform().position();
    rotation = old->transform().rotation();
    InstantiatorUtils::Destroy(old->gameObject());
    // Cleared before the new instance is made, because the lookup below can throw; the wrapper
    // then has no representation instead of a link to a destroyed one.
    wrapper.representation = nullptr;
    engine::BumpLinkEpoch();
  }
  engine::GameObject& instantiatorObject = CharacterManagerUtils::GetInstantiator(*manager, type);
  auto& instantiator = RequireComponent<InstantiatorComponent>(instantiatorObject, "SetRepresentation");
  engine::GameObject& instance = InstantiatorUtils::Create(instantiator, &wrapper.gameObject(), position, rotation);
  CharacterRepresentation* representation = instance.GetComponent<CharacterRepresentation>();
  // An instance that comes without the component gets one here. Type and wrapper are then written
  // in both cases, so values it already carried do not survive.
  if (!representation) representation = &instance.AddComponent<CharacterRepresentation>();
  representation->type = type;
  representation->wrapper = &wrapper;
  wrapper.representation = representation;
  engine::BumpLinkEpoch();
}

CharacterWrapper& CharacterWrapperUtils::CreateWrapper(CharacterRepresentationType type, engine::GameObject* parent,
                                                       glm::vec3 position) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!parent && !scene) throw std::runtime_error("CreateWrapper needs a parent or an active scene");
  // A given parent takes precedence; the active scene is used only without one.
  engine::GameObject& object = parent ? engine::GameObject::Create("character wrapper", *parent)
                                      : engine::GameObject::Create("character wrapper", *scene);
  // Must precede SetRepresentation, which takes the pose of a new wrapper from this transform.
  object.transform().SetPosition(position);
  auto& wrapper = object.AddComponent<CharacterWrapper>();
  CharacterRepresentationUtils::SetRepresentation(wrapper, type);
  return wrapper;
}

void CharacterWrapperUtils::DestroyWrapper(CharacterWrapper& wrapper) {
  // Done first, while the wrapper and its link still exist.
  if (CharacterRepresentation* representation = wrapper.representation.get())
    InstantiatorUtils::Destroy(representation->gameObject());
  engine::Destroy(wrapper.gameObject());
}

template void engine::ComponentRegistry::Register<CharacterWrapper>();
template void engine::ComponentRegistry::Register<CharacterRepresentation>();
template void engine::ComponentRegistry::Register<CharacterRepresentationTypeComponent>();

}  // namespace kestrune
