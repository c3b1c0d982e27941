/*
 * Runs a small pointing game in which a tap either hands the target role to another character or
 * recruits one more character to point at the current target. HandleInputEvent picks the target
 * and the spoken reply according to the state, and Point moves the target, chooses who points and
 * detects the end. The state goes from WaitForStart to WaitForPoint on the first tap beside the
 * target, then to Finishing when no pointer is found, and to Finished from the callback of the
 * closing line.
 */
#include "mechanics/schemes/input_point_to_closest.h"

#include <vector>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/collision_matrix.h"
#include "input/grabbing/interaction_utils.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/schemes/pointing_dialogue.h"
#include "mechanics/schemes/scheme_reactions.h"
#include "mechanics/talking/talking_object_utils.h"
#include "scenes/values/action_state.h"

namespace kestrune {

namespace {

using Scheme = Input_PointToClosest;

void Say(Character& c, const char* key, TalkingObjectUtils::Callback onFinish = nullptr) {
  TalkingObjectUtils::Say(c.talkingObject.ref(), key, std::move(onFinish));
}

// The physics layer of the character's body as a mask; none without a body.
std::uint32_t BodyLayerMask(const Character& c) {
  const int layer = c.bodyState().enginePhysicsLayer;
  // Only layers 0 to 31 have a bit in the mask, and a shift outside that range would be undefined.
  // Layer 3 gives 8.
  if (!c.HasBody() || layer < 0 || layer >= 32) return 0;
  return std::uint32_t{1} << layer;
}

// A missing body, owner or Character component all give null.
Character* OwnerOf(CharacterPhysicsObject* body) {
  engine::GameObject* owner = body ? body->owner.get() : nullptr;
  return owner ? owner->GetComponent<Character>() : nullptr;
}

}  // namespace

void Scheme::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::Down) return;
  Character* tapped = PointingDialogue::TappedCharacter(e);
  if (!tapped) return;
  const CharacterGroup* group = tapped->group();
  if (!group) return;  // a character outside any group takes no part
  // A target that was never chosen, or is gone since, is replaced by the first member of the
  // tapped character's group.
  if (!currentTarget) currentTarget = CharacterGroupUtils::FirstMember(*group);
  Character* target = currentTarget.get();
  if (!target) return;

  switch (state) {
    case State::WaitForStart:
      if (tapped == target) {
        if (!PointingDialogue::IsTalking(*target)) Say(*target, iwontdoit);
      } else {
        state = State::WaitForPoint;
        // Point moves currentTarget to the tapped character, so the old target needs a handle of
        // its own to speak afterwards, and it is checked again in case it is gone.
        const engine::Handle<Character> previous(target);
        Point(*tapped, *group);
        if (Character* p = previous.get()) Say(*p, youdoit);
      }
      break;
    case State::WaitForPoint:
      if (tapped != target) {
        // The first handover in this state uses the full sentence; the flag makes later ones use
        // noyou.
        Say(*target, saidFullSentence ? noyou : noyoudoit);
        saidFullSentence = true;
      }
      Point(*tapped, *group);
      break;
    // Someone has already given in, so a further tap must not start a second closing line.
    case State::Finishing:
    case State::Finished:
      break;
  }
}

void Scheme::Point(Character& tapped, const CharacterGroup& group) {
  Character* pointer = nullptr;
  if (&tapped != currentTarget.get()) {
    pointer = currentTarget.get();
    currentTarget = &tapped;
    // All members stop pointing before the old target points at the new one, so none keeps
    // pointing at the former target.
    for (const auto& member : group.groupObjects)
      if (Character* m = member.get()) CharacterPointingStateUtils::SetPointAtNothing(PointingDialogue::Pointing(*m));
  } else {
    pointer = ClosestNotPointing(tapped);
  }

  if (pointer) {
    // The new pointer is not part of this count, because it starts pointing only after the line or
    // feedback has been chosen.
    int pointing = 0;
    for (const auto& member : group.groupObjects)
      if (Character* m = member.get(); m && CharacterPointingStateUtils::IsPointing(PointingDialogue::Pointing(*m)))
        ++pointing;
    if (pointing == 2)
      Say(*pointer, "talk_yes");
    else if (pointing == 4)
      Say(*pointer, "talk_you");
    else
      SchemeReactions::DoFeedback(*this, tapped.visiblePosition(), 0);
    CharacterPointingStateUtils::SetPointAtTarget(PointingDialogue::Pointing(*pointer), &currentTarget->gameObject());
    return;
  }
  // Nobody left to point: the tapped one gives in.
  state = State::Finishing;
  // The scheme may be gone by the time the line ends, so the callback holds a handle instead of a
  // bare pointer and does nothing if it no longer resolves.
  const engine::Handle<Scheme> self(this);
  Say(tapped, alright, [self](TalkingObject&) {
    Scheme* s = self.get();
    if (!s) return;
    if (auto* finished = s->GetComponent<FinishedState>()) finished->isFinished = true;
    s->state = State::Finished;
  });
}

Character* Scheme::ClosestNotPointing(Character& target) {
  // Shared by every instance: cleared by each query and kept only for its storage.
  static std::vector<Character*> found;
  const glm::vec3 p = target.transform().position();
  // Looks for bodies on the target's own physics layer, maps each to its character through OwnerOf
  // and keeps those not pointing yet. The result is sorted by distance, so its front is the
  // nearest.
  InteractionUtils::GetClosestObjectsSortedByDistance<CharacterPhysicsObject, Character>(
      {p.x, p.y}, &target.gameObject(), kSearchRadius, &OwnerOf, found,
      [](Character* c) { return !CharacterPointingStateUtils::IsPointing(PointingDialogue::Pointing(*c)); }, -1,
      BodyLayerMask(target));
  Character* closest = found.empty() ? nullptr : found.front();
  found.clear();
  return closest;
}

template void engine::ComponentRegistry::Register<Input_PointToClosest>();

}  // namespace kestrune
