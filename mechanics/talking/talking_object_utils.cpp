/*
 * Stores a character's talk requests, makes and removes its speech bubble, and picks its voice.
 * Say and StopSay only fill newRequest; the talking systems later turn it into a state and call
 * the other functions here on entering that state.
 */
#include "mechanics/talking/talking_object_utils.h"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/instantiation/instantiator_utils.h"
#include "geometry/components/motion/follow.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "mechanics/talking/talk_bubble_manager.h"

namespace kestrune {

void TalkingObjectUtils::Say(TalkingObject& talking, std::string text, Callback onFinish) {
  talking.newRequest = TalkingObject::TalkRequest{TalkingObject::TalkRequestType::Talk, std::move(text), std::move(onFinish)};
}

// Once handled, this request takes the active one's place and carries no callback, so the
// interrupted line's callback can no longer be reached.
void TalkingObjectUtils::StopSay(TalkingObject& talking) {
  talking.newRequest = TalkingObject::TalkRequest{TalkingObject::TalkRequestType::DontTalk, {}, nullptr};
}

void TalkingObjectUtils::CreateBubbleIfNeeded(TalkingObject& talking) {
  // A bubble already shown keeps the offset and rectangle it was made with.
  if (talking.bubble) return;
  TalkBubbleManager* manager = FirstInstance<TalkBubbleManager>::Object();
  if (!manager) throw std::runtime_error(fmt::format("TalkingObject ({}): the scene has no TalkBubbleManager", talking.name()));
  InstantiatorComponent* instantiator = manager->instantiator.get();
  if (!instantiator)
    throw std::runtime_error(fmt::format("TalkBubbleManager ({}): instantiator is not set", manager->name()));
  engine::GameObject& made = InstantiatorUtils::Create(*instantiator, manager->targetTransform.get(), glm::vec3(0));
  auto* bubble = made.GetComponent<UITalkBubble>();
  if (!bubble) {
    // Nothing refers to the new object yet, so it is destroyed before the throw rather than left
    // behind.
    InstantiatorUtils::Destroy(made);
    throw std::runtime_error(fmt::format("TalkBubbleManager ({}): the bubble template makes no UITalkBubble", manager->name()));
  }
  talking.bubble = bubble;
  if (auto* follow = made.GetComponent<Follow>()) follow->target = &talking.gameObject();
  if (auto* padding = made.GetComponent<PaddingComponent>()) {
    // An offset of (10, 20) gives right 10, left -10, top 20, bottom -20: each pair sums to zero,
    // which shifts the padded area and keeps its size.
    const glm::vec2 offset = talking.bubbleScreenRectOffset;
    padding->padding.right = offset.x;
    padding->padding.left = -offset.x;
    padding->padding.top = offset.y;
    padding->padding.bottom = -offset.y;
  }
  if (auto* rect = made.GetComponent<NormalizedRectangle>()) rect->normalizedRectangle = talking.bubbleScreenRect;
}

void TalkingObjectUtils::RemoveBubble(TalkingObject& talking) {
  UITalkBubble* bubble = talking.bubble.get();
  // Cleared before the destroy, so the character no longer refers to a bubble that is going away.
  talking.bubble = nullptr;
  if (bubble) InstantiatorUtils::Destroy(bubble->gameObject());
}

// The result refers into the voices asset; copy it to keep it longer than the asset.
const std::string& TalkingObjectUtils::VoiceName(const TalkingObject& talking) {
  const Voices* voices = talking.voicesAsset.get();
  if (!voices) throw std::runtime_error(fmt::format("TalkingObject ({}): voicesAsset is not set", talking.name()));
  if (voices->voices.empty())
    throw std::runtime_error(
        fmt::format("TalkingObject ({}): voicesAsset {} has no voices", talking.name(), talking.voicesAsset.path()));
  const int count = static_cast<int>(voices->voices.size());
  // The % operator keeps the sign of voiceId, hence the second step: with 3 voices, -1 gives (-1 +
  // 3) % 3 = 2 and 7 gives (1 + 3) % 3 = 1.
  const int i = ((talking.voiceId % count) + count) % count;
  return voices->voices[static_cast<std::size_t>(i)].name;
}

}  // namespace kestrune
