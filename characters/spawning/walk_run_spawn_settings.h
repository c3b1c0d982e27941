/*
 * Declares the components that tune a walk/run spawn: markers that act by being present, and
 * settings that carry one value each. Every class passes itself to AutoSystemData and names itself
 * and that base in KESTRUNE_COMPONENT. A setting with data also declares a static DescribeFields
 * that ties its member to an authored name and, for numbers, to limits. The members are public and
 * plain, so a setting that is created and left untouched holds the defaults written here. The
 * table at the end gives text names to the one enum defined here.
 */
#pragma once

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "characters/movement/character_movement_settings.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/platform/layer_manager.h"
#include "framework/system/all_instances.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Optional settings a walk/run spawn reads from its settings object, once per spawned batch.
// Each one is a data component; markers have no fields. Angles are degrees, counter-clockwise
// from +x; distances and speeds are world units (per second).

class CharacterSpawnSetting_RandomizeMirrored : public AutoSystemData<CharacterSpawnSetting_RandomizeMirrored> {
  // The class name stands four times in such a declaration: as the class, as the base's argument
  // and twice in the macro. A copied marker must change all four, or it stays tied to the setting
  // it was copied from.
  KESTRUNE_COMPONENT(CharacterSpawnSetting_RandomizeMirrored, AutoSystemData<CharacterSpawnSetting_RandomizeMirrored>)
};
class CharacterSpawnSetting_EnableTalk : public AutoSystemData<CharacterSpawnSetting_EnableTalk> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_EnableTalk, AutoSystemData<CharacterSpawnSetting_EnableTalk>)
};
class CharacterSpawnSetting_RandomizePointingAngle : public AutoSystemData<CharacterSpawnSetting_RandomizePointingAngle> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_RandomizePointingAngle, AutoSystemData<CharacterSpawnSetting_RandomizePointingAngle>)
};
class CharacterSpawnSetting_RandomizeLookDirAngle : public AutoSystemData<CharacterSpawnSetting_RandomizeLookDirAngle> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_RandomizeLookDirAngle, AutoSystemData<CharacterSpawnSetting_RandomizeLookDirAngle>)
};
class CharacterSpawnSetting_IsKinematic : public AutoSystemData<CharacterSpawnSetting_IsKinematic> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_IsKinematic, AutoSystemData<CharacterSpawnSetting_IsKinematic>)
};
class CharacterSpawnSetting_InputColliderActiveIfMousePresent : public AutoSystemData<CharacterSpawnSetting_InputColliderActiveIfMousePresent> {
  // No value goes with this marker: it can only be added or left out. InputColliderActive is the
  // one to use when the data must be able to say no, since its bool can be false.
  KESTRUNE_COMPONENT(CharacterSpawnSetting_InputColliderActiveIfMousePresent, AutoSystemData<CharacterSpawnSetting_InputColliderActiveIfMousePresent>)
};
class CharacterSpawnSetting_DisablePhysicsCollider : public AutoSystemData<CharacterSpawnSetting_DisablePhysicsCollider> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_DisablePhysicsCollider, AutoSystemData<CharacterSpawnSetting_DisablePhysicsCollider>)
};
class CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed : public AutoSystemData<CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed, AutoSystemData<CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed>)
};
class CharacterSpawnSetting_InitWithRunStep : public AutoSystemData<CharacterSpawnSetting_InitWithRunStep> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_InitWithRunStep, AutoSystemData<CharacterSpawnSetting_InitWithRunStep>)
};

class CharacterSpawnSetting_Velocity : public AutoSystemData<CharacterSpawnSetting_Velocity> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Velocity, AutoSystemData<CharacterSpawnSetting_Velocity>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Velocity>& f);
  // One argument fills both components, so the default is (0, 0), a body at rest.
  glm::vec2 velocity{0.0f};
};

class CharacterSpawnSetting_SetLookDirAngle : public AutoSystemData<CharacterSpawnSetting_SetLookDirAngle> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_SetLookDirAngle, AutoSystemData<CharacterSpawnSetting_SetLookDirAngle>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_SetLookDirAngle>& f);
  // With 30 here and a scene at 90 the character looks at 120, toward negative x and positive y.
  float angle = 0;  // added to the scene's angle
};

class CharacterSpawnSetting_SetLookDirAngleRange : public AutoSystemData<CharacterSpawnSetting_SetLookDirAngleRange> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_SetLookDirAngleRange,
                     AutoSystemData<CharacterSpawnSetting_SetLookDirAngleRange>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_SetLookDirAngleRange>& f);
  // With a range of -10 to 10 and a scene at 90, the result lies between 80 and 100.
  FloatRange angleRange;  // a random angle from it is added to the scene's angle
};

class CharacterSpawnSetting_RandomRadius : public AutoSystemData<CharacterSpawnSetting_RandomRadius> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_RandomRadius, AutoSystemData<CharacterSpawnSetting_RandomRadius>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_RandomRadius>& f);
  float radiusRandomness = 0.2f;  // the collision radius changes by up to this much either way
};

class CharacterSpawnSetting_Voice : public AutoSystemData<CharacterSpawnSetting_Voice> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Voice, AutoSystemData<CharacterSpawnSetting_Voice>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Voice>& f);
  // The default is 0, an ordinary voice id, and not -1; leaving the choice to the scene takes an
  // explicit -1.
  int voiceId = 0;  // -1: none chosen, so the scene's voice assignment picks one
};

class CharacterSpawnSetting_State : public AutoSystemData<CharacterSpawnSetting_State> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_State, AutoSystemData<CharacterSpawnSetting_State>)
 public:
  // The enumerators are listed again in the EnumNames table at the end of the header; a new state
  // must be added in both places and the array size raised.
  enum class State { Idle = 0, Lie = 1, Sit = 2, FallFromSky = 3 };
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_State>& f);
  State state = State::Idle;
};

class CharacterSpawnSetting_PointInDirection : public AutoSystemData<CharacterSpawnSetting_PointInDirection> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_PointInDirection, AutoSystemData<CharacterSpawnSetting_PointInDirection>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_PointInDirection>& f);
  // Relative to the scene, as opposed to MoveDir: 45 in a scene at 90 points to 135 here, while 45
  // in MoveDir stays 45.
  float angle = 0;  // added to the scene's angle
};

class CharacterSpawnSetting_PointAtTarget : public AutoSystemData<CharacterSpawnSetting_PointAtTarget> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_PointAtTarget, AutoSystemData<CharacterSpawnSetting_PointAtTarget>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_PointAtTarget>& f);
  engine::Handle<engine::GameObject> targetObject;  // none: the characters point at nothing
};

class CharacterSpawnSetting_PointAtTargetInGroup : public AutoSystemData<CharacterSpawnSetting_PointAtTargetInGroup> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_PointAtTargetInGroup,
                     AutoSystemData<CharacterSpawnSetting_PointAtTargetInGroup>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_PointAtTargetInGroup>& f);
  // The default 0 is the first position, as the authored range begins there. With 2 in a batch of
  // five, the other four point at the third character.
  int idInGroup = 0;  // position in the spawned batch of the character the others point at
};

class CharacterSpawnSetting_MoveDir : public AutoSystemData<CharacterSpawnSetting_MoveDir> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_MoveDir, AutoSystemData<CharacterSpawnSetting_MoveDir>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_MoveDir>& f);
  // 0 is +x and 90 is +y, whatever the scene's angle.
  float angle = 0;  // world direction: the scene's angle is not added
};

class CharacterSpawnSetting_Radius : public AutoSystemData<CharacterSpawnSetting_Radius> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Radius, AutoSystemData<CharacterSpawnSetting_Radius>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Radius>& f);
  float radius = 0.8f;
};

class CharacterSpawnSetting_MovementSettings : public AutoSystemData<CharacterSpawnSetting_MovementSettings> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_MovementSettings, AutoSystemData<CharacterSpawnSetting_MovementSettings>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_MovementSettings>& f);
  // Changes made through this handle reach everyone who shares the object, so a batch that needs
  // different movement needs a settings object of its own.
  engine::Handle<CharacterMovementSettings> movementSettings;  // shared, never owned
};

class CharacterSpawnSetting_BoundsContainer : public AutoSystemData<CharacterSpawnSetting_BoundsContainer> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_BoundsContainer, AutoSystemData<CharacterSpawnSetting_BoundsContainer>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_BoundsContainer>& f);
  engine::Handle<engine::GameObject> containerObject;  // its WorldRectangle becomes the container
};

class CharacterSpawnSetting_Bounds : public AutoSystemData<CharacterSpawnSetting_Bounds> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Bounds, AutoSystemData<CharacterSpawnSetting_Bounds>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Bounds>& f);
  // With both settings present and filled, the rectangle of this object is used and the one of
  // containerObject is not.
  engine::Handle<engine::GameObject> boundsObject;  // as containerObject, and wins over it
};

class CharacterSpawnSetting_FallInHoleEnabled : public AutoSystemData<CharacterSpawnSetting_FallInHoleEnabled> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_FallInHoleEnabled, AutoSystemData<CharacterSpawnSetting_FallInHoleEnabled>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_FallInHoleEnabled>& f);
  // Starts as false, so adding the setting without a value says no, whereas adding a marker says
  // yes.
  bool fallInHoleEnabled = false;
};

class CharacterSpawnSetting_InputColliderActive : public AutoSystemData<CharacterSpawnSetting_InputColliderActive> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_InputColliderActive, AutoSystemData<CharacterSpawnSetting_InputColliderActive>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_InputColliderActive>& f);
  bool inputEnabled = false;
};

class CharacterSpawnSetting_PhysicsLayer : public AutoSystemData<CharacterSpawnSetting_PhysicsLayer> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_PhysicsLayer, AutoSystemData<CharacterSpawnSetting_PhysicsLayer>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_PhysicsLayer>& f);
  CharacterPhysicsLayer physicsLayer = CharacterPhysicsLayer::Layer1;
};

class CharacterSpawnSetting_LookAtTargetPoint : public AutoSystemData<CharacterSpawnSetting_LookAtTargetPoint> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_LookAtTargetPoint, AutoSystemData<CharacterSpawnSetting_LookAtTargetPoint>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_LookAtTargetPoint>& f);
  // The default is the world origin and not an empty value: an untouched setting turns the
  // characters toward (0, 0).
  glm::vec2 point{0.0f};  // world point the characters look toward
};

class CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir
    : public AutoSystemData<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir,
                     AutoSystemData<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>& f);
  // At a look angle of 90 the default moves the body by (0, 14), and a negative distance moves it
  // backward, so body and sprite no longer share a position. A distance of 0 keeps them together.
  float distance = 14;  // the body moves this far along the look direction; the sprite stays
};

}  // namespace kestrune

// Placed at global scope with the full name spelled out, which the language allows because that
// scope encloses the template's namespace. It must come before the first use that would
// instantiate EnumNames for this enum, so it belongs in the same header as the enum.
template <>
struct kestrune::engine::EnumNames<kestrune::CharacterSpawnSetting_State::State> {
  using E = kestrune::CharacterSpawnSetting_State::State;
  // The size is written out: a fifth pair without raising the 4 fails to compile, while raising it
  // without adding a pair leaves an entry with an empty name and the value 0, which is Idle.
  static constexpr std::array<std::pair<std::string_view, E>, 4> values{
      {{"Idle", E::Idle}, {"Lie", E::Lie}, {"Sit", E::Sit}, {"FallFromSky", E::FallFromSky}}};
};
