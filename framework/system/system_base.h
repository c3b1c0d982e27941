#pragma once

#include <string>

namespace kestrune {

// The one operation through which groups and the player loop run a system.
class IUpdatableSystem {
 public:
  virtual ~IUpdatableSystem() = default;
  virtual void OnUpdate() = 0;
};

// Base of every system. Systems hold no game state; the pool makes one instance per name.
class SystemBase {
 public:
  virtual ~SystemBase() = default;

  bool enabled = true;

  // The system's class name as logs show it: "Outer+Inner" for a nested class.
  const std::string& name() const { return cachedName_; }
  void SetName(std::string name) { cachedName_ = std::move(name); }
  virtual std::string ToString() const { return cachedName_; }

  bool IsRegistered() const { return isRegistered_; }
  virtual void Register() { isRegistered_ = true; }
  virtual void Unregister() { isRegistered_ = false; }
  // Hooks a group calls around each run of the system.
  virtual void BeginProfile() {}
  virtual void EndProfile() {}
  // Placeholders stand at the places of systems that are not built yet.
  virtual bool IsPlaceholder() const { return false; }

 private:
  std::string cachedName_;
  bool isRegistered_ = false;
};

}  // namespace kestrune
