#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/objects/component.h"

namespace kestrune {

// One action asked of a character. Intents carry no operations; their consumers look at the
// concrete type. The text form is for logs.
class IIntent {
 public:
  virtual ~IIntent() = default;
  virtual std::string ToString() const = 0;
};

// An intent naming one action with its parameters. A new intent holds the default action; the
// producer fills `action` and hands the intent to IntentReceiver::Do.
// The action's text comes from fmt when the action type is formattable; its name from the
// action's kTypeName when it has one.
template <class T>
class CharacterIntent : public IIntent {
 public:
  T action{};

  std::string ToString() const override { return fmt::format("{0}action={1}", TypeName(), ActionText()); }

 private:
  static std::string TypeName() {
    if constexpr (requires { T::kTypeName; })
      return fmt::format("CharacterIntent<{}>", T::kTypeName);
    else
      return "CharacterIntent";
  }
  std::string ActionText() const {
    if constexpr (fmt::is_formattable<T>::value)
      return fmt::format("{}", action);
    else
      return {};
  }
};

using IntentPtr = std::shared_ptr<IIntent>;

// A subscriber to IntentReceiver::OnCurrentIntentChanged. Handlers are compared by identity (the
// same shared callback), which is what removing a subscription needs.
using IntentChangedHandler = std::shared_ptr<std::function<void(const IntentPtr&)>>;

inline IntentChangedHandler MakeIntentHandler(std::function<void(const IntentPtr&)> f) {
  return std::make_shared<std::function<void(const IntentPtr&)>>(std::move(f));
}

// A character's intent queue: first in, first out, with one current intent. Every intent that
// becomes current is announced to all handlers before the next one does, and handlers never
// run nested inside each other for the same receiver: a Do made during a drain only queues.
// Not iterated by any system; the character's state machine subscribes to it.
class IntentReceiver : public engine::Component {
  KESTRUNE_COMPONENT(IntentReceiver, engine::Component)

 public:
  std::vector<IntentChangedHandler> OnCurrentIntentChangedHandlers;  // in subscription order
  std::deque<IntentPtr> intentQueue;  // entries may be null: "finish the current intent"
  bool queueIsProcessing = false;

  // Queues the intent (null finishes the current one), then drains unless a drain runs.
  // A handler's failure ends the drain and reaches the caller; the intents still queued wait
  // for the next Do.
  void Do(IntentPtr intent);
  void FinishCurrentIntent() { Do(nullptr); }
  template <class T>
  void FinishCurrentIntentFiltered() {
    if (dynamic_cast<const T*>(currentIntent_.get())) FinishCurrentIntent();
  }

  const IntentPtr& currentIntent() const { return currentIntent_; }

  // The same handler may be added twice; removing drops the first equal one, if listed.
  void AddOnCurrentIntentChanged(IntentChangedHandler handler);
  void RemoveOnCurrentIntentChanged(const IntentChangedHandler& handler);

  // Called by the character's pool reset: no current intent, nothing queued. Subscriptions stay.
  void ResetForPooling();

 private:
  void Drain();

  IntentPtr currentIntent_;  // written only by the drain and the pool reset
};

}  // namespace kestrune
