#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/field_set.h"
#include "engine/core/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// A character's talking component: its talking state, its pending talk request and its voice.
class TalkingObject : public AutoSystemData<TalkingObject> {
  KESTRUNE_COMPONENT(TalkingObject, AutoSystemData<TalkingObject>)

 public:
  enum class State { Idle = 0, Talking = 1, Input = 2 };
  enum class TalkRequestType { None = 0, DontTalk = 1, Talk = 2, Input = 3 };

  struct TalkRequest {
    TalkRequestType type = TalkRequestType::None;
  };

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

  int voiceId = -1;  // the voice whose speech clips the character uses; -1: none chosen yet
  // The pending request; a newer one replaces one not yet handled.
  std::optional<TalkRequest> newRequest;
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

 private:
  State currentState_ = State::Idle;
  std::optional<State> queuedState_;
  bool changing_ = false;
};

}  // namespace kestrune
