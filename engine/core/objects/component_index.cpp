#include "engine/core/objects/component_index.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/objects/component.h"
#include "engine/core/objects/kept.h"

namespace kestrune::engine {

namespace {
using Entry = ComponentIndex::Entry;
constexpr std::uint32_t kPageSize = 1u << ComponentIndex::kPageBits;
Entry emptyPage[kPageSize] = {};
Entry* EmptyPage() { return emptyPage; }
}  // namespace

void* const detail::emptyIndexPage = emptyPage;

void ComponentIndex::SetSlow(std::uint32_t object, Component* component) {
  // Every component is made by a pool or the arena's sized places (Component's own operator
  // new), so this holds unless one was built in place somewhere else.
  if (component && !InArena(component))
    throw std::logic_error(std::string("A component added to an object was not allocated by its pool: ") +
                           typeid(*component).name());
  const std::uint32_t page = object >> kPageBits;
  if (page >= pages_.size()) {
    if (!component) return;
    pages_.resize(page + 1, EmptyPage());
  }
  if (pages_[page] == EmptyPage()) {
    if (!component) return;
    pages_[page] = new Entry[kPageSize]();  // kept for the run, like the index
  }
  pages_[page][object & kPageMask] = Encode(component);
}

namespace {
struct IndexPool {
  std::vector<GameObject*> objects;  // by index
  std::vector<std::uint32_t> free;
};
constinit Kept<IndexPool> g_indices;
IndexPool& Indices() { return g_indices.value; }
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
