#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/objects/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/enum_names.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "geometry/math/rectangle.h"

namespace kestrune {

// A world-space axis-aligned rectangle: spawn areas, bounds containers, filters and the screen.
// A source component on the same object rewrites it on enable and every frame; without one it
// keeps the authored value.
class WorldRectangle : public AutoSystemData<WorldRectangle> {
  KESTRUNE_COMPONENT(WorldRectangle, AutoSystemData<WorldRectangle>)

 public:
  static void DescribeFields(engine::FieldSet<WorldRectangle>& f);
  Rectangle rect;
};

// Source: the visible screen area of the scene's first game camera.
class WorldRectangleFromScreen : public AutoSystemData<WorldRectangleFromScreen> {
  KESTRUNE_COMPONENT(WorldRectangleFromScreen, AutoSystemData<WorldRectangleFromScreen>)

 public:
  struct ReactiveSys : ReactiveEnableSystem<WorldRectangleFromScreen> {
    void OnEnable(WorldRectangleFromScreen& source) override;
  };
  struct UpdateRectSys : SimpleSystem<WorldRectangleFromScreen> {
    void OnUpdateInstance(WorldRectangleFromScreen& source) override;
  };
};

// With a screen source: scales the screen rectangle by camera zoom / manualScaleFactor, so
// with the factor 1 it keeps its world size while the camera zooms.
class WorldRectangleFromScreenManualScale : public AutoSystemData<WorldRectangleFromScreenManualScale> {
  KESTRUNE_COMPONENT(WorldRectangleFromScreenManualScale, AutoSystemData<WorldRectangleFromScreenManualScale>)

 public:
  static void DescribeFields(engine::FieldSet<WorldRectangleFromScreenManualScale>& f);
  float manualScaleFactor = 1;  // positive
};

// With a screen source: the part of the screen to keep, in normalised coordinates (values
// outside 0..1 reach beyond the screen).
class NormalizedRectangle : public AutoSystemData<NormalizedRectangle> {
  KESTRUNE_COMPONENT(NormalizedRectangle, AutoSystemData<NormalizedRectangle>)

 public:
  static void DescribeFields(engine::FieldSet<NormalizedRectangle>& f);
  Rectangle normalizedRectangle{0, 0, 1, 1};
};

// With a screen source: moves the rectangle's centre.
class RectangleOffset : public AutoSystemData<RectangleOffset> {
  KESTRUNE_COMPONENT(RectangleOffset, AutoSystemData<RectangleOffset>)

 public:
  static void DescribeFields(engine::FieldSet<RectangleOffset>& f);
  glm::vec2 offset{0, 0};
};

// Writes a float value into one axis of the RectangleOffset on its object.
class FloatToRectangleOffset : public AutoSystemData<FloatToRectangleOffset> {
  KESTRUNE_COMPONENT(FloatToRectangleOffset, AutoSystemData<FloatToRectangleOffset>)

 public:
  enum class Mode : std::int32_t { X = 0, Y = 1 };
  static void DescribeFields(engine::FieldSet<FloatToRectangleOffset>& f);
  engine::Handle<engine::GameObject> floatValueObject;
  Mode mode = Mode::X;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Source: the object's rectangle transform, placed at its world position; a plain transform
// gives a zero-size rectangle there.
class WorldRectangleFromTransform : public AutoSystemData<WorldRectangleFromTransform> {
  KESTRUNE_COMPONENT(WorldRectangleFromTransform, AutoSystemData<WorldRectangleFromTransform>)

 public:
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Source: the world bounds of the object's renderer.
class WorldRectangleFromRendererBounds : public AutoSystemData<WorldRectangleFromRendererBounds> {
  KESTRUNE_COMPONENT(WorldRectangleFromRendererBounds, AutoSystemData<WorldRectangleFromRendererBounds>)

 public:
  struct ReactiveSys : ReactiveEnableSystem<WorldRectangleFromRendererBounds> {
    void OnEnable(WorldRectangleFromRendererBounds& source) override;
  };
  struct UpdateSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Source: the union of the colliders' shapes, grown by padding.x left and right and padding.y
// below and above.
class WorldRectangleFromColliders : public AutoSystemData<WorldRectangleFromColliders> {
  KESTRUNE_COMPONENT(WorldRectangleFromColliders, AutoSystemData<WorldRectangleFromColliders>)

 public:
  static void DescribeFields(engine::FieldSet<WorldRectangleFromColliders>& f);
  std::vector<engine::Handle<engine::Collider2D>> colliders;
  glm::vec2 padding{0, 0};

  struct ReactiveSys : ReactiveEnableSystem<WorldRectangleFromColliders> {
    void OnEnable(WorldRectangleFromColliders& source) override;
  };
  struct UpdateSys : SimpleSystem<WorldRectangleFromColliders> {
    void OnUpdateInstance(WorldRectangleFromColliders& source) override;
  };
};

// Source: the union of the direct children's rectangles.
class WorldRectangleFromChildren : public AutoSystemData<WorldRectangleFromChildren> {
  KESTRUNE_COMPONENT(WorldRectangleFromChildren, AutoSystemData<WorldRectangleFromChildren>)

 public:
  // Without children the own rectangle is the base. While it still holds what this source
  // wrote last, the base is the unpadded value behind it, so the padding is applied to a fresh
  // base each time instead of growing the rectangle on every update.
  Rectangle lastWritten;
  Rectangle unpaddedBase;
  bool wroteOwnBase = false;

  struct Utils {
    static void GetRect(WorldRectangleFromChildren& source, WorldRectangle& target);
    static Rectangle GetRectFromTransformChildren(const engine::Transform& transform);
    static Rectangle GetWorldRect(const engine::Transform& transform);
  };
  struct ReactiveSys : ReactiveEnableSystem<WorldRectangleFromChildren> {
    void OnEnable(WorldRectangleFromChildren& source) override;
  };
  struct UpdateSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Source: a rectangle in the object's own units, padded, scaled about its centre by the world
// scale and moved by the world position (rotation ignored).
class LocalRectangle : public AutoSystemData<LocalRectangle> {
  KESTRUNE_COMPONENT(LocalRectangle, AutoSystemData<LocalRectangle>)

 public:
  static void DescribeFields(engine::FieldSet<LocalRectangle>& f);
  Rectangle rect;

  struct ReactiveSys : ReactiveEnableSystem<LocalRectangle> {
    void OnEnable(LocalRectangle& source) override;
  };
  struct UpdateWorldFromLocalSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Names the object whose WorldRectangle a generator, spawner or counter uses instead of its own.
class RectangleReference : public engine::Component {
  KESTRUNE_COMPONENT(RectangleReference, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<RectangleReference>& f);
  engine::Handle<engine::GameObject> rectangleObject;
};

struct WorldRectangleUtils {
  static void UpdateWorldRectFromScreen(WorldRectangleFromScreen& source);
  static void UpdateBoundsFromColliders(WorldRectangleFromColliders& source, WorldRectangle& target);
  static Rectangle GetWorldBoundsRect(const LocalRectangle& source);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::FloatToRectangleOffset::Mode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::FloatToRectangleOffset::Mode>, 2> values{
      {{"X", kestrune::FloatToRectangleOffset::Mode::X}, {"Y", kestrune::FloatToRectangleOffset::Mode::Y}}};
};
