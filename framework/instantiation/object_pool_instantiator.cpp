/*
 * Moves instances between two collections: pool, the stack of waiting ones, and activeFromPool,
 * those handed out. CreateInstanceInPool clones the template onto the stack, Create pops an
 * instance, sets it up and activates it, and Destroy deactivates it and pushes it back. The
 * handlers called at these two moments come from maps that AddToPool fills, keyed by instance id.
 */
#include "framework/instantiation/object_pool_instantiator.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/platform/log.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/instantiation/fill_pool.h"

namespace kestrune {

namespace {
// Destroyed objects print as "null", as the engine's own messages do.
std::string NameOf(const engine::GameObject* object) {
  return object && object->alive() ? object->name() : std::string("null");
}

// Stores the component beside the cast pointer, since the handle can later tell whether that
// pointer may still be called.
template <class I>
void Collect(engine::GameObject& object, std::vector<ObjectPoolInstantiator::Handler<I>>& out) {
  for (int i = 0; i < object.componentCount(); ++i) {
    engine::Component& component = object.componentAt(i);
    if (I* handler = dynamic_cast<I*>(&component)) out.push_back({&component, handler});
  }
}
}  // namespace

void ObjectPoolInstantiator::FillPool(int count) {
  // Qualified because inside this class FillPool names the method. Checking before the loop leaves
  // the pool as it was when the count is refused.
  if (count > kestrune::FillPool::kMaxPoolSize)
    throw std::invalid_argument(fmt::format("Pool '{}': can't fill {} instances, the limit is {}", objectName,
                                            count, kestrune::FillPool::kMaxPoolSize));
  for (int i = 0; i < count; ++i) CreateInstanceInPool();
}

void ObjectPoolInstantiator::CreateInstanceInPool() {
  const engine::GameObject* source = template_.root();
  if (!source) return;
  engine::GameObject& clone = engine::InstantiateInactive(*source, containerTransform.get());
  // Counts up from 0: with objectName "Puff" the first clones are "Puff 0" and "Puff 1".
  clone.SetName(InstantiatorNames::InstanceName(objectName, counter++));
  if (!clone.GetComponent<InstantiatorReference>()) clone.AddComponent<InstantiatorReference>();
  AddToPool(clone);
}

void ObjectPoolInstantiator::AddToPool(engine::GameObject& object) {
  pool.emplace_back(&object);
  std::vector<Handler<IPoolReturnHandler>> returns;
  Collect(object, returns);
  // Instances without handlers get no entry, so a failed lookup later just means there is nothing
  // to call.
  if (!returns.empty()) poolReturnHandlers[KeyOf(object)] = std::move(returns);
  std::vector<Handler<IPoolInitHandler>> inits;
  Collect(object, inits);
  if (!inits.empty()) poolInitHandlers[KeyOf(object)] = std::move(inits);
  object.SetActive(false);
  object.SetParent(containerTransform.get());
  if (debug) engine::Log::Info(fmt::format("Added object to pool: '{0}'", object.name()));
}

engine::GameObject* ObjectPoolInstantiator::GetFromPool() {
  // An instance its scene destroyed meanwhile is dropped rather than handed out.
  while (!pool.empty()) {
    // With A, B and C stacked and C destroyed, C is popped and skipped, B is returned and A stays.
    engine::GameObject* object = pool.back().get();
    pool.pop_back();
    if (object) return object;
  }
  return nullptr;
}

engine::GameObject& ObjectPoolInstantiator::Create(engine::GameObject* parent, const glm::vec3& position,
                                                   const glm::quat& rotation) {
  engine::GameObject* object = GetFromPool();
  if (!object) {
    // Without a template this adds nothing, and the second attempt returns null again.
    CreateInstanceInPool();
    object = GetFromPool();
  }
  if (!object)
    throw std::runtime_error(fmt::format("Pool '{}' has no template to create an instance from", objectName));
  InstantiatorReference* reference = object->GetComponent<InstantiatorReference>();
  // CreateInstanceInPool attaches the reference itself; this covers objects a caller passed to
  // AddToPool without one.
  if (!reference) reference = &object->AddComponent<InstantiatorReference>();  // added by AddToPool
  activeFromPool.Add(*object, *reference);
  object->SetParent(parent);
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  // Empty unless a shared_ptr owns the pool, and InstantiatorUtils::Destroy would then find no
  // maker.
  reference->instantiator = weak_from_this();
  // Parent, place and maker are set but the object is still inactive, so its handlers finish
  // before activation.
  if (auto it = poolInitHandlers.find(KeyOf(*object)); it != poolInitHandlers.end())
    for (const auto& h : it->second)
      if (h.component) h.handler->InitFromPoolBeforeEnable();
  object->SetActive(true);
  if (debug) engine::Log::Info(fmt::format("Activate pool obj '{0}'", object->name()));
  return *object;
}

void ObjectPoolInstantiator::Destroy(engine::GameObject* object) {
  if (!object || !object->alive()) {
    engine::Log::Error(fmt::format("Can't deactivate obj '{0}' beacuse it doesn't exist", NameOf(object)));
    return;
  }
  // An object this pool did not hand out fails here, before anything changes.
  InstantiatorReference* reference = object->GetComponent<InstantiatorReference>();
  if (!reference || !activeFromPool.Remove(*reference))
    throw std::out_of_range(fmt::format("Can't remove '{}', object is not found in list", object->name()));
  // Deactivated first, so ResetForPooling runs on an inactive object.
  object->SetActive(false);
  ReturnToPool(object);
  object->SetParent(containerTransform.get());
  if (debug) engine::Log::Info(fmt::format("Deactivate '{0}' back to pool", object->name()));
}

void ObjectPoolInstantiator::ReturnToPool(engine::GameObject* object) {
  if (!object || !object->alive()) {
    engine::Log::Error(
        fmt::format("Can't return object '{0}' to pool beacuse it doesn't exist", NameOf(object)));
    return;
  }
  // A component removed since its handler was collected reads as null and is skipped.
  if (auto it = poolReturnHandlers.find(KeyOf(*object)); it != poolReturnHandlers.end())
    for (const auto& h : it->second)
      if (h.component) h.handler->ResetForPooling();
  // A destruction mark must not outlive the use it was made in, or the next user of this
  // instance would see it destroyed again at the end of its first frame.
  if (DestroyState* state = object->GetComponent<DestroyState>()) state->willBeDestroyed = false;
  pool.emplace_back(object);
}

void ObjectPoolInstantiator::ReturnAllToPool() {
  // Runs from the end because a removal moves the last entry into the gap: with three out, i goes
  // 2, 1, 0 and each removal takes the current last entry.
  for (std::size_t i = activeFromPool.size(); i-- > 0;) {
    // Deactivation or a handler may release further instances and shrink the list below i.
    if (i >= activeFromPool.size()) continue;
    // An instance destroyed elsewhere without telling the pool (it never became active) is
    // dropped quietly here, as GetFromPool drops dead ones from the free list.
    if (engine::GameObject* object = activeFromPool[i].get())
      Destroy(object);
    else {
      // Reads the id from the entry's handle, so it must come before RemoveAt drops that entry.
      ForgetHandlers(activeFromPool[i].instanceId());
      activeFromPool.RemoveAt(i);
    }
  }
}

void ObjectPoolInstantiator::OnInstanceDestroyed(InstantiatorReference& reference) {
  // The result is ignored: the instance may already be back on the stack, where GetFromPool drops
  // its dead entry.
  activeFromPool.Remove(reference);
  ForgetHandlers(KeyOf(reference.gameObject()));
}

void ObjectPoolInstantiator::ForgetHandlers(Key key) {
  poolInitHandlers.erase(key);
  poolReturnHandlers.erase(key);
}

}  // namespace kestrune
