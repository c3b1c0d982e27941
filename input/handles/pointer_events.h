/*
 * Declares ten event interfaces of one pure virtual method each, so a component inherits just
 * those it reacts to and must define their methods before it can be instantiated. Over and out
 * come in a plain, a pressed and an unpressed form, each a separate type.
 */
#pragma once

#include "engine/core/objects/game_object.h"
#include "engine/ui/events/execute_events.h"

// Interfaces through which components hear the pointer events of their own object. Each
// operation receives the input handle object of the pointer (null when it is gone).

namespace kestrune {

class ICustomPointerOutEvent : public engine::IEventSystemHandler {
 public:
  // An implementation must test handle before reading from it, as the pointer's object can already
  // be gone when it leaves.
  virtual void OnPointerOut(engine::GameObject* handle) = 0;
};
class ICustomPointerOverEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerOver(engine::GameObject* handle) = 0;
};
class ICustomPointerPressEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerPressed(engine::GameObject* handle) = 0;
};
class ICustomPointerUpEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerUp(engine::GameObject* handle) = 0;
};
class ICustomPointerDownEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerDown(engine::GameObject* handle) = 0;
};
class ICustomPointerClickEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerClicked(engine::GameObject* handle) = 0;
};
// Derives from IEventSystemHandler and not from ICustomPointerOutEvent, so a component that wants
// both the plain and the pressed form inherits both.
class ICustomPointerOutPressedEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerOutPressed(engine::GameObject* handle) = 0;
};
class ICustomPointerOverPressedEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerOverPressed(engine::GameObject* handle) = 0;
};
class ICustomPointerOutUnpressedEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerOutUnpressed(engine::GameObject* handle) = 0;
};
class ICustomPointerOverUnpressedEvent : public engine::IEventSystemHandler {
 public:
  virtual void OnPointerOverUnpressed(engine::GameObject* handle) = 0;
};

}  // namespace kestrune
