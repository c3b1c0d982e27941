/*
 * Turns the height of a pulled physics source into a frame of the squeeze animation and, near the
 * last frame, swaps the kid for a ragdoll. SqueezeHoleContentUpdateSystem copies autoFlutsch and
 * the place in the hole from the hole into the character. SqueezeCharacterAnimationSystem_Update
 * reads both when it sets the spring and drag, after it has chosen the frame. It also writes isOut
 * and wasOut, from which the hole's systems tell whether a kid is stuck.
 */
#include "mechanics/squeeze/squeeze_character.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character_representation.h"
#include "characters/slots/slot.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/link_epoch.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "geometry/math/float_math.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "mechanics/squeeze/squeeze_hole_utils.h"

namespace kestrune {

void SqueezeCharacter::DescribeFields(engine::FieldSet<SqueezeCharacter>& f) {
  f.Add("holeObject", &SqueezeCharacter::holeObject).Add("noCollision", &SqueezeCharacter::noCollision);
}

// Resets the run only: holeObject, noCollision and the kept links stay as they are, and holeLinks
// checks its own validity.
void SqueezeCharacter::ResetRun() {
  state = nextState = State::NotStarted;
  wasOut = isOut = autoFlutsch = false;
  positionInHole = PositionInHole::None;
}

void SqueezeInput::DescribeFields(engine::FieldSet<SqueezeInput>& f) {
  f.Add("physicsSourceObject", &SqueezeInput::physicsSourceObject)
      .Add("physicsColliderObject", &SqueezeInput::physicsColliderObject);
}

void SqueezeAnimationId::DescribeFields(engine::FieldSet<SqueezeAnimationId>& f) {
  f.Add("id", &SqueezeAnimationId::id, engine::NumberRange{0, kMaxId});
}

void SqueezeCharacterAnimations::DescribeFields(engine::FieldSet<SqueezeCharacterAnimations>& f) {
  f.Add("squeeze", &SqueezeCharacterAnimations::squeeze);
}

// With n = 60, y = 0 gives 30 and y = 0.5 gives 15. With n = 10, y = 0.5 gives 2.5, which rounds
// to 2, while y = -0.5 gives 7.5, which rounds to 8. The result can be n itself, one past the last
// frame index, so a caller must test it before using it as an index.
int SqueezeFrameForHeight(float y, int n) {
  if (!std::isfinite(y)) y = 1;  // a source gone wild reads as inside
  const float frame = Lerp(0, static_cast<float>(n), InverseLerp(1, -1, y));
  return static_cast<int>(std::nearbyint(std::clamp(frame, 0.0f, static_cast<float>(n))));
}

namespace {
// Looks up the hole and the wrapper once and reuses them while both the link epoch and holeObject
// are unchanged. Comparing holeObject as well catches a character that was given another hole
// within the same epoch. A missing wrapper is kept as null and is no error, but a missing hole is.
const SqueezeCharacter::HoleLinks& HoleLinksOf(SqueezeCharacter& character) {
  SqueezeCharacter::HoleLinks& links = character.holeLinks;
  if (links.foundAt == engine::LinkEpoch() && links.holeObject == character.holeObject) return links;
  links.foundAt = 0;  // a throw keeps nothing
  links.hole = &squeeze::RequireOn<SqueezeHole>(character.holeObject, character.gameObject(), "holeObject",
                                                "SqueezeCharacter");
  const auto* representation = character.GetComponent<CharacterRepresentation>();
  links.wrapper =
      representation && representation->wrapper.get() ? &representation->wrapper->gameObject() : nullptr;
  links.holeObject = character.holeObject;
  // Stamped last, so the links only count as found once every lookup above has succeeded.
  links.foundAt = engine::LinkEpoch();
  return links;
}
}  // namespace

void SqueezeHoleContentUpdateSystem::OnUpdateInstance(SqueezeCharacter& character) {
  const SqueezeCharacter::HoleLinks& links = HoleLinksOf(character);
  const SqueezeHole& hole = *links.hole;
  character.autoFlutsch = hole.autoFlutsch;
  const engine::GameObject* wrapper = links.wrapper;
  using P = SqueezeCharacter::PositionInHole;
  // Slots and nextCharacter hold the wrapper's object, not the representation's, so the wrapper is
  // what gets compared. Main is tested first and wins if the hole names the kid in both places.
  if (wrapper && SqueezeHoleContent(hole) == wrapper) character.positionInHole = P::Main;
  else if (wrapper && hole.nextCharacter.get() == wrapper) character.positionInHole = P::Next;
  else character.positionInHole = P::None;
}

namespace {
// The source's parts as plain references, meant for one update only; after PopOut they must not be
// used.
struct Source {
  const SqueezeInput& input;
  engine::GameObject& object;
  engine::Rigidbody2D& body;
};

// Takes the kept parts when both object and body are there. Otherwise it goes through the checked
// lookups, which either deliver the part or fail with a message naming the field.
Source SourceOf(SqueezeCharacter& character) {
  const auto& input = squeeze::RequireKept(character.keptInput, character, "SqueezeCharacter");
  const SqueezeSourceParts& parts = squeeze::SourcePartsOf(input);
  if (parts.object && parts.body) return {input, *parts.object, *parts.body};
  // The errors of a missing source or body.
  engine::GameObject& object = RequireObject(input.physicsSourceObject, character.gameObject(), "physicsSourceObject");
  auto& body = squeeze::RequireOn<engine::Rigidbody2D>(input.physicsSourceObject, character.gameObject(),
                                                        "physicsSourceObject", "SqueezeInput");
  return {input, object, body};
}

// The kid becomes a ragdoll flying on with the source's velocity. The squeeze representation
// is gone afterwards (destroyed or pooled): nothing of it is touched after the swap.
void PopOut(SqueezeCharacter& character, const Source& source) {
  const glm::vec2 velocity = source.body.velocity();
  const bool noCollision = character.noCollision;
  auto* representation = character.GetComponent<CharacterRepresentation>();
  CharacterWrapper* wrapper = representation ? representation->wrapper.get() : nullptr;
  // Checked before the swap, so a kid without a wrapper fails while its squeeze representation is
  // still in place.
  if (!wrapper) throw std::runtime_error(fmt::format("SqueezeCharacter on '{}' has no wrapper to pop out of",
                                                     character.gameObject().name()));
  CharacterRepresentationUtils::SetRepresentation(*wrapper, CharacterRepresentationType::SqueezePuppet);
  CharacterRepresentation* made = wrapper->representation.get();
  // Without a new representation there is nothing to set in motion.
  if (!made) return;
  engine::GameObject& puppet = made->gameObject();
  // Scratch lists kept between calls to spare allocations. The recursion below shares them, which
  // works because each object is done with both lists before its children are visited.
  static thread_local std::vector<engine::Collider2D*> colliders;
  static thread_local std::vector<engine::Rigidbody2D*> bodies;
  auto visit = [noCollision, velocity](auto& self, engine::GameObject& object) -> void {
    if (noCollision) {
      colliders.clear();
      object.GetComponents(colliders);
      for (engine::Collider2D* c : colliders) c->SetEnabled(false);
    }
    bodies.clear();
    object.GetComponents(bodies);
    // Every body in the puppet's tree gets the same velocity, so the ragdoll starts off as one
    // piece instead of being jerked along by its joints.
    for (engine::Rigidbody2D* b : bodies) b->SetVelocity(velocity);
    for (engine::GameObject* child : object.children()) self(self, *child);
  };
  visit(visit, puppet);
}

// Does nothing without a spring. SetEnabled is called only on a real change, since this runs every
// frame, while the frequency is written each time.
void SetSpring(engine::SpringJoint2D* spring, bool enabled, float frequency) {
  if (!spring) return;
  if (spring->enabled() != enabled) spring->SetEnabled(enabled);
  spring->frequency = frequency;
}

// The spring and drag of the source by where the kid is in its hole.
void HoldInHole(const SqueezeCharacter& character, const Source& source, int frame) {
  auto* spring = squeeze::SourcePartsOf(source.input).spring;
  using P = SqueezeCharacter::PositionInHole;
  if (character.positionInHole != P::Main) {
    // A kid that is waiting or in no hole is not sprung. Passing the present frequency back leaves
    // it unchanged, and the drag is not touched.
    SetSpring(spring, false, spring ? spring->frequency : 1);
    return;
  }
  const engine::Rigidbody2D* wall = squeeze::SpringWallOf(source.input);
  // a is the height of the spring's anchor, the wall's y plus the anchor's y offset, with a
  // missing part counting as 0; s is the height of the source.
  const float a = (wall ? wall->position().y : 0) + (spring ? spring->connectedAnchor.y : 0);
  const float s = source.body.position().y;
  if (character.autoFlutsch) {
    SetSpring(spring, false, spring ? spring->frequency : 1);
    // In auto mode only drag holds the kid. It falls from 15 to 0 past frame 50, or when the
    // source is more than 4 above the anchor: a = 2 and s = 7 gives 2 < 3, so no drag.
    source.body.linearDrag = frame > SqueezeCharacter::kLetGoFrame || a < s - 4 ? 0.0f : 15.0f;
    return;
  }
  const bool below = a > s;  // pulled out past its anchor: springs back stiffly
  // With a = 2, a source at 1.5 is below and gets frequency 10 and no drag; at 2.5 it gets
  // frequency 1 and drag 15. Frame 50 still holds, frame 51 switches the spring off.
  SetSpring(spring, frame <= SqueezeCharacter::kLetGoFrame, below ? 10.0f : 1.0f);
  source.body.linearDrag = below ? 0.0f : 15.0f;
}
}  // namespace

void SqueezeCharacterAnimationSystem_Update::OnUpdateInstance(SqueezeCharacter& character) {
  using S = SqueezeCharacter::State;
  switch (character.state) {
    // The first update only moves the state on; the pull is read from the next update.
    case S::NotStarted: character.nextState = S::Peeking; break;
    case S::Peeking: {
      auto& player = squeeze::RequireKept(character.keptPlayer, character, "SqueezeCharacter");
      // Stops the player from advancing by time, as the pull alone picks the frame.
      player.isPlaying = false;
      const auto& animations = squeeze::RequireKept(character.keptAnimations, character, "SqueezeCharacter");
      const int id = squeeze::RequireKept(character.keptId, character, "SqueezeCharacter").id;
      // An id inside the list can still name an empty entry, which would fail at anim->frames
      // below.
      if (id < 0 || id >= static_cast<int>(animations.squeeze.size()) || !animations.squeeze[static_cast<std::size_t>(id)])
        throw std::out_of_range(fmt::format("SqueezeCharacter on '{}': SqueezeAnimationId.id {} is outside "
                                            "SqueezeCharacterAnimations.squeeze ({} entries)",
                                            character.gameObject().name(), id, animations.squeeze.size()));
      const SpriteAnimationRef& anim = animations.squeeze[static_cast<std::size_t>(id)];
      const int n = static_cast<int>(anim->frames.size());
      const Source source = SourceOf(character);
      // The local height is relative to the source's parent, so where the wall stands in the scene
      // does not matter.
      const int frame = SqueezeFrameForHeight(source.object.transform().localPosition().y, n);
      character.isOut = frame > 0;
      // wasOut is only ever set here, never cleared; ResetRun clears it for the next use.
      if (frame > 0) character.wasOut = true;
      // With 60 frames, y = -0.9 gives 57 and is shown, while y = -1 gives 60 and pops the kid
      // out. The test also keeps the n that SqueezeFrameForHeight can return away from the player.
      if (frame < n - 1) {
        // A kid at rest keeps its frame: nothing to ask the player for.
        const bool shown = player.currentAnim.get() == anim.get() && player.currentFrameId == frame &&
                           !player.animationToPlayIsQueued;
        if (!shown) SpriteAnimationPlayerUtils::ClearAndPlay(player, anim, frame, {});
      } else {
        PopOut(character, source);
        // Returning skips HoldInHole and the state change below, both of which would touch the
        // character that was just swapped out.
        return;  // the squeeze representation has ended
      }
      HoldInHole(character, source, frame);
      break;
    }
    default:
      throw std::out_of_range(fmt::format("SqueezeCharacter on '{}': state {} is neither NotStarted (0) nor Peeking (1)",
                                          character.gameObject().name(), static_cast<int>(character.state)));
  }
  if (character.state != character.nextState) character.state = character.nextState;
}

template void engine::ComponentRegistry::Register<SqueezeCharacter>();
template void engine::ComponentRegistry::Register<SqueezeInput>();
template void engine::ComponentRegistry::Register<SqueezeAnimationId>();
template void engine::ComponentRegistry::Register<SqueezeCharacterAnimations>();
template void SystemRegistry::Register<SqueezeHoleContentUpdateSystem>(std::string_view);
template void SystemRegistry::Register<SqueezeCharacterAnimationSystem_Update>(std::string_view);

}  // namespace kestrune
