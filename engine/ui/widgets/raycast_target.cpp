/*
 * Keeps the enabled Selectables in one unordered list and tints their target graphics by state.
 * OnEngineEnabledChanged adds and removes entries; RefreshAllGraphics walks the list and writes
 * each currentTint into stateTint, which Graphic::drawColor multiplies in.
 */
#include "engine/ui/widgets/raycast_target.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/widgets/graphic.h"

namespace kestrune::engine {

namespace {
std::vector<Selectable*>& List() {
  static std::vector<Selectable*> list;
  return list;
}
}  // namespace

void RaycastTarget::DescribeFields(FieldSet<RaycastTarget>& f) { f.Add("raycastTarget", &RaycastTarget::raycastTarget); }

void ColorBlock::DescribeFields(FieldSet<ColorBlock>& f) {
  f.Add("normalColor", &ColorBlock::normalColor)
      .Add("pressedColor", &ColorBlock::pressedColor)
      .Add("disabledColor", &ColorBlock::disabledColor);
}

void Selectable::DescribeFields(FieldSet<Selectable>& f) {
  f.Add("interactable", &Selectable::interactable)
      .Add("colors", &Selectable::colors)
      .Add("targetGraphic", &Selectable::targetGraphic);
}

// Leaves the list if still in it, or RefreshAllGraphics would follow a dangling pointer.
Selectable::~Selectable() {
  if (listIndex_ >= 0) OnEngineEnabledChanged(false);
}

// Not being interactable wins over a press.
const Color& Selectable::currentTint() const {
  if (!IsInteractable()) return colors.disabledColor;
  return IsPressed() ? colors.pressedColor : colors.normalColor;
}

void Selectable::RefreshGraphics() {
  if (Graphic* graphic = targetGraphic.get()) graphic->stateTint = currentTint();
}

void Selectable::RefreshAllGraphics() {
  for (Selectable* selectable : List()) selectable->RefreshGraphics();
}

// listIndex_ is the entry's place in the list, negative when absent, so a repeated call with the
// same value changes nothing.
void Selectable::OnEngineEnabledChanged(bool enabled) {
  auto& list = List();
  if (enabled && listIndex_ < 0) {
    listIndex_ = static_cast<int>(list.size());
    list.push_back(this);
  } else if (!enabled && listIndex_ >= 0) {
    // The last entry fills the gap: removing index 1 of 4 moves entry 3 to 1. It may be this
    // object itself, so listIndex_ is reset only afterwards.
    Selectable* last = list.back();
    list[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
    // A press or hover in progress ends with it, and the graphic loses the state's tint.
    isPointerDown_ = isPointerInside_ = false;
    if (Graphic* graphic = targetGraphic.get()) graphic->stateTint = Color{};
  }
}

template void ComponentRegistry::Register<RaycastTarget>();
template void ComponentRegistry::Register<Selectable>();

}  // namespace kestrune::engine
