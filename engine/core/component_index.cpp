#include "engine/core/component_index.h"

#include <deque>

namespace kestrune::engine {

namespace {
constexpr std::uint32_t kPageSize = 256;
Component** EmptyPage() {
  static Component* empty[kPageSize] = {};
  return empty;
}
}  // namespace

void ComponentIndex::Set(std::uint32_t object, Component* component) {
  const std::uint32_t page = object >> kPageBits;
  if (page >= pages_.size()) {
    if (!component) return;
    pages_.resize(page + 1, EmptyPage());
  }
  if (pages_[page] == EmptyPage()) {
    if (!component) return;
    pages_[page] = new Component*[kPageSize]();  // kept for the run, like the index
  }
  pages_[page][object & kPageMask] = component;
}

ComponentIndex& ComponentIndexFor(TypeId type) {
  static auto& indices = *new std::deque<ComponentIndex>;  // stable addresses as it grows
  if (type >= indices.size()) indices.resize(type + 1);
  return indices[type];
}

namespace {
struct IndexPool {
  std::vector<GameObject*> objects;  // by index
  std::vector<std::uint32_t> free;
};
IndexPool& Indices() {
  static auto& pool = *new IndexPool;
  return pool;
}
}  // namespace

std::uint32_t ObjectIndices::Acquire(GameObject& object) {
  auto& pool = Indices();
  std::uint32_t index;
  if (pool.free.empty()) {
    index = static_cast<std::uint32_t>(pool.objects.size());
    pool.objects.push_back(nullptr);
    detail::objects = pool.objects.data();  // the storage may have moved
  } else {
    index = pool.free.back();
    pool.free.pop_back();
  }
  pool.objects[index] = &object;
  return index;
}

void ObjectIndices::Release(std::uint32_t index) {
  auto& pool = Indices();
  pool.objects[index] = nullptr;
  pool.free.push_back(index);
}

}  // namespace kestrune::engine
