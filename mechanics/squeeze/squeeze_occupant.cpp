#include "mechanics/squeeze/squeeze_occupant.h"

#include "characters/entity/character_representation.h"
#include "characters/slots/slot.h"
#include "framework/instantiation/instantiator.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "mechanics/squeeze/squeeze_pressure.h"

namespace kestrune::squeeze {

namespace {
// The kept component, or the one found on the representation's object when none is kept.
template <class T>
T* Kept(engine::Handle<T>& kept, const CharacterRepresentation& on) {
  if (T* part = kept.get()) return part;
  T* found = on.GetComponent<T>();
  kept = found;
  return found;
}
}  // namespace

SqueezeOccupant OccupantOf(const SqueezeHole& hole) {
  const Slot& slot = hole.holeSlot();
  SqueezeOccupantLinks& links = hole.occupantLinks;
  if (!links.found || !(links.content == slot.content) || links.handOut != slot.contentHandOut) {
    links = {};
    links.found = true;
    links.content = slot.content;
    links.handOut = slot.contentHandOut;
  }
  SqueezeOccupant occupant;
  // As SlotUtils::Content: gone, back in its pool or handed out again reads as nothing. The
  // object's components are found through the handle's index, without reading the object.
  engine::GameObject* object = links.content.get();
  if (!object) return occupant;
  if (const auto* reference = links.content.GetComponent<InstantiatorReference>();
      reference && (reference->listPosition < 0 || reference->handOuts != slot.contentHandOut))
    return occupant;
  occupant.object = object;
  occupant.wrapper = links.content.GetComponent<CharacterWrapper>();
  if (!occupant.wrapper) return occupant;
  if (!(occupant.wrapper->representation == links.representation)) {
    links.representation = occupant.wrapper->representation;
    links.character = nullptr;
    links.pressure = nullptr;
  }
  occupant.representation = links.representation.get();
  if (!occupant.representation || occupant.representation->type != CharacterRepresentationType::SqueezeCharacter)
    return occupant;
  occupant.character = Kept(links.character, *occupant.representation);
  occupant.pressure = Kept(links.pressure, *occupant.representation);
  return occupant;
}

}  // namespace kestrune::squeeze
