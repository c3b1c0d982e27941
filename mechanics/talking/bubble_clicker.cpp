/*
 * Turns a press on a character into a click on its bubble's button, by setting the clicked flag
 * that the character's Input state waits for. The waitForRelease latch lets one press through
 * until the pointer goes up or out.
 */
#include "mechanics/talking/bubble_clicker.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "input/intents/button_click_state.h"
#include "mechanics/character_parts/talking_object.h"

namespace kestrune {

void BubbleClicker::DescribeFields(engine::FieldSet<BubbleClicker>& f) {
  f.Add("waitForRelease", &BubbleClicker::waitForRelease);
}

void BubbleClicker::OnPointerPressed(engine::GameObject*) {
  if (waitForRelease) return;
  // Latched before the lookups, so a press without a bubble is used up too: a bubble appearing
  // while the pointer is held stays unclicked.
  waitForRelease = true;
  const auto* talking = gameObject().GetComponent<TalkingObject>();
  const UITalkBubble* bubble = talking ? talking->bubble.get() : nullptr;
  engine::GameObject* button = bubble ? bubble->buttonObject.get() : nullptr;
  if (auto* click = button ? button->GetComponent<ButtonClickState>() : nullptr) click->clicked = true;
}

void BubbleClicker::OnPointerUp(engine::GameObject*) { waitForRelease = false; }

void BubbleClicker::OnPointerOut(engine::GameObject*) { waitForRelease = false; }

template void engine::ComponentRegistry::Register<BubbleClicker>();

}  // namespace kestrune
