#pragma once

#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Marker: when enabled, the GameSceneReference beside it names the nearest game scene on its
// object or a parent (GameSceneReferenceFindInParentReactiveSystem).
class GameSceneReferenceFindInParent : public AutoSystemData<GameSceneReferenceFindInParent> {
  KESTRUNE_COMPONENT(GameSceneReferenceFindInParent, AutoSystemData<GameSceneReferenceFindInParent>)

 public:
  static void DescribeFields(engine::FieldSet<GameSceneReferenceFindInParent>&) {}
};

// ReactiveSystems 37.
class GameSceneReferenceFindInParentReactiveSystem : public ReactiveEnableSystem<GameSceneReferenceFindInParent> {
 public:
  void OnEnable(GameSceneReferenceFindInParent& marker) override;
};

// Marker on a root object standing right before the game scene it serves: every frame the
// GameSceneReference beside it names the root whose sibling index is its own + 1.
class GameSceneReferenceFromNextSibling : public AutoSystemData<GameSceneReferenceFromNextSibling> {
  KESTRUNE_COMPONENT(GameSceneReferenceFromNextSibling, AutoSystemData<GameSceneReferenceFromNextSibling>)

 public:
  static void DescribeFields(engine::FieldSet<GameSceneReferenceFromNextSibling>&) {}

  // UpdateSystems 24.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
