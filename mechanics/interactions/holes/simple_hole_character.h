#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/enum_names.h"
#include "engine/render/material.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The hole a character belongs to now, or none. A character is in at most one hole's list, this
// one's; handed back to its pool it leaves that list.
class SimpleHoleReference : public AutoSystemData<SimpleHoleReference>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(SimpleHoleReference, AutoSystemData<SimpleHoleReference>)

 public:
  engine::Handle<engine::GameObject> holeObject;
  void ResetForPooling() override;
  // Leaves the current hole's list (when the hole still exists) and joins `hole`'s.
  void ChangeHole(engine::GameObject* hole);
};

// Finds, keeps or drops the character's hole: the first hole collider within viewRadius on
// layerMask, kept until the character is farther than viewRadius from the hole's position.
class SimpleHoleSelector : public AutoSystemData<SimpleHoleSelector> {
  KESTRUNE_COMPONENT(SimpleHoleSelector, AutoSystemData<SimpleHoleSelector>)

 public:
  static constexpr int kMaxColliders = 128;  // looked at per query, shared by all selectors
  static void DescribeFields(engine::FieldSet<SimpleHoleSelector>& f);
  std::uint32_t layerMask = ~0u;
  float viewRadius = 8;  // world units

  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    // The world boxes of the holes' colliders this frame: a character near none of them would
    // find no hole, so it skips the physics query (which visits every collider in reach).
    struct HoleBox {
      glm::vec2 min, max;
      std::uint32_t layerBit;
    };
    std::vector<HoleBox> boxes_;
    std::vector<engine::Collider2D*> colliders_;
    void CollectHoleBoxes();
    bool AnyHoleNear(glm::vec2 at, float radius, std::uint32_t layerMask) const;
  };
};

// The character's relation to its hole. Reset to Outside when it goes back to its pool and when
// its hole disappears.
class SimpleHoleObjectState : public AutoSystemData<SimpleHoleObjectState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(SimpleHoleObjectState, AutoSystemData<SimpleHoleObjectState>)

 public:
  enum class State : std::int32_t { ReadyForInside = 0, Outside = 1, Inside = 2, InsideCompletely = 3 };
  static void DescribeFields(engine::FieldSet<SimpleHoleObjectState>& f);
  State state = State::Outside;
  void ResetForPooling() override { state = State::Outside; }
  bool IsIn() const { return state == State::Inside || state == State::InsideCompletely; }
};

// The diver's test: a body segment of length 3 along the upper body against the hole's ellipse.
class SimpleHoleObjectStatePrecise : public AutoSystemData<SimpleHoleObjectStatePrecise> {
  KESTRUNE_COMPONENT(SimpleHoleObjectStatePrecise, AutoSystemData<SimpleHoleObjectStatePrecise>)

 public:
  static constexpr float kRimMargin = 0.6f;   // inner and outer ellipse off the hole's
  static constexpr float kHalfLength = 1.5f;  // of the body segment
  bool completelyBelowHole = false;
  bool completelyAboveHole = false;
  bool isSingleOutCrossing = false;

  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    std::vector<glm::vec2> crossings_;  // reused every frame
  };
  // One state step from the three flags (throws for a state outside the enum).
  static SimpleHoleObjectState::State Next(SimpleHoleObjectState::State state, bool singleOut, bool above,
                                           bool below);
};

// A ragdoll's test: its WorldRectangle against the hole's. Never reaches InsideCompletely.
class SimpleHoleObjectStateRagdoll : public AutoSystemData<SimpleHoleObjectStateRagdoll> {
  KESTRUNE_COMPONENT(SimpleHoleObjectStateRagdoll, AutoSystemData<SimpleHoleObjectStateRagdoll>)

 public:
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Draws the character's sprites with the masked material while it is in its hole, plainly
// otherwise; set every frame.
class SimpleHoleMaskMaterials : public AutoSystemData<SimpleHoleMaskMaterials> {
  KESTRUNE_COMPONENT(SimpleHoleMaskMaterials, AutoSystemData<SimpleHoleMaskMaterials>)

 public:
  static void DescribeFields(engine::FieldSet<SimpleHoleMaskMaterials>& f);
  engine::MaterialRef maskedMaterial, notMaskedMaterial;
  bool isMasked = false;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::SimpleHoleObjectState::State> {
  using S = kestrune::SimpleHoleObjectState::State;
  static constexpr std::array<std::pair<std::string_view, S>, 4> values{{{"ReadyForInside", S::ReadyForInside},
                                                                         {"Outside", S::Outside},
                                                                         {"Inside", S::Inside},
                                                                         {"InsideCompletely", S::InsideCompletely}}};
};
