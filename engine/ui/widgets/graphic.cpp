/*
 * Gives graphics their described fields, their final tint and a default full-texture quad that
 * subclasses replace.
 */
#include "engine/ui/widgets/graphic.h"

#include "engine/core/files/fields.h"

namespace kestrune::engine {

void Graphic::DescribeFields(FieldSet<Graphic>& f) {
  f.Add("color", &Graphic::color).Add("material", &Graphic::material);
}

// Alpha 0.8 with tint alpha 0.5 and shownAlpha 1 gives 0.4.
Color Graphic::drawColor() const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * shownAlpha};
}

void Graphic::OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const {
  mesh.AddQuad(rect.min, rect.min + rect.size, {0, 0, 1, 1}, drawColor());
}

}  // namespace kestrune::engine
