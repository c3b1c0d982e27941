#pragma once

#include <cstdint>

#include "engine/core/objects/handle.h"

// What a hole's slot holds, as the wall's systems need it every frame: the wrapper object, its
// representation and, when that is a squeeze kid, its SqueezeCharacter and SqueezePressure.
// Going from the slot to the kid link by link took most of the wall's time (each link a load
// that waits for the one before). The hole keeps the links it found as handles and checks them
// all, each from what it kept, so the loads go side by side; a link that no longer holds is found
// again. What the check gives is kept with engine::LinkEpoch(): every change that can break a
// link (a slot's content, a hand-out, a representation, an object or component added or gone)
// moves that counter, so while it holds the kept answer is used without reading the links at
// all, and nothing kept is used once it has moved.

namespace kestrune {

class CharacterRepresentation;
class CharacterWrapper;
class SqueezeCharacter;
class SqueezeHole;
class SqueezePressure;

// Null where there is none: object as SlotUtils::Content gives it, wrapper and representation
// on it, character and pressure only while the representation is a squeeze kid.
struct SqueezeOccupant {
  engine::GameObject* object = nullptr;
  CharacterWrapper* wrapper = nullptr;
  CharacterRepresentation* representation = nullptr;
  SqueezeCharacter* character = nullptr;
  SqueezePressure* pressure = nullptr;
};

// Kept on the hole (runtime).
struct SqueezeOccupantLinks {
  std::uint64_t checkedAt = 0;  // engine::LinkEpoch() when occupant was found; 0: never
  SqueezeOccupant occupant;
  bool found = false;
  engine::Handle<engine::GameObject> content;  // the slot's content the links were found for
  std::uint32_t handOut = 0;                    // and its contentHandOut
  engine::Handle<CharacterRepresentation> representation;  // the wrapper's, when found
  engine::Handle<SqueezeCharacter> character;               // on that representation
  engine::Handle<SqueezePressure> pressure;
};

namespace squeeze {
// Both throw, as SqueezeHole::holeSlot does, when the hole's object has no Slot.
SqueezeOccupant OccupantOf(const SqueezeHole& hole);
// OccupantOf(hole).object alone: what SlotUtils::Content gives for the hole's slot.
engine::GameObject* ContentOf(const SqueezeHole& hole);
}  // namespace squeeze

}  // namespace kestrune
