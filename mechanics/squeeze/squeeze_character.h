#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"
#include "mechanics/squeeze/squeeze_source.h"

// A kid stuck in a hole of a wall. It is not animated by time: a hidden body (the physics
// source) hangs on a spring and a slider at the hole, and how far it is pulled picks the frame
// of the squeeze animation; pulled to the last frame, the kid pops out as a ragdoll.

namespace kestrune {

class SqueezeCharacterAnimations;
class SqueezeAnimationId;
class SqueezeInput;
class SqueezeHole;

// On the squeeze representation.
class SqueezeCharacter : public AutoSystemData<SqueezeCharacter>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(SqueezeCharacter, AutoSystemData<SqueezeCharacter>)

 public:
  enum class State { NotStarted = 0, Peeking = 1 };
  enum class PositionInHole { None = 0, Main = 1, Next = 2 };
  // Beyond this frame the spring lets the kid go (or, in auto mode, the drag drops).
  static constexpr int kLetGoFrame = 50;

  static void DescribeFields(engine::FieldSet<SqueezeCharacter>& f);
  engine::Handle<engine::GameObject> holeObject;  // the hole it was spawned for
  State state = State::NotStarted;
  State nextState = State::NotStarted;
  bool wasOut = false;  // it has been out since it was made
  bool isOut = false;   // it shows more than the first frame now
  bool autoFlutsch = false;  // copied from its hole each frame
  PositionInHole positionInHole = PositionInHole::None;
  bool noCollision = false;  // the ragdoll's colliders are switched off when it pops out
  // Runtime: the components beside it that the frame from the pull reads.
  KeptBeside<SqueezeInput> keptInput;
  KeptBeside<SpriteAnimationPlayer> keptPlayer;
  KeptBeside<SqueezeCharacterAnimations> keptAnimations;
  KeptBeside<SqueezeAnimationId> keptId;
  // Runtime: the hole holeObject named and the wrapper object of its representation, kept with
  // engine::LinkEpoch() for the position in the hole.
  struct HoleLinks {
    std::uint64_t foundAt = 0;
    engine::Handle<engine::GameObject> holeObject;  // as it was then
    const SqueezeHole* hole = nullptr;
    const engine::GameObject* wrapper = nullptr;  // null: no representation or wrapper
  } holeLinks;

  // A kid handed out again starts afresh: not peeking, never out (else the hole would find it
  // stuck and destroy it at once).
  void InitFromPoolBeforeEnable() override { ResetRun(); }
  void ResetRun();
};

// The bodies of the kid: the source the child pulls, and its collider's object.
class SqueezeInput : public AutoSystemData<SqueezeInput> {
  KESTRUNE_COMPONENT(SqueezeInput, AutoSystemData<SqueezeInput>)

 public:
  static void DescribeFields(engine::FieldSet<SqueezeInput>& f);
  // Carries a Rigidbody2D, a SpringJoint2D and a SliderJoint2D to the wall, and a Grabbable.
  engine::Handle<engine::GameObject> physicsSourceObject;
  engine::Handle<engine::GameObject> physicsColliderObject;
  mutable SqueezeSourceParts sourceParts;  // runtime: read through squeeze::SourcePartsOf
};

// On kids and holes: which squeeze animation a kid uses and which wobble its hole plays.
class SqueezeAnimationId : public AutoSystemData<SqueezeAnimationId> {
  KESTRUNE_COMPONENT(SqueezeAnimationId, AutoSystemData<SqueezeAnimationId>)

 public:
  static constexpr int kMaxId = 63;
  static void DescribeFields(engine::FieldSet<SqueezeAnimationId>& f);
  int id = 0;
};

class SqueezeCharacterAnimations : public AutoSystemData<SqueezeCharacterAnimations> {
  KESTRUNE_COMPONENT(SqueezeCharacterAnimations, AutoSystemData<SqueezeCharacterAnimations>)

 public:
  static void DescribeFields(engine::FieldSet<SqueezeCharacterAnimations>& f);
  std::vector<SpriteAnimationRef> squeeze;  // one per animation id; frame 0 fully inside
};

// The frame for a source at local height y: 0 at 1 and above, n at -1 and below, rounded
// half to even.
int SqueezeFrameForHeight(float y, int n);

// Position in the hole and the auto flag, from the hole.
class SqueezeHoleContentUpdateSystem : public SimpleSystem<SqueezeCharacter> {
 public:
  void OnUpdateInstance(SqueezeCharacter& character) override;
};

// The frame from the pull, the pop-out, and the spring and drag of the source.
class SqueezeCharacterAnimationSystem_Update : public SimpleSystem<SqueezeCharacter> {
 public:
  void OnUpdateInstance(SqueezeCharacter& character) override;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::SqueezeCharacter::State> {
  using E = kestrune::SqueezeCharacter::State;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{
      {{"NotStarted", E::NotStarted}, {"Peeking", E::Peeking}}};
};

template <>
struct kestrune::engine::EnumNames<kestrune::SqueezeCharacter::PositionInHole> {
  using E = kestrune::SqueezeCharacter::PositionInHole;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"None", E::None}, {"Main", E::Main}, {"Next", E::Next}}};
};
