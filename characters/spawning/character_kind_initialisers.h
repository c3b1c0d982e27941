#pragma once

#include "engine/core/objects/game_object.h"
#include "framework/collections/fast_list.h"

namespace kestrune {

enum class CharacterRepresentationType;

// The initialisers of the character kinds, one entry per kind, which a spawn calls with the
// objects it has just made and the settings object. Characters fill the walk-and-run entry;
// the kinds that come with the mechanics (falling into holes, clapping, diving, swimming) are
// filled by the mechanics when they register. An empty entry leaves the new objects as their
// pool made them.
namespace CharacterKindInitialisers {
using Init = void (*)(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj);
// A kind outside the enum throws; null empties the entry.
void Set(CharacterRepresentationType type, Init init);
// Null when the kind has no initialiser (or is outside the enum).
Init Get(CharacterRepresentationType type);
}  // namespace CharacterKindInitialisers

}  // namespace kestrune
