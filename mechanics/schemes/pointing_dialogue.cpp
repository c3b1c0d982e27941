/*
 * Stateless helpers that find the tapped character, ask who is talking and handle directions,
 * where the zero vector stands for no direction: Normalized returns it, OrFallback replaces it and
 * AngleOf maps it to 0.
 */
#include "mechanics/schemes/pointing_dialogue.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "geometry/components/require.h"
#include "mechanics/character_parts/talking_object.h"

namespace kestrune::PointingDialogue {

Character* TappedCharacter(const InputEventData& e) { return e.GetTarget<Character>(); }

bool IsTalking(const Character& c) {
  // A character without a talkingObject counts as silent.
  const TalkingObject* talking = c.talkingObject.get();
  return talking && talking->isTalking();
}

bool AnyMemberTalking(const CharacterGroup& group) {
  for (const auto& member : group.groupObjects)
    if (const Character* c = member.get(); c && IsTalking(*c)) return true;
  return false;
}

CharacterPointingState& Pointing(Character& c) {
  return RequireComponent<CharacterPointingState>(c.gameObject(), "The pointing dialogue");
}

glm::vec2 Normalized(glm::vec2 v) {
  const float length = glm::length(v);
  // Written as a negation so that a NaN length ends here too; an infinite length needs the second
  // test.
  if (!(length > 0) || !std::isfinite(length)) return glm::vec2(0.0f);
  return v / length;
}

glm::vec2 OrFallback(glm::vec2 v, glm::vec2 fallback) { return v == glm::vec2(0.0f) ? fallback : v; }

// For example, (0, 1) gives 90 and (0, -1) gives -90.
float AngleOf(glm::vec2 v) {
  if (v == glm::vec2(0.0f)) return 0;
  const float angle = std::atan2(v.y, v.x) * (180.0f / 3.14159265358979f);
  return angle <= -180.0f ? angle + 360.0f : angle;  // -(1, 0) is (-1, -0): 180, not -180
}

}  // namespace kestrune::PointingDialogue
