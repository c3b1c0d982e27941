#include "mechanics/squeeze/squeeze_occupant.h"

#include "characters/entity/character_representation.h"
#include "characters/slots/slot.h"
#include "engine/core/objects/link_epoch.h"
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

namespace {
// The links, dropped when the slot holds another content; the content as SlotUtils::Content
// gives it: gone, back in its pool or handed out again reads as nothing. The object's
// components are found through the handle's index, without reading the object.
engine::GameObject* Content(const SqueezeHole& hole, SqueezeOccupantLinks& links) {
  const Slot& slot = hole.holeSlot();
  if (!links.found || !(links.content == slot.content) || links.handOut != slot.contentHandOut) {
    links = {};
    links.found = true;
    links.content = slot.content;
    links.handOut = slot.contentHandOut;
  }
  engine::GameObject* object = links.content.get();
  if (!object) return nullptr;
  if (const auto* reference = links.content.GetComponent<InstantiatorReference>();
      reference && (reference->listPosition < 0 || reference->handOuts != slot.contentHandOut))
    return nullptr;
  return object;
}
}  // namespace

namespace {
SqueezeOccupant CheckLinks(const SqueezeHole& hole) {
  SqueezeOccupantLinks& links = hole.occupantLinks;
  SqueezeOccupant occupant;
  occupant.object = Content(hole, links);
  if (!occupant.object) return occupant;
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
}  // namespace

SqueezeOccupant OccupantOf(const SqueezeHole& hole) {
  SqueezeOccupantLinks& links = hole.occupantLinks;
  const std::uint64_t epoch = engine::LinkEpoch();
  if (links.checkedAt == epoch) return links.occupant;
  // A throw (no Slot) leaves checkedAt as it was: the next call checks again.
  links.occupant = CheckLinks(hole);
  links.checkedAt = epoch;
  return links.occupant;
}

engine::GameObject* ContentOf(const SqueezeHole& hole) { return OccupantOf(hole).object; }

}  // namespace kestrune::squeeze
