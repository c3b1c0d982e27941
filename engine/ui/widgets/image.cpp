#include "engine/ui/widgets/image.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune::engine {

void Image::DescribeFields(FieldSet<Image>& f) {
  // "type" names the component in a file, so the image's type is written "imageType".
  f.Add("sprite", &Image::sprite)
      .Add("imageType", &Image::type)
      .Add("fillMethod", &Image::fillMethod)
      .Add("fillOrigin", &Image::fillOrigin, {0, 1})
      .Add("fillAmount", &Image::fillAmount, {0, 1});
}

void Image::OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const {
  glm::vec2 min = rect.min, max = rect.min + rect.size;
  // (u left, v top, u right, v bottom)
  glm::vec4 uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
  if (type == ImageType::Filled) {
    // Set from code it may be anything: NaN and below 0 show nothing, above 1 all.
    if (!(fillAmount > 0)) return;
    const float f = std::min(fillAmount, 1.0f);
    const bool fromFar = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
      if (fromFar) {
        min.x = max.x - rect.size.x * f;
        uv.x = uv.z - (uv.z - uv.x) * f;
      } else {
        max.x = min.x + rect.size.x * f;
        uv.z = uv.x + (uv.z - uv.x) * f;
      }
    } else if (fromFar) {
      min.y = max.y - rect.size.y * f;
      uv.w = uv.y + (uv.w - uv.y) * f;
    } else {
      max.y = min.y + rect.size.y * f;
      uv.y = uv.w + (uv.y - uv.w) * f;
    }
  }
  mesh.AddQuad(min, max, uv, drawColor());
}

template void ComponentRegistry::Register<Image>();

}  // namespace kestrune::engine
