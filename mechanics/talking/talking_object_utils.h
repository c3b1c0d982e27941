#pragma once

#include <functional>
#include <string>

#include "mechanics/character_parts/talking_object.h"

namespace kestrune {

struct TalkingObjectUtils {
  using Callback = std::function<void(TalkingObject&)>;
  // Makes the character say a localization key; replaces a request not yet handled.
  static void Say(TalkingObject& talking, std::string text, Callback onFinish = nullptr);
  // Makes the character fall silent (no callback is called).
  static void StopSay(TalkingObject& talking);

  // Makes the bubble from the scene's TalkBubbleManager unless one is shown; fails when the
  // scene has none or its instantiator is unset.
  static void CreateBubbleIfNeeded(TalkingObject& talking);
  // Returns a shown bubble to its pool.
  static void RemoveBubble(TalkingObject& talking);

  // The name of voice voiceId (a floor modulo, so -1 is the last voice); fails naming the
  // character when the voice list is missing or empty.
  static const std::string& VoiceName(const TalkingObject& talking);
};

}  // namespace kestrune
