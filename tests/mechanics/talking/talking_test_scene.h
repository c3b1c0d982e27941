/*
 * Builds in code what talking characters need around them: a speech host, a bubble manager, and a
 * maker that creates the bubbles and counts them. TalkingScene wires these together, with the
 * manager reaching the maker through an InstantiatorComponent on its own object. Each bubble
 * refers back to its maker, so it can be given back where it came from, and tests read the
 * counters to see how many were made and released.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "framework/instantiation/instantiator.h"
#include "framework/instantiation/instantiator_component.h"
#include "geometry/components/motion/follow.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "input/intents/button_click_state.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/talking/talk_bubble_manager.h"
#include "mechanics/talking/text_to_speech.h"
#include "presentation/localization/localized_text.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// Makes speech bubbles in code, as the bubble template would: a bubble with a text and a button.
class BubbleMaker : public IInstantiator {
 public:
  // Position and rotation are ignored. Without a parent the bubble goes to the top of the scene,
  // so the scene pointer must be set by then.
  engine::GameObject& Create(engine::GameObject* parent, const glm::vec3&, const glm::quat&) override {
    engine::GameObject& bubble = parent ? engine::GameObject::Create("Bubble", *parent)
                                        : engine::GameObject::Create("Bubble", *scene);
    bubble.AddComponent<engine::RectTransform>();
    auto& reference = bubble.AddComponent<InstantiatorReference>();
    // Empty unless a shared_ptr owns this maker, as the one in TalkingScene does. Being weak, it
    // does not let a bubble keep its maker alive.
    reference.instantiator = weak_from_this();
    bubble.AddComponent<Follow>();
    bubble.AddComponent<PaddingComponent>();
    bubble.AddComponent<NormalizedRectangle>();
    auto& talkBubble = bubble.AddComponent<UITalkBubble>();
    engine::GameObject& text = engine::GameObject::Create("Text", bubble);
    text.AddComponent<engine::RectTransform>();
    text.AddComponent<engine::Text>();
    text.AddComponent<LocalizedText>();
    engine::GameObject& button = engine::GameObject::Create("Button", bubble);
    button.AddComponent<engine::RectTransform>();
    button.AddComponent<engine::Button>();
    button.AddComponent<ButtonClickState>();
    // The tests find the text and the button through these two references, not by name.
    talkBubble.textObject = &text;
    talkBubble.buttonObject = &button;
    ++made;
    return bubble;
  }
  void Destroy(engine::GameObject* object) override {
    ++released;
    // Nothing is pooled here: a released bubble is gone, and the next Create builds a new one.
    engine::DestroyImmediate(*object);
  }
  void Cleanup() override {}
  int MaxInstanceCount() const override { return made; }

  // Not owned, and it must outlive the calls to Create.
  engine::Scene* scene = nullptr;
  int made = 0;
  int released = 0;
};

// The scene-wide talking parts: the speech host and the bubble manager under a canvas object.
struct TalkingScene {
  explicit TalkingScene(engine::Scene& scene) {
    host = &engine::GameObject::Create("Speech", scene).AddComponent<TextToSpeech>();
    engine::GameObject& managerObject = engine::GameObject::Create("Bubbles", scene);
    auto& instantiator = managerObject.AddComponent<InstantiatorComponent>();
    maker = std::make_shared<BubbleMaker>();
    maker->scene = &scene;
    instantiator.instantiator = maker;
    manager = &managerObject.AddComponent<TalkBubbleManager>();
    manager->instantiator = &instantiator;
    manager->targetTransform = &managerObject;
  }

  // Keeps the order of the names, which decides the voice a voiceId picks. An empty list gives an
  // asset without voices, as the error test needs.
  static std::shared_ptr<Voices> MakeVoices(std::vector<std::string> names) {
    auto voices = std::make_shared<Voices>();
    for (std::string& name : names) voices->voices.push_back({std::move(name), "en"});
    return voices;
  }

  // The scene owns the host and the manager; these pointers are only for access.
  TextToSpeech* host = nullptr;
  TalkBubbleManager* manager = nullptr;
  // Shared with the InstantiatorComponent, so the counters stay readable from the tests.
  std::shared_ptr<BubbleMaker> maker;
};

}  // namespace kestrune::testing
