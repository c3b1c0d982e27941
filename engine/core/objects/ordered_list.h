#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrune::engine {

namespace detail {
// The slots of an ordered list: the first few in place (most objects have few children and
// components, so making and destroying one takes nothing from the heap), more on the heap,
// whose storage is kept when the list shrinks, as a vector's is.
template <class P>
class InlineSlots {
 public:
  static constexpr std::uint32_t kInline = 4;
  InlineSlots() = default;
  InlineSlots(InlineSlots&& other) noexcept { *this = std::move(other); }
  InlineSlots& operator=(InlineSlots&& other) noexcept {
    if (this == &other) return *this;
    Release();
    if (other.data_ == other.inline_) {
      std::copy(other.inline_, other.inline_ + other.size_, inline_);
      data_ = inline_;
      capacity_ = kInline;
    } else {
      data_ = other.data_;
      capacity_ = other.capacity_;
    }
    size_ = other.size_;
    other.data_ = other.inline_;
    other.size_ = 0;
    other.capacity_ = kInline;
    return *this;
  }
  InlineSlots(const InlineSlots&) = delete;
  InlineSlots& operator=(const InlineSlots&) = delete;
  ~InlineSlots() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  P& operator[](std::size_t i) { return data_[i]; }
  const P& operator[](std::size_t i) const { return data_[i]; }
  P& back() { return data_[size_ - 1]; }
  const P& back() const { return data_[size_ - 1]; }
  P* begin() { return data_; }
  P* end() { return data_ + size_; }
  const P* begin() const { return data_; }
  const P* end() const { return data_ + size_; }

  void push_back(P value) {
    if (size_ == capacity_) Grow();
    data_[size_++] = value;
  }
  void pop_back() { --size_; }
  // Only ever shrinks: the slots past n are dropped.
  void shrink_to(std::size_t n) { size_ = static_cast<std::uint32_t>(n); }
  void clear() { size_ = 0; }
  void insert(std::size_t at, P value) {
    push_back(value);
    std::move_backward(data_ + at, data_ + size_ - 1, data_ + size_);
    data_[at] = value;
  }

 private:
  void Grow() {
    const std::uint32_t capacity = capacity_ * 2;
    P* grown = new P[capacity];
    std::copy(data_, data_ + size_, grown);
    Release();
    data_ = grown;
    capacity_ = capacity;
  }
  void Release() {
    if (data_ != inline_) delete[] data_;
    data_ = inline_;
  }

  P* data_ = inline_;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInline;
  P inline_[kInline];
};

// The walks in progress over ordered lists, a chain from the innermost out (each walk's entry
// lives in the walk itself, so starting one takes no allocation); an insertion in the middle of
// a list moves the cursors of its walks along, so they neither skip nor repeat a member.
struct ListWalk {
  const void* list;
  std::size_t* cursor;
  ListWalk* outer;
};
inline ListWalk* innermostWalk = nullptr;
}  // namespace detail

// The ordered members of a list of scene parts (an object's children or components, a scene's
// roots). Each member keeps its place, found by calling ListPosition(member), so removing one
// takes constant time: it leaves a gap that later reads skip and that is closed up when no walk
// is running. Removing the first or the last member leaves no gap at all. Walks (ForEach and
// range loops) see the members as they are at each step: ones removed meanwhile are skipped,
// ones added at the end are visited. The list does not own its members.
template <class T>
class OrderedList {
  struct Walk {
    explicit Walk(OrderedList& l) : list(l), entry{&list, &cursor, detail::innermostWalk} {
      ++list.walks_;
      detail::innermostWalk = &entry;
    }
    ~Walk() {
      detail::innermostWalk = entry.outer;  // walks end innermost first
      if (--list.walks_ == 0 && (list.gaps_ > list.live_ || list.live_ == 0)) list.Compact();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    OrderedList& list;
    std::size_t cursor = 0;
    detail::ListWalk entry;
  };

 public:
  int size() const { return static_cast<int>(live_); }
  bool empty() const { return live_ == 0; }

  void PushBack(T* member) {
    ListPosition(*member) = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(member);
    ++live_;
  }

  // Takes the member out; it must be in this list.
  void Remove(T* member) {
    const std::size_t place = ListPosition(*member);
    slots_[place] = nullptr;
    --live_;
    if (place == head_) {
      for (++head_; head_ < slots_.size() && !slots_[head_]; ++head_) --gaps_;
    } else if (place + 1 == slots_.size()) {
      slots_.pop_back();
      for (; slots_.size() > head_ && !slots_.back(); slots_.pop_back()) --gaps_;
    } else {
      ++gaps_;
    }
    if (walks_ == 0 && (live_ == 0 || gaps_ > live_ || head_ > live_ + 16)) Compact();
  }

  // The member at an index counted over the members (0 is the first).
  T* At(int index) {
    if (gaps_ && !walks_) Compact();
    if (!gaps_) return slots_[head_ + static_cast<std::size_t>(index)];
    for (std::size_t i = head_; i < slots_.size(); ++i)
      if (slots_[i] && index-- == 0) return slots_[i];
    return nullptr;
  }
  T* At(int index) const { return const_cast<OrderedList*>(this)->At(index); }

  int IndexOf(const T& member) const {
    const std::size_t place = ListPosition(const_cast<T&>(member));
    if (!gaps_) return static_cast<int>(place - head_);
    int index = 0;
    for (std::size_t i = head_; i < place; ++i)
      if (slots_[i]) ++index;
    return index;
  }

  // Puts a member (not in the list) at an index, 0 to size().
  void Insert(int index, T* member) {
    if (!walks_) Compact();
    std::size_t place = head_;
    for (int seen = 0; place < slots_.size() && (seen < index || !slots_[place]); ++place)
      if (slots_[place]) ++seen;
    slots_.insert(place, member);
    ++live_;
    for (std::size_t i = place; i < slots_.size(); ++i)
      if (slots_[i]) ListPosition(*slots_[i]) = static_cast<std::uint32_t>(i);
    for (detail::ListWalk* walk = detail::innermostWalk; walk; walk = walk->outer)
      if (walk->list == this && *walk->cursor >= place) ++*walk->cursor;
  }

  T* front() const { return live_ ? slots_[head_] : nullptr; }
  T* back() const { return live_ ? slots_.back() : nullptr; }

  // Calls f(member) for each member in order, as described above. An empty list has no walk to
  // follow (nothing can be added to it by a member's call).
  template <class F>
  void ForEach(F&& f) {
    if (head_ == slots_.size()) return;
    Walk walk(*this);
    for (walk.cursor = head_; walk.cursor < slots_.size(); ++walk.cursor)
      if (T* member = slots_[walk.cursor]) f(*member);
  }

  // Calls f(member) for each member in order, for an f that changes no list (no walk is
  // registered, so nothing may be added or moved meanwhile).
  template <class F>
  void ForEachInPlace(F&& f) {
    for (std::size_t i = head_; i < slots_.size(); ++i)
      if (T* member = slots_[i]) f(*member);
  }

  // A range for `for (T* member : list)` with the same guarantees as ForEach.
  class Range {
   public:
    explicit Range(OrderedList& list) : walk_(list) {}
    struct End {};
    class Iterator {
     public:
      Iterator(Walk& walk) : walk_(&walk) {
        walk_->cursor = walk_->list.head_;
        Skip();
      }
      T* operator*() const { return walk_->list.slots_[walk_->cursor]; }
      Iterator& operator++() {
        ++walk_->cursor;
        Skip();
        return *this;
      }
      bool operator!=(End) const { return walk_->cursor < walk_->list.slots_.size(); }

     private:
      void Skip() {
        while (walk_->cursor < walk_->list.slots_.size() && !walk_->list.slots_[walk_->cursor])
          ++walk_->cursor;
      }
      Walk* walk_;
    };
    Iterator begin() { return Iterator(walk_); }
    End end() { return {}; }

   private:
    Walk walk_;
  };
  Range Members() { return Range(*this); }

  // Members for the owner to delete, in order; the list is left empty. Only when no walk is
  // running. A short list takes nothing from the heap.
  // The members' places are not written: a destroyed member's slot may belong to another by now.
  detail::InlineSlots<T*> TakeAll() {
    detail::InlineSlots<T*> out;
    if (head_ == 0 && gaps_ == 0) {
      out = std::move(slots_);
    } else {
      for (T* member : slots_)
        if (member) out.push_back(member);
      slots_.clear();
    }
    live_ = head_ = gaps_ = 0;
    return out;
  }

 private:
  void Compact() {
    std::size_t to = 0;
    for (std::size_t from = head_; from < slots_.size(); ++from) {
      if (!slots_[from]) continue;
      slots_[to] = slots_[from];
      ListPosition(*slots_[to]) = static_cast<std::uint32_t>(to);
      ++to;
    }
    slots_.shrink_to(to);
    head_ = gaps_ = 0;
  }

  detail::InlineSlots<T*> slots_;  // members in order; null where one was removed
  std::size_t head_ = 0;   // slots before it are empty
  std::uint32_t live_ = 0;
  std::uint32_t gaps_ = 0;   // empty slots between head_ and the last member
  std::uint32_t walks_ = 0;  // walks in progress; gaps are closed only when none is
};

}  // namespace kestrune::engine
