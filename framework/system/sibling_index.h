#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The place of a root object among its scene's siblings (roots have no parent to order them).
class SiblingIndex : public AutoSystemData<SiblingIndex> {
  KESTRUNE_COMPONENT(SiblingIndex, AutoSystemData<SiblingIndex>)

 public:
  int siblingIndex = 0;

  static void DescribeFields(engine::FieldSet<SiblingIndex>& f);
};

struct SiblingIndexUtils {
  // A child's position among its parent's children; a root's SiblingIndex, or -1 without one.
  static int GetSiblingIndex(const engine::GameObject& object);
  // The sibling at that index (a child's parent's child; the first root of the same scene
  // whose GetSiblingIndex matches), or null.
  static engine::GameObject* GetSiblingWithId(const engine::GameObject& object, int siblingIndex);
  // Sorts by GetSiblingIndex of each component's object, ascending; ties in no fixed order.
  template <class C>
  static void SortBySiblingId(std::vector<C*>& components);
};

struct ComponentUtils {
  // Clears children and appends the object's direct children in child order.
  static void GetChildren(const engine::GameObject& object, std::vector<engine::GameObject*>& children);
};

template <class C>
void SiblingIndexUtils::SortBySiblingId(std::vector<C*>& components) {
  std::sort(components.begin(), components.end(), [](const C* a, const C* b) {
    return GetSiblingIndex(a->gameObject()) < GetSiblingIndex(b->gameObject());
  });
}

}  // namespace kestrune
