#include "engine/ui/layout/layout_rebuilder.h"

#include "engine/core/objects/game_object.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/layout/rect_transform.h"

namespace kestrune::engine {

namespace {
// Deeper than any real interface; a runaway tree stops there.
constexpr int kMaxDepth = 64;

// Its own size first (from the children's), then the children's places inside it.
void LayOut(GameObject& object) {
  if (auto* fitter = object.GetComponent<ContentSizeFitter>()) fitter->SetLayout();
  if (auto* group = object.GetComponent<HorizontalLayoutGroup>(); group && group->isActiveAndEnabled()) group->SetLayout();
}

void LayOutTree(GameObject& object, int depth) {
  if (depth > kMaxDepth || !object.activeInHierarchy()) return;
  for (GameObject* child : object.children()) LayOutTree(*child, depth + 1);
  LayOut(object);
}

bool HasLayout(const GameObject& object) {
  const auto* group = object.GetComponent<HorizontalLayoutGroup>();
  return group && group->isActiveAndEnabled();
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
  GameObject& root = layoutRoot.gameObject();
  LayOutTree(root, 0);
  int depth = 0;
  for (GameObject* up = root.parent(); up && HasLayout(*up) && depth <= kMaxDepth; up = up->parent(), ++depth)
    LayOut(*up);
}

void LayoutRebuilder::RebuildDirty() {
  // A rebuild only moves and sizes children, so the list itself stays as it is meanwhile.
  const std::vector<HorizontalLayoutGroup*>& groups = HorizontalLayoutGroup::allGroups();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    HorizontalLayoutGroup* group = groups[i];
    if (!group->NeedsLayout()) continue;
    if (RectTransform* rt = group->gameObject().GetComponent<RectTransform>()) ForceRebuildLayoutImmediate(*rt);
  }
}

}  // namespace kestrune::engine
