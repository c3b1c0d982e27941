#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"

namespace kestrune {

// A scene-state handler that can be switched off: a handler whose enabled() is false is skipped.
class IEnableable {
 public:
  virtual ~IEnableable() = default;
  virtual bool enabled() const = 0;
};

// Restores what a game scene carries when the scene is entered or set up.
class ILoadSceneStateHandler : public virtual IEnableable {
 public:
  virtual void OnLoadSceneState() = 0;
};

// Stores what a game scene carries when the scene is left or its set-up ends.
class ISaveSceneStateHandler : public virtual IEnableable {
 public:
  virtual void OnSaveSceneState() = 0;
};

// A fixed list of handlers (components of one scene) and the operation applied to each. The
// list keeps handles, so a handler destroyed since is skipped.
template <class T>
class HandlerHelper {
 public:
  using CallAction = void (*)(T& handler);
  using Sorter = std::function<bool(const T* a, const T* b)>;

  struct Entry {
    engine::Handle<engine::Component> component;
    T* handler = nullptr;
    T* get() const { return component ? handler : nullptr; }
  };

  HandlerHelper() = default;
  // Every handler must be a component. The owner is not kept.
  HandlerHelper(const engine::GameObject& /*owner*/, std::vector<T*> list, CallAction action,
                const Sorter& sorter = nullptr)
      : callAction(action) {
    if (sorter) std::sort(list.begin(), list.end(), sorter);
    handlers.reserve(list.size());
    for (T* handler : list) handlers.push_back({dynamic_cast<engine::Component*>(handler), handler});
  }

  // Applies callAction to each enabled handler, in list order. A handler that throws is logged
  // as an error and the next one still runs, so one bad handler never leaves a scene half
  // restored.
  void Call() const {
    if (!callAction) return;
    for (const Entry& entry : handlers) {
      T* handler = entry.get();
      if (!handler || !handler->enabled()) continue;
      engine::Notify(*entry.component.get(), "scene state handler", [&] { callAction(*handler); });
    }
  }

  std::vector<Entry> handlers;
  CallAction callAction = nullptr;
};

}  // namespace kestrune
