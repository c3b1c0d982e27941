#include "engine/core/objects/component_index.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/objects/component.h"
#include "engine/core/objects/append.h"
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

namespace {
// Kept out of Acquire, whose usual path (a freed index taken again) then needs no room for it.
[[gnu::noinline]] std::uint32_t NewIndex() {
  auto& pool = Indices();
  pool.objects.push_back(nullptr);
  ObjectIndices::detail::objects = pool.objects.data();  // the storage may have moved
  return static_cast<std::uint32_t>(pool.objects.size() - 1);
}
}  // namespace

std::uint32_t ObjectIndices::Acquire(GameObject& object) {
  auto& free = Indices().free;
  std::uint32_t index;
  if (free.empty()) {
    index = NewIndex();
  } else {
    index = free.back();
    free.pop_back();
  }
  detail::objects[index] = &object;
  return index;
}

void ObjectIndices::Release(std::uint32_t index) {
  detail::objects[index] = nullptr;
  Append(Indices().free, index);
}

}  // namespace kestrune::engine
