#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/sprite.h"

namespace kestrune::engine {

// The sprite a renderer shows: a reference of its own, as any asset reference, or a sprite lent
// by an owner that keeps it alive (an animation player lends the sprites of the animation it
// plays). A lender's reference is taken only when the lender changes, so showing one frame
// after another of the same animation counts no references.
class SpriteSlot {
 public:
  SpriteSlot() = default;
  SpriteSlot(SpriteRef sprite) : own_(std::move(sprite)), shown_(own_.get()) {}
  SpriteSlot(std::shared_ptr<Sprite> sprite, std::string path) : SpriteSlot(SpriteRef(std::move(sprite), std::move(path))) {}

  Sprite* get() const { return shown_; }
  Sprite* operator->() const { return shown_; }
  Sprite& operator*() const { return *shown_; }
  explicit operator bool() const { return shown_ != nullptr; }
  // The reference it was given; none while a sprite is lent.
  const SpriteRef& own() const { return own_; }

  // Shows `sprite` (may be null: nothing), which `owner` keeps alive for as long as the slot
  // holds the owner.
  template <class O>
  [[gnu::always_inline]] void Lend(Sprite* sprite, const std::shared_ptr<O>& owner) {
    // A slot with a lender holds no reference of its own (both are set only here and by the
    // constructors), so lending again for the same lender is only the store.
    if (!lender_ || lender_.get() != static_cast<const void*>(owner.get())) [[unlikely]] {
      if (own_) own_ = {};
      lender_ = owner;
    }
    shown_ = sprite;
  }

 private:
  SpriteRef own_;
  std::shared_ptr<const void> lender_;
  Sprite* shown_ = nullptr;
};

}  // namespace kestrune::engine
