#include "input/intents/intent_receiver.h"

#include "engine/core/objects/component_registration.h"

#include <algorithm>

namespace kestrune {

void IntentReceiver::Do(IntentPtr intent) {
  intentQueue.push_back(std::move(intent));
  if (!queueIsProcessing) Drain();
}

void IntentReceiver::Drain() {
  // A handler may destroy the character outright; the drain then stops without touching it.
  const engine::Handle<IntentReceiver> self(this);
  // Cleared on every exit, so a failing handler never leaves the receiver blocked.
  struct ProcessingFlag {
    engine::Handle<IntentReceiver> owner;
    ~ProcessingFlag() {
      if (IntentReceiver* receiver = owner.get()) receiver->queueIsProcessing = false;
    }
  } processing{self};
  queueIsProcessing = true;

  while (!intentQueue.empty()) {
    currentIntent_ = std::move(intentQueue.front());
    intentQueue.pop_front();
    // Kept for the whole announcement, so a handler that changes the current intent (a pool
    // reset) does not change what the later handlers are told.
    const IntentPtr announced = currentIntent_;
    // The count is read again before each call: a handler added during the calls is called too.
    for (std::size_t i = 0; i < OnCurrentIntentChangedHandlers.size(); ++i) {
      // A copy keeps the callback alive should it unsubscribe itself while it runs.
      const IntentChangedHandler handler = OnCurrentIntentChangedHandlers[i];
      if (handler && *handler) (*handler)(announced);
      if (!self) return;
    }
  }
}

void IntentReceiver::AddOnCurrentIntentChanged(IntentChangedHandler handler) {
  OnCurrentIntentChangedHandlers.push_back(std::move(handler));
}

void IntentReceiver::RemoveOnCurrentIntentChanged(const IntentChangedHandler& handler) {
  auto& handlers = OnCurrentIntentChangedHandlers;
  const auto found = std::find(handlers.begin(), handlers.end(), handler);
  if (found != handlers.end()) handlers.erase(found);
}

void IntentReceiver::ResetForPooling() {
  currentIntent_ = nullptr;
  intentQueue.clear();
}

template void engine::ComponentRegistry::Register<IntentReceiver>();

}  // namespace kestrune
