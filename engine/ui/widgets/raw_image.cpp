/*
 * Draws a texture's uvRect part as one quad and lets a render texture's colour be swapped in.
 */
#include "engine/ui/widgets/raw_image.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/render/render_texture.h"

namespace kestrune::engine {

void RawImage::DescribeFields(FieldSet<RawImage>& f) {
  f.Add("texture", &RawImage::texture).Add("uvRect", &RawImage::uvRect, {-16, 16});
}

void RawImage::SetTexture(const std::shared_ptr<RenderTexture>& renderTexture) {
  // The conditional yields a temporary shared_ptr, which the reference keeps alive until the
  // function returns.
  const std::shared_ptr<Texture>& shown = renderTexture ? renderTexture->texture() : nullptr;
  if (texture.shared() == shown) return;
  texture = shown ? AssetRef<Texture>(shown, "") : AssetRef<Texture>();
}

void RawImage::OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const {
  // AddQuad wants edges, not a size: (0.25, 0, 0.5, 1) becomes (0.25, 0, 0.75, 1).
  mesh.AddQuad(rect.min, rect.min + rect.size, {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w},
               drawColor());
}

template void ComponentRegistry::Register<RawImage>();

}  // namespace kestrune::engine
