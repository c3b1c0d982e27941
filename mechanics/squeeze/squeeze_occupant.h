#pragma once

#include <cstdint>

#include "engine/core/objects/handle.h"

// What a hole's slot holds, as the wall's systems need it every frame: the wrapper object, its
// representation and, when that is a squeeze kid, its SqueezeCharacter and SqueezePressure.
// Going from the slot to the kid link by link took most of the wall's time (each link a load
// that waits for the one before). The hole keeps the links it found as handles and checks them
// all at each use, each from what it kept, so the loads go side by side; a link that no longer
// holds is found again. Nothing kept is used without that check.

namespace kestrune {

class CharacterRepresentation;
class CharacterWrapper;
class SqueezeCharacter;
class SqueezeHole;
class SqueezePressure;

// Kept on the hole (runtime).
struct SqueezeOccupantLinks {
  bool found = false;
  engine::Handle<engine::GameObject> content;  // the slot's content the links were found for
  std::uint32_t handOut = 0;                    // and its contentHandOut
  engine::Handle<CharacterRepresentation> representation;  // the wrapper's, when found
  engine::Handle<SqueezeCharacter> character;               // on that representation
  engine::Handle<SqueezePressure> pressure;
};

// Null where there is none: object as SlotUtils::Content gives it, wrapper and representation
// on it, character and pressure only while the representation is a squeeze kid.
struct SqueezeOccupant {
  engine::GameObject* object = nullptr;
  CharacterWrapper* wrapper = nullptr;
  CharacterRepresentation* representation = nullptr;
  SqueezeCharacter* character = nullptr;
  SqueezePressure* pressure = nullptr;
};

namespace squeeze {
// Both throw, as SqueezeHole::holeSlot does, when the hole's object has no Slot.
SqueezeOccupant OccupantOf(const SqueezeHole& hole);
// OccupantOf(hole).object alone: what SlotUtils::Content gives for the hole's slot.
engine::GameObject* ContentOf(const SqueezeHole& hole);
}  // namespace squeeze

}  // namespace kestrune
