/*
 * Draws the cells of a fluid as a picture. OnUpdate walks the debug components and Paint does the
 * work for one: it sizes the texture to the cell count, fills the component's pixel buffer column
 * by column and uploads it. Texture, sprite and buffer live on the component, so they carry over
 * from frame to frame. A scene fault leaves Paint as an exception, which OnUpdate catches before
 * going on to the next component.
 */
#include "lines/fluid/fluid_1d_debug_texture.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kAnyValue{-1e9, 1e9};

// A gradient colour as premultiplied RGBA bytes, rounded as textures premultiply their pixels.
void ToPremultipliedBytes(const engine::Color& c, std::uint8_t out[4]) {
  // NaN is replaced first, since lround gives no usable result for it.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::isnan(v) ? 0.0f : Clamp01(v) * 255)); };
  const unsigned a = byte(c.a);
  // Adding 127 rounds the division to nearest: red 201 at alpha 128 gives 25855 / 255 = 101, where
  // plain truncation would give 100.
  out[0] = static_cast<std::uint8_t>((byte(c.r) * a + 127) / 255);
  out[1] = static_cast<std::uint8_t>((byte(c.g) * a + 127) / 255);
  out[2] = static_cast<std::uint8_t>((byte(c.b) * a + 127) / 255);
  out[3] = static_cast<std::uint8_t>(a);
}

// Paints rows [top, top + count) of one column in a single colour.
void PaintColumn(std::vector<std::uint8_t>& pixels, int width, int column, int top, int count, const std::uint8_t rgba[4]) {
  for (int row = top; row < top + count; ++row)
    std::copy_n(rgba, 4, pixels.data() + (static_cast<std::size_t>(row) * width + column) * 4);
}
}  // namespace

void Fluid1DDebugTexture::DescribeFields(engine::FieldSet<Fluid1DDebugTexture>& f) {
  f.Add("fluidSource", &Fluid1DDebugTexture::fluidSource)
      .Add("pressureGradient", &Fluid1DDebugTexture::pressureGradient)
      .Add("velocityGradient", &Fluid1DDebugTexture::velocityGradient)
      .Add("maxPressure", &Fluid1DDebugTexture::maxPressure, kAnyValue)
      .Add("minPressure", &Fluid1DDebugTexture::minPressure, kAnyValue)
      .Add("maxVelocity", &Fluid1DDebugTexture::maxVelocity, kAnyValue)
      .Add("minVelocity", &Fluid1DDebugTexture::minVelocity, kAnyValue);
}

void Fluid1DDebugTextureSystem::Paint(Fluid1DDebugTexture& debug) {
  const Fluid1D* fluid = debug.fluidSource.get();
  if (!fluid) throw engine::MissingReferenceError("its fluidSource is missing or was destroyed");
  const int cells = fluid->cellCount();
  // Returns before the renderer is looked up, so a missing SpriteRenderer goes unreported until
  // the fluid has cells.
  if (cells == 0) return;
  auto* renderer = debug.gameObject().GetComponent<engine::SpriteRenderer>();
  if (!renderer) throw std::runtime_error("the object has no SpriteRenderer to show the texture with");

  const int width = std::min(cells, Fluid1DDebugTexture::kMaxColumns);
  const int height = Fluid1DDebugTexture::kRows;
  // The height is fixed, so only the width can make the texture outdated.
  if (!debug.texture || debug.texture->width() != width) {
    debug.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    debug.texture = engine::Texture::FromPixels(width, height, debug.pixels, engine::FilterMode::Point);
    // The old sprite cuts the old texture: a resize needs a new one.
    debug.sprite = nullptr;
  }
  if (!debug.sprite) {
    debug.sprite = engine::Sprite::Create(debug.texture, {0, 0, 0, 0}, {0.5f, 0.5f}, Fluid1DDebugTexture::kPixelsPerUnit);
    renderer->sprite = engine::SpriteRef(debug.sprite, "Fluid1DDebugTexture");
  }

  // Old content needs no clearing, as the two PaintColumn calls below overwrite every row of every
  // column.
  debug.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  const int half = height / 2;
  for (int k = 0; k < width; ++k) {
    const Fluid1DCell cell(fluid->cell[static_cast<std::size_t>(k)]);
    std::uint8_t rgba[4];
    // With the default limits a pressure of 55000 is (55000 - 10000) / 90000 = 0.5, the middle of
    // the gradient.
    ToPremultipliedBytes(
        debug.pressureGradient.Evaluate(InverseLerp(debug.minPressure, debug.maxPressure, cell.pressure)), rgba);
    PaintColumn(debug.pixels, width, k, 0, half, rgba);
    ToPremultipliedBytes(
        debug.velocityGradient.Evaluate(InverseLerp(debug.minVelocity, debug.maxVelocity, cell.velocity)), rgba);
    // Takes the rest of the height, so an odd row count would still be filled to the last row.
    PaintColumn(debug.pixels, width, k, half, height - half, rgba);
  }
  debug.texture->WritePixels(0, 0, width, height, debug.pixels);
}

void Fluid1DDebugTextureSystem::OnUpdate() {
  ForEach<Fluid1DDebugTexture>([](Fluid1DDebugTexture& debug) {
    try {
      Paint(debug);
      debug.faultReported = false;
    } catch (const std::exception& e) {
      // The flag belongs to the component, not the message: a different fault that follows without
      // a good frame between is not logged.
      if (!debug.faultReported)
        engine::Log::Error(fmt::format("Fluid1DDebugTextureSystem on '{}': {}", debug.gameObject().name(), e.what()));
      debug.faultReported = true;
    }
  });
}

template void engine::ComponentRegistry::Register<Fluid1DDebugTexture>();
template void SystemRegistry::Register<Fluid1DDebugTextureSystem>(std::string_view);

}  // namespace kestrune
