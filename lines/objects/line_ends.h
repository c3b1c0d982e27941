#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Where an object on a line lies against its line's World1DExtents, widened by its Radius.
class Bounds1DState : public AutoSystemData<Bounds1DState> {
  KESTRUNE_COMPONENT(Bounds1DState, AutoSystemData<Bounds1DState>)

 public:
  enum class State : std::int32_t { OutMin = 0, In = 1, OutMax = 2 };
  static void DescribeFields(engine::FieldSet<Bounds1DState>&) {}
  State state = State::OutMin;

  // UpdateSystems 150, with ObjectOnLine, Radius and Position1D. Keeps the state while the
  // object has no line or its line no extent.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Shows targetObjects while the object is In its line, hides them past a dead end; while it is
// passing into an open neighbour they stay as they are.
class ObjectOnLineDisableWhenOutOfBounds : public AutoSystemData<ObjectOnLineDisableWhenOutOfBounds> {
  KESTRUNE_COMPONENT(ObjectOnLineDisableWhenOutOfBounds, AutoSystemData<ObjectOnLineDisableWhenOutOfBounds>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectOnLineDisableWhenOutOfBounds>& f);
  std::vector<engine::Handle<engine::GameObject>> targetObjects;

  // UpdateSystems 151, with ObjectOnLine and Bounds1DState.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// The children of groupObject that ran more than padding past a line end with no open output,
// rebuilt every frame, last child first.
class LeavingLineObjects : public AutoSystemData<LeavingLineObjects> {
  KESTRUNE_COMPONENT(LeavingLineObjects, AutoSystemData<LeavingLineObjects>)

 public:
  LeavingLineObjects() { leavingObjects.reserve(16); }
  static void DescribeFields(engine::FieldSet<LeavingLineObjects>& f);
  engine::Handle<engine::GameObject> groupObject;
  float padding = 1;
  std::vector<engine::Handle<engine::GameObject>> leavingObjects;

  // UpdateSystems 280.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Makes an object act on another tracker's leaving list.
class LeavingLineObjectsReference : public AutoSystemData<LeavingLineObjectsReference> {
  KESTRUNE_COMPONENT(LeavingLineObjectsReference, AutoSystemData<LeavingLineObjectsReference>)

 public:
  static void DescribeFields(engine::FieldSet<LeavingLineObjectsReference>& f);
  engine::Handle<engine::GameObject> trackerObject;
};

// Puts leaving objects back at the start of their line network, startOffset before it; a
// sibling IntValue counts them.
class LeavingLineObjectsWrap : public AutoSystemData<LeavingLineObjectsWrap> {
  KESTRUNE_COMPONENT(LeavingLineObjectsWrap, AutoSystemData<LeavingLineObjectsWrap>)

 public:
  static void DescribeFields(engine::FieldSet<LeavingLineObjectsWrap>& f);
  float startOffset = -10;

  // UpdateSystems 281.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Marks leaving objects for destruction at the end of the frame; a sibling IntValue counts them.
class LeavingLineObjectsDestroy : public AutoSystemData<LeavingLineObjectsDestroy> {
  KESTRUNE_COMPONENT(LeavingLineObjectsDestroy, AutoSystemData<LeavingLineObjectsDestroy>)

 public:
  static void DescribeFields(engine::FieldSet<LeavingLineObjectsDestroy>&) {}

  // UpdateSystems 282.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

struct LeavingLineObjectsReferenceUtils {
  // The trackerObject of the object's LeavingLineObjectsReference, else the object itself.
  static engine::GameObject* GetLeavingLineListObject(engine::GameObject& object);
  // The first line of the network upstream of `line`: first inputs followed until a line has
  // none. A ring has no such line: the walk stops at a line it has seen and gives null.
  static engine::GameObject* GraphStart(engine::GameObject& line);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::Bounds1DState::State> {
  static constexpr std::array<std::pair<std::string_view, kestrune::Bounds1DState::State>, 3> values{
      {{"OutMin", kestrune::Bounds1DState::State::OutMin},
       {"In", kestrune::Bounds1DState::State::In},
       {"OutMax", kestrune::Bounds1DState::State::OutMax}}};
};
