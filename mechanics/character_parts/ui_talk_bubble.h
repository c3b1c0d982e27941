#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The speech bubble object of a talking character: its text and its button. The object also
// carries a Follow (the character), a PaddingComponent (the offset from the character) and a
// NormalizedRectangle (the part of the screen it stays in).
class UITalkBubble : public AutoSystemData<UITalkBubble> {
  KESTRUNE_COMPONENT(UITalkBubble, AutoSystemData<UITalkBubble>)

 public:
  static void DescribeFields(engine::FieldSet<UITalkBubble>& f);

  engine::Handle<engine::GameObject> textObject;    // Text, LocalizedText and its layout rectangle
  engine::Handle<engine::GameObject> buttonObject;  // Button and ButtonClickState

  // Places each bubble on the screen at its character and keeps the button at the bubble's
  // origin. Defined with the talking systems.
  struct Sys : SimpleSystem<UITalkBubble> {
    void OnUpdateInstance(UITalkBubble& bubble) override;
  };
};

}  // namespace kestrune
