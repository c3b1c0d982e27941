#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/system_base.h"

namespace kestrune {

// Called inside a T's enable notification, after it joined (or was queued to join) its
// registry, for as long as the system is registered.
template <class T>
class ReactiveEnableSystem : public SystemBase {
 public:
  void Register() override {
    SystemBase::Register();
    AllInstances<T>::OnEnable().AddHandler(this, &Call);
  }
  void Unregister() override {
    SystemBase::Unregister();
    AllInstances<T>::OnEnable().RemoveHandler(this, &Call);
  }
  virtual void OnEnable(T& component) = 0;

 private:
  static void Call(void* self, T* component) {
    static_cast<ReactiveEnableSystem*>(self)->OnEnable(*component);
  }
};

// Called inside a T's disable notification, after it left (or was queued to leave) its registry.
template <class T>
class ReactiveDisableSystem : public SystemBase {
 public:
  void Register() override {
    SystemBase::Register();
    AllInstances<T>::OnDisable().AddHandler(this, &Call);
  }
  void Unregister() override {
    SystemBase::Unregister();
    AllInstances<T>::OnDisable().RemoveHandler(this, &Call);
  }
  virtual void OnDisable(T& component) = 0;

 private:
  static void Call(void* self, T* component) {
    static_cast<ReactiveDisableSystem*>(self)->OnDisable(*component);
  }
};

}  // namespace kestrune
