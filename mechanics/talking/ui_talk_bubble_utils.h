#pragma once

#include <string>

#include "mechanics/character_parts/ui_talk_bubble.h"

namespace kestrune {

struct UITalkBubbleUtils {
  // Shows a localization key in the bubble, underlined and tappable when isInteractable, and
  // lays the text out at once. Fails naming the bubble when its text object lacks a text.
  static void SetText(UITalkBubble& bubble, const std::string& text, bool isInteractable);
  // Puts the bubble on its screen canvas over its Follow target, offset by its padding (world
  // units) and kept inside its NormalizedRectangle of the screen. Nothing happens without a
  // target, a game camera, a screen canvas or a rectangle transform.
  static void PlaceOnScreen(UITalkBubble& bubble);
};

}  // namespace kestrune
