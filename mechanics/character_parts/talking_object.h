#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/core/files/resources.h"
#include "engine/loop/sequence.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"
#include "geometry/math/rectangle.h"
#include "mechanics/character_parts/ui_talk_bubble.h"
#include "mechanics/character_parts/voices.h"

namespace kestrune {

class SoundDefinition;

// The sound definition a character's speech clips play with. Sounds sit above the characters'
// parts, so the talking library hands in the loader when it registers.
struct TalkSoundRef {
  std::shared_ptr<SoundDefinition> definition;
  std::string path;  // as authored
  using Loader = std::shared_ptr<SoundDefinition> (*)(const std::string& path);
  static Loader load;  // null until the talking library is registered
};

// A character's talking component: its talking state, its pending and active talk requests,
// its voice and its speech bubble. The talking library's systems carry requests out.
class TalkingObject : public AutoSystemData<TalkingObject>, public IPoolInitHandler, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(TalkingObject, AutoSystemData<TalkingObject>)

 public:
  enum class State { Idle = 0, Talking = 1, Input = 2 };
  enum class TalkRequestType { None = 0, DontTalk = 1, Talk = 2, Input = 3 };

  struct TalkRequest {
    TalkRequestType type = TalkRequestType::None;
    std::string text;  // a localization key; empty for none
    std::function<void(TalkingObject&)> onFinished;  // may be empty
    // "{key} ({type})".
    std::string ToString() const;
  };

  static constexpr float delayBeforeTalk = 0;    // seconds
  static constexpr float delayAfterTalk = 0.1f;  // seconds

  // Listeners of state changes. A listener may be tied to an owner and is then dropped once the
  // owner is destroyed, so a subscriber that forgets to unsubscribe is never called dangling.
  // Listeners run in the order they were added; one added during a raise first runs at the next
  // raise, one removed during a raise no longer runs. A listener that throws is logged and the
  // others still hear the change.
  class StateEvent {
   public:
    using Listener = std::function<void(State)>;
    // Returns the id that Remove takes (ids are never 0). owner may be null: kept until removed.
    int Add(engine::Object* owner, Listener listener);
    // Removing an id that is not there changes nothing.
    void Remove(int id);
    int listenerCount() const;

   private:
    friend class TalkingObject;
    struct Entry {
      int id;
      bool owned;
      engine::Handle<engine::Object> owner;
      std::shared_ptr<const Listener> listener;  // shared, so a raise can hold it while the list changes
    };
    void Raise(State state, const TalkingObject& source, const char* name);
    void Compact();

    std::vector<Entry> entries_;
    int lastId_ = 0;
    int raising_ = 0;
  };

  static void DescribeFields(engine::FieldSet<TalkingObject>& f);

  engine::AssetRef<Voices> voicesAsset;
  TalkSoundRef talkSound;
  int voiceId = -1;  // the voice whose speech clips the character uses; -1: none chosen yet
  engine::Handle<UITalkBubble> bubble;  // the bubble shown, while Talking or Input
  // The pending request; a newer one replaces one not yet handled.
  std::optional<TalkRequest> newRequest;
  std::optional<TalkRequest> activeRequest;  // the request being carried out
  // The bubble's offset from the character, in the units of the bubble's padding (world units).
  glm::vec2 bubbleScreenRectOffset{0, 0};
  Rectangle bubbleScreenRect{0, 0, 1, 1};  // normalized part of the screen the bubble stays in
  std::optional<State> targetState = State::Idle;  // applied once per frame
  engine::SequenceHandle activeSpeech;             // the speech of state Talking, while it runs
  StateEvent onEnterState;  // with the new state, after currentState took it
  StateEvent onExitState;   // with the old state, before currentState changes

  State currentState() const { return currentState_; }
  // Talking, or a talk request waits. Reading it changes nothing.
  bool isTalking() const;

  // A change raises onExitState(old), sets currentState, then raises onEnterState(new); setting
  // the current state raises nothing. A change asked for by a listener waits until the one
  // being raised is done, so every listener sees exit and enter in pairs.
  void SetState(State state);

  // Changes that listeners chain onto one SetState; beyond that they are dropped with an error,
  // so two listeners that keep switching each other back cannot hang the frame.
  static constexpr int kMaxChainedChanges = 16;

  // Out of the pool: idle, no requests, no voice, the default bubble placement.
  void InitFromPoolBeforeEnable() override;
  // Into the pool: the bubble is removed and a running speech stopped (no callback), and the
  // state and voice are cleared, so a reused character neither talks on nor keeps its voice.
  void ResetForPooling() override;

  // End of a request: in Talking once the speech has ended, in Input once the bubble is clicked.
  struct UpdateStateSys : SimpleSystem<TalkingObject> {
    void OnUpdateInstance(TalkingObject& talking) override;
  };
  // Turns the pending request into the target state and the active request.
  struct HandleRequestSys : SimpleSystem<TalkingObject> {
    void OnUpdateInstance(TalkingObject& talking) override;
  };
  // Applies the target state: bubble, text and speech.
  struct ChangeStateSys : SimpleSystem<TalkingObject> {
    void OnUpdateInstance(TalkingObject& talking) override;
  };

 private:
  State currentState_ = State::Idle;
  std::optional<State> queuedState_;
  bool changing_ = false;
};

}  // namespace kestrune
