#pragma once

#include <glm/vec3.hpp>

#include "characters/entity/character_manager.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

class CharacterRepresentation;

// A plain object ("character wrapper") that stands for one character whatever kind currently
// embodies it; mechanics swap the kind at the same pose.
class CharacterWrapper : public AutoSystemData<CharacterWrapper> {
  KESTRUNE_COMPONENT(CharacterWrapper, AutoSystemData<CharacterWrapper>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterWrapper>&) {}
  engine::Handle<CharacterRepresentation> representation;
};

// On the instance that embodies a wrapper.
class CharacterRepresentation : public AutoSystemData<CharacterRepresentation> {
  KESTRUNE_COMPONENT(CharacterRepresentation, AutoSystemData<CharacterRepresentation>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterRepresentation>& f);
  engine::Handle<CharacterWrapper> wrapper;
  CharacterRepresentationType type = CharacterRepresentationType::None;
};

// The representation a spawner asks for.
class CharacterRepresentationTypeComponent : public AutoSystemData<CharacterRepresentationTypeComponent> {
  KESTRUNE_COMPONENT(CharacterRepresentationTypeComponent, AutoSystemData<CharacterRepresentationTypeComponent>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterRepresentationTypeComponent>& f);
  CharacterRepresentationType type = CharacterRepresentationType::None;
};

struct CharacterRepresentationUtils {
  // Replaces the wrapper's representation (if any) by a new one of the type, at the old one's
  // pose (else the wrapper's); throws for a type without an instantiator or without a manager.
  static void SetRepresentation(CharacterWrapper& wrapper, CharacterRepresentationType type);
};

struct CharacterWrapperUtils {
  static CharacterWrapper& CreateWrapper(CharacterRepresentationType type, engine::GameObject* parent,
                                         glm::vec3 position);
  // Destroys the representation through its instantiator, then the wrapper object.
  static void DestroyWrapper(CharacterWrapper& wrapper);
};

}  // namespace kestrune
