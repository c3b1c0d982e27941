#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/files/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/widgets/graphic.h"

namespace kestrune::engine {

class RenderTexture;

// A graphic that shows a texture, a picture file or what a camera drew into a render texture,
// over its rectangle, tinted by its colour. Only the uvRect part of the texture is shown. Without
// a texture it is a plain rectangle of its colour.
class RawImage : public Graphic {
  KESTRUNE_COMPONENT(RawImage, Graphic)

 public:
  static void DescribeFields(FieldSet<RawImage>& f);

  // Shares the texture: a render texture's colour stays alive while a raw image shows it.
  AssetRef<Texture> texture;
  // The shown part in texture coordinates from the texture's top-left: x, y, width, height. A
  // negative width or height mirrors the picture.
  glm::vec4 uvRect{0, 0, 1, 1};

  // Shows this render texture's colour (none: no texture); a no-op when it is shown already,
  // so it may run every frame.
  void SetTexture(const std::shared_ptr<RenderTexture>& renderTexture);

  Texture* mainTexture() const override { return texture.get(); }

 protected:
  void OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const override;
};

}  // namespace kestrune::engine
