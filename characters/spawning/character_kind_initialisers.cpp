/*
 * Maps each character kind to the function that sets up its new objects, through a table indexed
 * by the kind's enum value that Set writes and Get reads.
 */
#include "characters/spawning/character_kind_initialisers.h"

#include <array>
#include <fmt/format.h>
#include <stdexcept>

#include "characters/entity/character_manager.h"
#include "characters/spawning/character_walk_run_spawn_utils.h"

namespace kestrune {
namespace {

// Swim's value fixes the table's size, so Set refuses any kind numbered above it.
constexpr int kKinds = static_cast<int>(CharacterRepresentationType::Swim) + 1;

std::array<CharacterKindInitialisers::Init, kKinds>& Table() {
  // Built on first use, so a Set made during another file's static initialisation already finds
  // the table, with its walk-and-run entry filled.
  static std::array<CharacterKindInitialisers::Init, kKinds> table = [] {
    std::array<CharacterKindInitialisers::Init, kKinds> t{};
    t[static_cast<int>(CharacterRepresentationType::WalkRun)] = &CharacterWalkRunSpawnUtils::Init;
    return t;
  }();
  return table;
}

}  // namespace

void CharacterKindInitialisers::Set(CharacterRepresentationType type, Init init) {
  const int i = static_cast<int>(type);
  if (i < 0 || i >= kKinds) throw std::out_of_range(fmt::format("CharacterKindInitialisers: no character kind {}", i));
  Table()[i] = init;
}

CharacterKindInitialisers::Init CharacterKindInitialisers::Get(CharacterRepresentationType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kKinds ? Table()[i] : nullptr;
}

}  // namespace kestrune
