/*
 * Gives a renderer's property block what its shader needs to find a world point's place in the
 * mask texture: the texture, a scale and an inverse matrix. The system runs Apply for each mask on
 * every update, so movement of the mask source is followed. Apply dereferences the sprite and
 * divides by its size unchecked, so the system filters its input first.
 */
#include "presentation/effects/sprite_mask.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void SpriteMask::DescribeFields(engine::FieldSet<SpriteMask>& f) {
  f.Add("maskSource", &SpriteMask::maskSource).Add("inverted", &SpriteMask::inverted);
}

void SpriteMaskUtils::Apply(const SpriteMask& mask, const engine::SpriteRenderer& source, engine::Renderer& target) {
  const engine::Sprite& sprite = *source.sprite;
  const glm::vec4 rect = sprite.rect();
  const float w = rect.z, h = rect.w, ppu = sprite.pixelsPerUnit();
  const glm::vec2 pivot = sprite.pivot() * glm::vec2(w, h);  // pixels
  // The world point's place in the mask sprite's unscaled units from its rectangle's corner.
  const engine::Transform& t = source.transform();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
                glm::scale(glm::mat4(1.0f), t.lossyScale());
  // Moves the origin from the pivot to the rectangle's corner. A 64 x 32 pixel sprite at 32 pixels
  // per unit with a centred pivot shifts by (-1, -0.5) units.
  m = m * glm::translate(glm::mat4(1.0f), glm::vec3(-pivot.x / ppu, -pivot.y / ppu, 0));
  const glm::mat4 inverse = glm::inverse(m);
  // A mask scaled to nothing sees no point: it hides its renderer rather than writing NaN.
  bool finite = true;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) finite = finite && std::isfinite(inverse[c][r]);
  engine::MaterialProperties& block = target.propertyBlock;
  block.SetTexture("_MaskTex", sprite.texture());
  // Scales units to 0..1 across the sprite: for 64 x 32 pixels at 32 per unit, (0.5, 1) maps its 2
  // x 1 units to 1 x 1.
  block.SetVector("_MaskTex_ST", {ppu / w, ppu / h, 0, 0});
  block.SetMatrix("_MaskTransformInverse", finite ? inverse : glm::mat4(0.0f));
  block.SetFloat("_MaskInverted", mask.inverted ? 1.0f : 0.0f);
}

void SpriteMaskSystem::OnUpdateInstance(SpriteMask& mask) {
  auto* renderer = mask.GetComponent<engine::Renderer>();
  if (!renderer) throw std::runtime_error("SpriteMask on " + mask.name() + " needs a renderer");
  const engine::SpriteRenderer* source = mask.maskSource.get();
  // Written as !(> 0) so that a NaN size is refused as well. The block keeps its earlier values.
  if (!source || !source->sprite || !(source->sprite->rect().z > 0 && source->sprite->rect().w > 0)) return;
  SpriteMaskUtils::Apply(mask, *source, *renderer);
}

template void engine::ComponentRegistry::Register<SpriteMask>();
template void SystemRegistry::Register<SpriteMaskSystem>(std::string_view);

}  // namespace kestrune
