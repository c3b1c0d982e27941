#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/talking/talking_object_utils.h"
#include "mechanics/talking/text_to_speech.h"
#include "mechanics/talking/ui_talk_bubble_utils.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localization_data_utils.h"

namespace kestrune {

namespace {

using State = TalkingObject::State;
using Type = TalkingObject::TalkRequestType;

bool BubbleClicked(const TalkingObject& talking) {
  const UITalkBubble* bubble = talking.bubble.get();
  const engine::GameObject* button = bubble ? bubble->buttonObject.get() : nullptr;
  const auto* click = button ? button->GetComponent<ButtonClickState>() : nullptr;
  return click && click->clicked;
}

// The request is kept as the active one, so its callback may make the next request (Say),
// which the request system handles in this frame.
void EndRequest(TalkingObject& talking) {
  talking.targetState = State::Idle;
  if (talking.activeRequest && talking.activeRequest->onFinished) {
    const auto callback = talking.activeRequest->onFinished;  // the callback may replace the request
    callback(talking);
  }
}

// The key's text in the current language, as its bubble shows it (English where that table
// lacks the key), with the English text whose clip stands in for a missing one.
SpokenLine LineOf(const std::string& key) {
  const Localization* localization = FirstInstance<Localization>::Object();
  if (!localization || !localization->data) return {key};
  const LocalizationData* data = localization->data.get();
  const std::string& language = localization->currentLanguage;
  std::string english = LocalizationDataUtils::Get(data, key, "en");
  if (language == "en" || !LocalizationDataUtils::ItemExists(data, key, language))
    return {std::move(english)};
  return {LocalizationDataUtils::Get(data, key, language), language, std::move(english)};
}

void StartSpeech(TalkingObject& talking) {
  const std::string& key = talking.activeRequest->text;
  // A line without a key has nothing to say: it ends in the next frame.
  if (key.empty()) return;
  const std::string& voice = TalkingObjectUtils::VoiceName(talking);
  TextToSpeech* host = FirstInstance<TextToSpeech>::Object();
  if (!host) throw std::runtime_error(fmt::format("TalkingObject ({}): the scene has no TextToSpeech", talking.name()));
  engine::Handle<TalkingObject> self(&talking);
  talking.activeSpeech = TextToSpeech::Say(*host, LineOf(key), voice, &talking.gameObject(),
                                           talking.talkSound.definition, TalkingObject::delayBeforeTalk,
                                           TalkingObject::delayAfterTalk, [self] {
                                             if (TalkingObject* t = self.get()) t->activeSpeech = {};
                                           });
}

void ShowRequest(TalkingObject& talking, bool isInput) {
  const std::string& key = talking.activeRequest ? talking.activeRequest->text : std::string();
  if (key.empty() && !isInput) {
    TalkingObjectUtils::RemoveBubble(talking);  // nothing to show
    return;
  }
  TalkingObjectUtils::CreateBubbleIfNeeded(talking);
  UITalkBubbleUtils::SetText(talking.bubble.ref(), key, isInput);
}

}  // namespace

void TalkingObject::UpdateStateSys::OnUpdateInstance(TalkingObject& talking) {
  switch (talking.currentState()) {
    case State::Idle: break;
    case State::Talking:
      if (talking.activeSpeech.done()) EndRequest(talking);
      break;
    case State::Input:
      if (BubbleClicked(talking)) EndRequest(talking);
      break;
  }
}

void TalkingObject::HandleRequestSys::OnUpdateInstance(TalkingObject& talking) {
  if (!talking.newRequest) return;
  switch (talking.newRequest->type) {
    case Type::None: break;
    case Type::DontTalk: talking.targetState = State::Idle; break;
    case Type::Talk: talking.targetState = State::Talking; break;
    case Type::Input: talking.targetState = State::Input; break;
  }
  talking.activeRequest = std::move(talking.newRequest);
  talking.newRequest.reset();
}

// A failure (no voices, no bubble manager) is logged for this character only, so the others
// still change state; a talking state without speech ends in the next frame.
void TalkingObject::ChangeStateSys::OnUpdateInstance(TalkingObject& talking) {
  if (!talking.targetState) return;
  const State target = *talking.targetState;
  if (talking.currentState() == State::Talking) TextToSpeech::StopSay(talking.activeSpeech);
  talking.targetState.reset();
  talking.SetState(target);
  engine::LogOnThrow([&] { return fmt::format("TalkingObject.ChangeStateSys ({})", talking.name()); }, [&] {
    switch (talking.currentState()) {
      case State::Input: ShowRequest(talking, true); break;
      case State::Talking:
        ShowRequest(talking, false);
        StartSpeech(talking);
        break;
      case State::Idle: TalkingObjectUtils::RemoveBubble(talking); break;
    }
  });
}

template void SystemRegistry::Register<TalkingObject::UpdateStateSys>(std::string_view);
template void SystemRegistry::Register<TalkingObject::HandleRequestSys>(std::string_view);
template void SystemRegistry::Register<TalkingObject::ChangeStateSys>(std::string_view);

}  // namespace kestrune
