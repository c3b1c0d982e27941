#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <memory>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/core/scenes/instantiate.h"

namespace kestrune {

// What an instantiator clones: the root of a template file, or an object of a loaded scene
// (an inactive one, typically). The asset wins when both are set.
struct InstantiatorTemplate {
  engine::TemplateRef asset;
  engine::Handle<engine::GameObject> object;

  const engine::GameObject* root() const { return asset ? &asset->root() : object.get(); }
  explicit operator bool() const { return root() != nullptr; }
};

class InstantiatorReference;

// A maker of objects from a template, directly or from a pool, that also takes them back.
// Instantiators are shared: the objects they make refer to them weakly, so an object outliving
// its maker finds none instead of a dangling one.
class IInstantiator : public std::enable_shared_from_this<IInstantiator> {
 public:
  virtual ~IInstantiator() = default;
  // parent may be null (a root object); position and rotation are in world space.
  virtual engine::GameObject& Create(engine::GameObject* parent, const glm::vec3& position,
                                     const glm::quat& rotation) = 0;
  virtual void Destroy(engine::GameObject* object) = 0;
  virtual void Cleanup() = 0;
  virtual int MaxInstanceCount() const = 0;
  // Objects made and not yet taken back (for a pool: those out of it).
  virtual int LiveInstanceCount() const { return MaxInstanceCount(); }
  // An object this instantiator made is being destroyed (its reference is passed, since the
  // object no longer finds its own components then).
  virtual void OnInstanceDestroyed(InstantiatorReference& /*reference*/) {}
};

// Sits on every object an instantiator made: the instantiator to release it through. An object
// destroyed while it is out tells that instantiator, so no list of it keeps a dead entry.
class InstantiatorReference : public engine::Component {
  KESTRUNE_COMPONENT(InstantiatorReference, engine::Component)

 public:
  void OnDestroy() override;

  std::weak_ptr<IInstantiator> instantiator;
  int listPosition = -1;  // in its maker's InstanceList of objects out; -1 while in none
  // Times its maker handed it out. A holder that keeps the object (a slot) notes the value, so a
  // pooled object handed out again for someone else no longer reads as what it holds.
  std::uint32_t handOuts = 0;
};

namespace InstantiatorNames {
// "{0} {1}": the instantiator's object name and its running count.
std::string InstanceName(const std::string& objectName, int counter);
}  // namespace InstantiatorNames

}  // namespace kestrune
