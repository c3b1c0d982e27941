#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The hole side of a simple hole: an elliptic opening (the ellipse inscribed in the hole
// object's WorldRectangle) that divers enter through its lower rim. The list names the
// characters whose SimpleHoleReference points here; only SimpleHoleSelector writes it.
class SimpleHoleContents : public AutoSystemData<SimpleHoleContents> {
  KESTRUNE_COMPONENT(SimpleHoleContents, AutoSystemData<SimpleHoleContents>)

 public:
  static constexpr int kMaxCharacters = 1024;  // a list longer than this is an authoring fault
  std::vector<engine::Handle<engine::GameObject>> diveCharactersInside;
  bool isAnyCharacterInsideOrUnder = false;  // some listed character is Inside or InsideCompletely

  // Each physics step: drops destroyed entries (last to first), then the inside flag.
  struct Sys : SimpleSystem<SimpleHoleContents> {
    void OnUpdateInstance(SimpleHoleContents& contents) override;
  };
  // Removes `character` from the list, if it is there (order kept).
  void Remove(const engine::GameObject& character);
};

// The openness of the frame: the hole's Spring1DComponent between the last two physics steps.
// Rests at 0.8, 1.0 while a character is in the hole.
class SimpleHoleOpenState : public AutoSystemData<SimpleHoleOpenState> {
  KESTRUNE_COMPONENT(SimpleHoleOpenState, AutoSystemData<SimpleHoleOpenState>)

 public:
  static void DescribeFields(engine::FieldSet<SimpleHoleOpenState>& f);
  float holeOpenLerp = 0;

  struct InterpolateSys : SimpleSystem<SimpleHoleOpenState> {
    void OnUpdateInstance(SimpleHoleOpenState& open) override;
  };
};

// Marker: the openness spring's target follows the contents (1.0 with a character in, else 0.8).
class SimpleHoleOpenIfObjectsAreNear : public AutoSystemData<SimpleHoleOpenIfObjectsAreNear> {
  KESTRUNE_COMPONENT(SimpleHoleOpenIfObjectsAreNear, AutoSystemData<SimpleHoleOpenIfObjectsAreNear>)

 public:
  static constexpr float kOpen = 1.0f, kResting = 0.8f;
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Switches the 2D collider on its own object by whether `hole` has a character in it.
class SimpleHoleCollider : public AutoSystemData<SimpleHoleCollider> {
  KESTRUNE_COMPONENT(SimpleHoleCollider, AutoSystemData<SimpleHoleCollider>)

 public:
  enum class Mode : std::int32_t { ActiveIfInside = 0, ActiveIfEmpty = 1 };
  static void DescribeFields(engine::FieldSet<SimpleHoleCollider>& f);
  engine::Handle<engine::GameObject> hole;
  Mode mode = Mode::ActiveIfInside;

  struct Sys : SimpleSystem<SimpleHoleCollider> {
    void OnUpdateInstance(SimpleHoleCollider& collider) override;
  };
};

// Re-parents the characters of holeObject that are in it under holeCharactersGroup (world
// position kept); they stay in the hole's list.
class SimpleHoleTakeOverContents : public AutoSystemData<SimpleHoleTakeOverContents> {
  KESTRUNE_COMPONENT(SimpleHoleTakeOverContents, AutoSystemData<SimpleHoleTakeOverContents>)

 public:
  static void DescribeFields(engine::FieldSet<SimpleHoleTakeOverContents>& f);
  engine::Handle<engine::GameObject> holeObject, holeCharactersGroup;

  struct Sys : SimpleSystem<SimpleHoleTakeOverContents> {
    void OnUpdateInstance(SimpleHoleTakeOverContents& takeOver) override;
  };
};

// Marks the characters of holeObject that have gone in completely for destruction, once each.
class SimpleHoleDestroyContents : public AutoSystemData<SimpleHoleDestroyContents> {
  KESTRUNE_COMPONENT(SimpleHoleDestroyContents, AutoSystemData<SimpleHoleDestroyContents>)

 public:
  static void DescribeFields(engine::FieldSet<SimpleHoleDestroyContents>& f);
  engine::Handle<engine::GameObject> holeObject;

  struct Sys : SimpleSystem<SimpleHoleDestroyContents> {
    void OnUpdateInstance(SimpleHoleDestroyContents& destroy) override;
  };
};

namespace SimpleHoleUtils {
// The hole's contents and rectangle; throws naming `who` when the object lacks either.
SimpleHoleContents& Contents(engine::GameObject& hole, std::string_view who);
}  // namespace SimpleHoleUtils

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::SimpleHoleCollider::Mode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::SimpleHoleCollider::Mode>, 2> values{
      {{"ActiveIfInside", kestrune::SimpleHoleCollider::Mode::ActiveIfInside},
       {"ActiveIfEmpty", kestrune::SimpleHoleCollider::Mode::ActiveIfEmpty}}};
};
