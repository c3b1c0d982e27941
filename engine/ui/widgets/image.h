#pragma once

#include "engine/platform/enum_names.h"
#include "engine/render/sprite.h"
#include "engine/ui/widgets/graphic.h"

namespace kestrune::engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

// A graphic that shows a sprite stretched over its rectangle (plain colour without one). Filled,
// only the fillAmount share of the rectangle (and of the sprite) is shown, growing from
// fillOrigin: for Horizontal 0 is the left edge and 1 the right, for Vertical 0 the bottom and
// 1 the top. So a bar fills.
class Image : public Graphic {
  KESTRUNE_COMPONENT(Image, Graphic)

 public:
  static void DescribeFields(FieldSet<Image>& f);

  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1

  Texture* mainTexture() const override { return sprite ? sprite->texture().get() : nullptr; }

 protected:
  void OnPopulateMesh(UIMesh& mesh, const RectTransform::Rect& rect) const override;
};

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::pair<std::string_view, ImageType>, 2> values{
      {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<std::string_view, FillMethod>, 2> values{
      {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}}};
};

}  // namespace kestrune::engine
