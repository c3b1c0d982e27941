#pragma once

// The peer the object model is measured against: a minimal packed sparse-set registry.
// Entities are indices; each component type has a sparse array (entity -> dense index) and
// packed dense arrays of entities and component values. Adding and removing are O(1) (removal
// moves the last member into the gap); a walk over one type reads its dense array in order and
// fetches other types through their sparse arrays.

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

namespace peer {

using Entity = std::uint32_t;
constexpr std::uint32_t kAbsent = UINT32_MAX;

// A set of entities: membership only. Also the base of every component pool.
class SparseSet {
 public:
  virtual ~SparseSet() = default;

  bool Contains(Entity e) const { return e < sparse_.size() && sparse_[e] != kAbsent; }
  std::size_t size() const { return dense_.size(); }
  Entity EntityAt(std::size_t i) const { return dense_[i]; }

  void Insert(Entity e) {
    if (e >= sparse_.size()) sparse_.resize(e + 1, kAbsent);
    sparse_[e] = static_cast<std::uint32_t>(dense_.size());
    dense_.push_back(e);
  }
  // Removes a member; a pool also moves its values. The entity must be a member.
  virtual void Remove(Entity e) { Erase(e); }

 protected:
  std::uint32_t IndexOf(Entity e) const { return sparse_[e]; }
  // Moves the last member into the gap and returns the gap's dense index.
  std::uint32_t Erase(Entity e) {
    const std::uint32_t at = sparse_[e];
    const Entity last = dense_.back();
    dense_[at] = last;
    sparse_[last] = at;
    dense_.pop_back();
    sparse_[e] = kAbsent;
    return at;
  }

 private:
  std::vector<std::uint32_t> sparse_;
  std::vector<Entity> dense_;
};

// The values of one component type, packed in the order of the set's dense array.
template <class T>
class Pool : public SparseSet {
 public:
  T& Emplace(Entity e, const T& value = {}) {
    Insert(e);
    values_.push_back(value);
    return values_.back();
  }
  void Remove(Entity e) override {
    const std::uint32_t at = Erase(e);
    values_[at] = values_.back();
    values_.pop_back();
  }
  T* Find(Entity e) { return Contains(e) ? &values_[IndexOf(e)] : nullptr; }
  T& ValueAt(std::size_t i) { return values_[i]; }

 private:
  std::vector<T> values_;
};

// Entities with a free list and the pools by type.
class World {
 public:
  Entity Create() {
    if (free_.empty()) return next_++;
    const Entity e = free_.back();
    free_.pop_back();
    return e;
  }
  // Takes the entity out of every pool it is in; its index is reused by a later Create.
  void Destroy(Entity e) {
    for (auto& pool : pools_)
      if (pool && pool->Contains(e)) pool->Remove(e);
    free_.push_back(e);
  }

  template <class T>
  Pool<T>& pool() {
    const std::size_t id = TypeIndex<T>();
    if (id >= pools_.size()) pools_.resize(id + 1);
    if (!pools_[id]) pools_[id] = std::make_unique<Pool<T>>();
    return static_cast<Pool<T>&>(*pools_[id]);
  }

  // Calls action(t1, ts...) for every T1 whose entity also has every Ts.
  template <class T1, class... Ts, class F>
  void ForEach(F&& action) {
    Pool<T1>& first = pool<T1>();
    auto others = std::make_tuple(&pool<Ts>()...);
    for (std::size_t i = 0; i < first.size(); ++i) {
      const Entity e = first.EntityAt(i);
      auto found = std::apply([e](auto*... p) { return std::make_tuple(p->Find(e)...); }, others);
      std::apply([&](auto*... t) { if ((t && ...)) action(first.ValueAt(i), *t...); }, found);
    }
  }

 private:
  static std::size_t NextTypeIndex() {
    static std::size_t next = 0;
    return next++;
  }
  template <class T>
  static std::size_t TypeIndex() {
    static const std::size_t id = NextTypeIndex();
    return id;
  }

  std::vector<std::unique_ptr<SparseSet>> pools_;
  std::vector<Entity> free_;
  Entity next_ = 0;
};

}  // namespace peer
