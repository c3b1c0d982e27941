/*
 * Answers sibling-order questions for children from their real place under the parent, and for
 * roots from the number stored in their SiblingIndex.
 */
#include "framework/system/sibling_index.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/scene.h"

namespace kestrune {

void SiblingIndex::DescribeFields(engine::FieldSet<SiblingIndex>& f) { f.Add("siblingIndex", &SiblingIndex::siblingIndex); }

int SiblingIndexUtils::GetSiblingIndex(const engine::GameObject& object) {
  if (object.parent()) return object.GetSiblingIndex();
  const SiblingIndex* index = object.GetComponent<SiblingIndex>();
  return index ? index->siblingIndex : -1;
}

engine::GameObject* SiblingIndexUtils::GetSiblingWithId(const engine::GameObject& object, int siblingIndex) {
  if (const engine::GameObject* parent = object.parent()) {
    // With three children, 0 to 2 are valid; anything else gives null before GetChild is reached.
    if (siblingIndex < 0 || siblingIndex >= parent->childCount()) return nullptr;
    return &parent->GetChild(siblingIndex);
  }
  // Roots without a SiblingIndex report -1, so a search for -1 would otherwise match one of them.
  if (siblingIndex < 0) return nullptr;
  // Walks the scene's roots by index in place of a gathered copy: same order, no scratch list.
  const engine::Scene& scene = object.scene();
  for (int i = 0; i < scene.rootCount(); ++i) {
    engine::GameObject& root = scene.GetRoot(i);
    // The stored number is compared, not i: with roots holding 5 and 2, asking for 2 returns the
    // second and asking for 0 gives null.
    if (GetSiblingIndex(root) == siblingIndex) return &root;
  }
  return nullptr;
}

void ComponentUtils::GetChildren(const engine::GameObject& object, std::vector<engine::GameObject*>& children) {
  children.clear();
  for (int i = 0; i < object.childCount(); ++i) children.push_back(&object.GetChild(i));
}

template void engine::ComponentRegistry::Register<SiblingIndex>();

}  // namespace kestrune
