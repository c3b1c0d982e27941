#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/instantiation/instance_list.h"
#include "framework/instantiation/instantiator.h"
#include "framework/system/pool_handlers.h"

namespace kestrune {

// A pooling instantiator: released instances wait inactive under the container and are handed
// out again, last in first out; an empty pool grows by one on demand. The pool never destroys
// an instance. Make it with std::make_shared: handed-out instances refer to it weakly.
//
// Owners outside the instantiator components (input handles, sounds) set the template, the
// container and the object name, call FillPool, and from then on use it as an IInstantiator.
class ObjectPoolInstantiator : public IInstantiator {
 public:
  engine::GameObject& Create(engine::GameObject* parent, const glm::vec3& position,
                             const glm::quat& rotation) override;
  // Takes an instance back; see ReturnToPool for what its components are told.
  void Destroy(engine::GameObject* object) override;
  void Cleanup() override { ReturnAllToPool(); }
  int MaxInstanceCount() const override { return static_cast<int>(pool.size() + activeFromPool.size()); }
  int LiveInstanceCount() const override { return static_cast<int>(activeFromPool.size()); }
  // Forgets a handed-out instance destroyed elsewhere, so it is neither counted nor released.
  void OnInstanceDestroyed(InstantiatorReference& reference) override;
  virtual const InstantiatorTemplate& templateObject() const { return template_; }
  virtual void SetTemplate(InstantiatorTemplate value) { template_ = std::move(value); }

  // Adds count instances; more than FillPool::kMaxPoolSize at once fails and adds none.
  void FillPool(int count);
  // Makes one instance straight into the pool; without a template nothing happens.
  void CreateInstanceInPool();
  void AddToPool(engine::GameObject& object);
  // The instance put back last, or null when the pool is empty.
  engine::GameObject* GetFromPool();
  void ReturnToPool(engine::GameObject* object);
  void ReturnAllToPool();

  engine::Handle<engine::GameObject> containerTransform;  // where inactive instances wait
  bool debug = false;                                     // trace lines
  std::string objectName;
  InstanceList activeFromPool;  // handed out and not back yet
  std::vector<engine::Handle<engine::GameObject>> pool;  // a stack
  int counter = 0;                                       // instances made so far

  // The handlers of an instance, collected once when it first enters the pool, so handing out
  // and taking back need no search of its components. The handle guards the interface pointer.
  template <class I>
  struct Handler {
    engine::Handle<engine::Component> component;
    I* handler;
  };
  using Key = std::uint64_t;  // the instance id: slot and generation
  static Key KeyOf(const engine::GameObject& object) { return object.instanceId(); }
  std::unordered_map<Key, std::vector<Handler<IPoolInitHandler>>> poolInitHandlers;
  std::unordered_map<Key, std::vector<Handler<IPoolReturnHandler>>> poolReturnHandlers;

 private:
  void ForgetHandlers(Key key);

  InstantiatorTemplate template_;
};

}  // namespace kestrune
