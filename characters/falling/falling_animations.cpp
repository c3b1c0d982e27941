/*
 * Loads, checks and looks up the animation lists that make up the variants of a fall. One table of
 * list names and member pointers drives the field registration, the load check and the runtime
 * lookup, so these agree on which lists exist. The load check runs deferred, while the lookup
 * repeats the test for a single index before it is used.
 */
#include "characters/falling/falling_animations.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

namespace {

using List = std::vector<SpriteAnimationRef> FallingAnimations::*;
// A new list must be added here too, or it is neither read from a file nor checked. The order also
// decides which name is reported first.
constexpr std::pair<const char*, List> kLists[] = {
    {"fallToDropKey", &FallingAnimations::fallToDropKey}, {"fallToDropShadow", &FallingAnimations::fallToDropShadow},
    {"drop", &FallingAnimations::drop},                   {"dropToBounce", &FallingAnimations::dropToBounce},
    {"bounce", &FallingAnimations::bounce},               {"bounceToLie", &FallingAnimations::bounceToLie}};

// Every variant must be playable: lists of one length, one animation per entry.
void CheckVariants(const FallingAnimations& a, engine::LoadContext& ctx) {
  if (a.angles.empty()) ctx.Fail("FallingAnimations.angles is empty: a fall needs at least one variant");
  for (const auto& [name, list] : kLists) {
    const auto& animations = a.*list;
    if (animations.size() != a.angles.size())
      ctx.Fail(fmt::format("FallingAnimations.{} has {} variants, angles has {}", name, animations.size(),
                           a.angles.size()));
    for (std::size_t i = 0; i < animations.size(); ++i)
      if (!animations[i]) ctx.Fail(fmt::format("FallingAnimations.{}[{}] names no animation", name, i));
  }
}

// Checks the lists once every field of the component has been read.
template <class Read>
auto WithVariantCheck(Read read) {
  return [read = std::move(read)](void* target, const nlohmann::json& value, engine::LoadContext& ctx) {
    read(target, value, ctx);
    auto* animations = static_cast<FallingAnimations*>(target);
    // Fields are read one at a time, so comparing lengths here would fail on lists still to come.
    // The deferred call holds the component's address and ctx by reference, so both must outlive
    // it.
    ctx.Defer([animations, &ctx] { CheckVariants(*animations, ctx); });
  };
}

}  // namespace

void FallingAnimations::DescribeFields(engine::FieldSet<FallingAnimations>& f) {
  for (const auto& [name, list] : kLists) f.Add(name, list);
  f.Add("angles", &FallingAnimations::angles, {-100000, 100000});
  // Each field gets the wrapper because a file may give them in any order. The check may then run
  // several times, which is harmless since it changes nothing in the component.
  for (auto& field : f.out()) field.read = WithVariantCheck(std::move(field.read));
}

const char* FallingAnimations::FirstUnusableList(int id) const {
  // With three angles the valid ids are 0 to 2, so -1 and 3 both give "angles". Testing for a
  // negative id first keeps the cast from turning it into a huge index.
  if (id < 0 || static_cast<std::size_t>(id) >= angles.size()) return "angles";
  for (const auto& [name, list] : kLists) {
    const auto& animations = this->*list;
    if (static_cast<std::size_t>(id) >= animations.size() || !animations[id]) return name;
  }
  return nullptr;
}

bool FallingAnimations::IsUsable(int id) const { return FirstUnusableList(id) == nullptr; }

template void engine::ComponentRegistry::Register<FallingAnimations>();

}  // namespace kestrune
