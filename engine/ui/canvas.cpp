/*
 * Keeps one shared list of the enabled canvases, which the drawing reads; each canvas remembers
 * its own slot there, so leaving needs no search.
 */
#include "engine/ui/canvas.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/render/camera.h"

namespace kestrune::engine {

namespace {
std::vector<Canvas*>& List() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

void Canvas::DescribeFields(FieldSet<Canvas>& f) {
  f.Add("renderMode", &Canvas::renderMode)
      .Add("worldCamera", &Canvas::worldCamera)
      .Add("sortingOrder", &Canvas::sortingOrder, {-32768, 32767})
      .Add("scaleFactor", &Canvas::scaleFactor, {0.001, 1000});
}

Canvas::~Canvas() {
  // A canvas destroyed while still listed would leave a dangling pointer behind.
  if (listIndex_ >= 0) OnEngineEnabledChanged(false);
}

const std::vector<Canvas*>& Canvas::allCanvases() { return List(); }

void Canvas::OnEngineEnabledChanged(bool enabled) {
  auto& list = List();
  if (enabled && listIndex_ < 0) {
    listIndex_ = static_cast<int>(list.size());
    list.push_back(this);
  } else if (!enabled && listIndex_ >= 0) {
    // The last canvas takes the freed slot: removing A from [A, B, C] gives [C, B]. listIndex_ is
    // reset afterwards because this canvas may itself be the last.
    Canvas* last = list.back();
    list[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
  }
}

template void ComponentRegistry::Register<Canvas>();

}  // namespace kestrune::engine
