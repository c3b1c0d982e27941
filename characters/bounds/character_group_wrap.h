#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class Character;

// Members of the group on targetGroupObject that are out of their bounds come back across the
// WorldRectangle on wrapRectangleObject by whole widths and heights (leave on the right, come
// back on the left).
class CharacterGroupWrap : public AutoSystemData<CharacterGroupWrap> {
  KESTRUNE_COMPONENT(CharacterGroupWrap, AutoSystemData<CharacterGroupWrap>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterGroupWrap>& f);

  engine::Handle<engine::GameObject> wrapRectangleObject;  // carries a WorldRectangle
  engine::Handle<engine::GameObject> targetGroupObject;    // carries a CharacterGroup
  // The members wrapped at the last update; read until the next one.
  std::vector<engine::Handle<Character>> wrapped;
  bool resetOnWrap = true;  // teleport with the velocity cleared; false: shift keeping it
  bool doWrapX = true;
  bool doWrapY = true;
  // A zero-size rectangle cannot be wrapped across; said once per component.
  bool warnedZeroSize = false;

  struct Sys : SimpleSystem<CharacterGroupWrap> {
    void OnUpdateInstance(CharacterGroupWrap& wrap) override;
  };
};

struct CharacterGroupWrapUtils {
  // Sprite rendering and body collision on or off; hiding also stops the body.
  static void SetVisible(Character& character, bool visible);
};

}  // namespace kestrune
