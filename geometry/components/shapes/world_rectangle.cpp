/*
 * Computes world-space rectangles from cameras, transforms, renderers, colliders, children or
 * local rectangles and stores them in the WorldRectangle on the same object. Most sources have an
 * enable system and an update system that run the same calculation, so a rectangle is filled on
 * enable and then kept current. The sources overwrite the target rather than add to it, so with
 * two on one object the later one wins. Order between systems matters where one reads another's
 * output: FloatToRectangleOffset feeds the screen source, and the children source reads the
 * rectangles its children hold at that moment.
 */
#include "geometry/components/shapes/world_rectangle.h"

#include <stdexcept>
#include <string>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "framework/system/all_instances.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/require.h"
#include "geometry/math/rect_utils.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_zoom.h"
#include "scenes/values/float_value.h"

namespace kestrune {

namespace {

// Works on a copy and changes x and y alone, so the size stays and the caller has to use the
// returned rectangle.
Rectangle MovedCenter(Rectangle r, glm::vec2 by) {
  r.x += by.x;
  r.y += by.y;
  return r;
}

glm::vec2 Position2DOf(const engine::Transform& t) { return {t.position().x, t.position().y}; }

// Changes r in place; without a PaddingComponent r stays as it is.
void ApplyPadding(const engine::GameObject& object, Rectangle& r) {
  if (auto* padding = object.GetComponent<PaddingComponent>()) RectUtils::Expand(r, padding->padding);
}

Rectangle RendererRect(const WorldRectangleFromRendererBounds& source) {
  const auto& renderer =
      RequireComponent<engine::Renderer>(source.gameObject(), "WorldRectangleFromRendererBounds");
  // The bounds are three-dimensional; z is dropped and the xy extent kept.
  const engine::Bounds b = renderer.bounds();
  return Rectangle::MinMaxRect(b.min.x, b.min.y, b.max.x, b.max.y);
}

Rectangle ColliderRect(const engine::Collider2D& collider) {
  // Left uninitialised, so they may be read only after WorldBounds has returned true.
  glm::vec2 min, max;
  if (collider.WorldBounds(min, max)) return Rectangle::MinMaxRect(min.x, min.y, max.x, max.y);
  // A collider with no shape in the world (disabled) stands at its object's position.
  return Rectangle(Position2DOf(collider.transform()), {0, 0});
}

}  // namespace

void WorldRectangle::DescribeFields(engine::FieldSet<WorldRectangle>& f) {
  f.Add("rect", &WorldRectangle::rect);
}
void WorldRectangleFromScreenManualScale::DescribeFields(
    engine::FieldSet<WorldRectangleFromScreenManualScale>& f) {
  // The range starts above zero because UpdateWorldRectFromScreen divides by this factor.
  f.Add("manualScaleFactor", &WorldRectangleFromScreenManualScale::manualScaleFactor, {1e-3, 1e3});
}
void NormalizedRectangle::DescribeFields(engine::FieldSet<NormalizedRectangle>& f) {
  f.Add("normalizedRectangle", &NormalizedRectangle::normalizedRectangle);
}
void RectangleOffset::DescribeFields(engine::FieldSet<RectangleOffset>& f) {
  f.Add("offset", &RectangleOffset::offset, {-1e6, 1e6});
}
void FloatToRectangleOffset::DescribeFields(engine::FieldSet<FloatToRectangleOffset>& f) {
  f.Add("floatValueObject", &FloatToRectangleOffset::floatValueObject)
      .Add("mode", &FloatToRectangleOffset::mode);
}
void WorldRectangleFromColliders::DescribeFields(engine::FieldSet<WorldRectangleFromColliders>& f) {
  f.Add("colliders", &WorldRectangleFromColliders::colliders)
      .Add("padding", &WorldRectangleFromColliders::padding, {-1e6, 1e6});
}
void LocalRectangle::DescribeFields(engine::FieldSet<LocalRectangle>& f) {
  f.Add("rect", &LocalRectangle::rect);
}
void RectangleReference::DescribeFields(engine::FieldSet<RectangleReference>& f) {
  f.Add("rectangleObject", &RectangleReference::rectangleObject);
}

// The steps run in a fixed order: zoom scale, normalised part, padding, offset. The part is thus
// cut from the scaled rectangle, while padding and offset stay in plain world units. With a view
// 20 wide, zoom 2 and factor 1 the width becomes 40; a normalised width of 0.5 makes it 20, and
// padding of 1 on the left and right makes it 22. The offset then moves the result without
// resizing it.
void WorldRectangleUtils::UpdateWorldRectFromScreen(WorldRectangleFromScreen& source) {
  const engine::GameObject& object = source.gameObject();
  auto& target = RequireComponent<WorldRectangle>(object, "WorldRectangleFromScreen");
  // The camera is looked up on each call, so a change of group or first camera takes effect at the
  // next update.
  CameraGroup* group = FirstInstance<CameraGroup>::Object();
  if (!group)
    throw std::runtime_error("WorldRectangleFromScreen on " + object.name() +
                             ": the scene has no camera group");
  engine::GameObject& camera =
      RequireObject(group->firstCameraObject, group->gameObject(), "firstCameraObject");
  const auto& viewport = RequireComponent<CameraViewport>(camera, "WorldRectangleFromScreen's camera");
  const auto& zoom = RequireComponent<CameraZoom>(camera, "WorldRectangleFromScreen's camera");

  Rectangle r = viewport.viewRect.boundsRect();
  if (auto* manual = object.GetComponent<WorldRectangleFromScreenManualScale>())
    RectUtils::ScaleAroundCenter(r, zoom.zoom / manual->manualScaleFactor);
  if (auto* normalized = object.GetComponent<NormalizedRectangle>())
    r = RectUtils::GetNormalizedPartUnclamped(r, normalized->normalizedRectangle);
  ApplyPadding(object, r);
  if (auto* offset = object.GetComponent<RectangleOffset>()) r = MovedCenter(r, offset->offset);
  // Written once at the end, so an exception thrown above leaves the previous rectangle in place.
  target.rect = r;
}

void WorldRectangleUtils::UpdateBoundsFromColliders(WorldRectangleFromColliders& source,
                                                    WorldRectangle& target) {
  // Marks that no live collider has been met yet. The first one seeds the union; starting from the
  // default r would draw that rectangle into the result as well.
  bool first = true;
  Rectangle r;
  for (const auto& handle : source.colliders) {
    const engine::Collider2D* collider = handle.get();
    if (!collider) continue;  // a destroyed collider no longer adds to the union
    // A live collider without world bounds still counts, as a point, and can stretch the union to
    // its object's position.
    const Rectangle c = ColliderRect(*collider);
    if (first)
      r = c;
    else
      RectUtils::EncapsulateRect(r, c);
    first = false;
  }
  // The list was empty or held only dead handles: the result is a point at the source's position,
  // and padding is not applied.
  if (first) {
    target.rect = Rectangle(Position2DOf(source.transform()), {0, 0});
    return;
  }
  // Padding is added once, to the finished union: colliders spanning x 2 to 4 and 6 to 9 give 2 to
  // 9, and a padding.x of 1 gives 1 to 10.
  RectUtils::Expand(r, source.padding);
  target.rect = r;
}

// Padding comes before scaling, so it counts in local units and grows with the object: width 4
// with 1 on each side is 6, and scale 2 makes it 12, where the reverse order would give 10.
// Scaling keeps the centre, so the rectangle's distance from the object's origin is not scaled.
Rectangle WorldRectangleUtils::GetWorldBoundsRect(const LocalRectangle& source) {
  Rectangle r = source.rect;
  ApplyPadding(source.gameObject(), r);
  RectUtils::ScaleAroundCenter(r, source.transform().lossyScale());
  return MovedCenter(r, Position2DOf(source.transform()));
}

// An object without a WorldRectangle counts as a point at its position, so plain children still
// widen the union.
Rectangle WorldRectangleFromChildren::Utils::GetWorldRect(const engine::Transform& transform) {
  if (auto* own = transform.gameObject().GetComponent<WorldRectangle>()) return own->rect;
  return Rectangle(Position2DOf(transform), {0, 0});
}

Rectangle WorldRectangleFromChildren::Utils::GetRectFromTransformChildren(
    const engine::Transform& transform) {
  const engine::GameObject& object = transform.gameObject();
  // Keeps GetChild(0) below from being asked of a childless object.
  if (object.childCount() == 0) return GetWorldRect(transform);
  // Child 0 seeds the union, hence the loop starts at 1. Grandchildren count only through the
  // rectangle a child itself holds.
  Rectangle r = GetWorldRect(object.GetChild(0).transform());
  for (int i = 1; i < object.childCount(); ++i)
    RectUtils::EncapsulateRect(r, GetWorldRect(object.GetChild(i).transform()));
  return r;
}

void WorldRectangleFromChildren::Utils::GetRect(WorldRectangleFromChildren& source, WorldRectangle& target) {
  const engine::GameObject& object = source.gameObject();
  Rectangle r;
  if (object.childCount() > 0) {
    r = GetRectFromTransformChildren(object.transform());
    // The result now comes from the children, so the stored base is dropped. Once the last child
    // is gone, the next call takes the rectangle found in target as its new base.
    source.wroteOwnBase = false;
  } else {
    // Exact equality tells an untouched rectangle from one set elsewhere. With padding 1 on each
    // side a base 10 wide is written as 12; the next call finds that 12 and starts from 10 again
    // instead of reaching 14. If other code sets a width of 20 in between, the comparison fails,
    // 20 becomes the base and 22 is written.
    const bool stillOurs = source.wroteOwnBase && target.rect == source.lastWritten;
    if (!stillOurs) source.unpaddedBase = target.rect;
    r = source.unpaddedBase;
    source.wroteOwnBase = true;
  }
  ApplyPadding(object, r);
  target.rect = r;
  // Has to be the padded value, exactly as stored in target, or the comparison on the next call
  // would fail and padding would pile up.
  source.lastWritten = r;
}

void WorldRectangleFromScreen::ReactiveSys::OnEnable(WorldRectangleFromScreen& source) {
  WorldRectangleUtils::UpdateWorldRectFromScreen(source);
}
void WorldRectangleFromScreen::UpdateRectSys::OnUpdateInstance(WorldRectangleFromScreen& source) {
  WorldRectangleUtils::UpdateWorldRectFromScreen(source);
}

void FloatToRectangleOffset::Sys::OnUpdate() {
  ForEach<FloatToRectangleOffset, RectangleOffset>([](FloatToRectangleOffset& c, RectangleOffset& offset) {
    const engine::GameObject& source = RequireObject(c.floatValueObject, c.gameObject(), "floatValueObject");
    const float value = RequireComponent<FloatValue>(source, "FloatToRectangleOffset").value;
    // Only the chosen axis is written; the other keeps its authored or last value.
    switch (c.mode) {
      case Mode::X:
        offset.offset.x = value;
        break;
      case Mode::Y:
        offset.offset.y = value;
        break;
      // Mode has a fixed integer type and can hold numbers without an enumerator, so such a value
      // is reported with its number instead of being ignored.
      default:
        throw std::out_of_range("FloatToRectangleOffset on " + c.gameObject().name() + ": mode " +
                                std::to_string(static_cast<int>(c.mode)) + " is neither X nor Y");
    }
  });
}

void WorldRectangleFromTransform::Sys::OnUpdate() {
  // A rectangle transform gives its local rectangle (about its pivot), a plain transform an
  // empty one; either moves by the world position. Rotation and scale are left out.
  ForEach<WorldRectangleFromTransform, WorldRectangle>(
      [](WorldRectangleFromTransform& c, WorldRectangle& target) {
        Rectangle local;
        if (const auto* rt = c.GetComponent<engine::RectTransform>()) {
          const engine::RectTransform::Rect r = rt->LocalRectInParent();
          local = Rectangle(r.min, r.size);
        }
        // Moving the corner moves the whole rectangle: local min (-1, -2) with size (2, 4) at
        // position (10, 5) gives min (9, 3) and the same size.
        target.rect = MovedCenter(local, Position2DOf(c.transform()));
      });
}

void WorldRectangleFromRendererBounds::ReactiveSys::OnEnable(WorldRectangleFromRendererBounds& source) {
  RequireComponent<WorldRectangle>(source.gameObject(), "WorldRectangleFromRendererBounds").rect =
      RendererRect(source);
}
void WorldRectangleFromRendererBounds::UpdateSys::OnUpdate() {
  ForEach<WorldRectangleFromRendererBounds, WorldRectangle>(
      [](WorldRectangleFromRendererBounds& c, WorldRectangle& target) { target.rect = RendererRect(c); });
}

void WorldRectangleFromColliders::ReactiveSys::OnEnable(WorldRectangleFromColliders& source) {
  WorldRectangleUtils::UpdateBoundsFromColliders(
      source, RequireComponent<WorldRectangle>(source.gameObject(), "WorldRectangleFromColliders"));
}
void WorldRectangleFromColliders::UpdateSys::OnUpdateInstance(WorldRectangleFromColliders& source) {
  WorldRectangleUtils::UpdateBoundsFromColliders(
      source, RequireComponent<WorldRectangle>(source.gameObject(), "WorldRectangleFromColliders"));
}

// Goes through GetRect like the update, so the stored base and lastWritten stay in step and an
// enable followed by an update pads once.
void WorldRectangleFromChildren::ReactiveSys::OnEnable(WorldRectangleFromChildren& source) {
  Utils::GetRect(source, RequireComponent<WorldRectangle>(source.gameObject(), "WorldRectangleFromChildren"));
}
void WorldRectangleFromChildren::UpdateSys::OnUpdate() {
  ForEach<WorldRectangleFromChildren, WorldRectangle>(
      [](WorldRectangleFromChildren& c, WorldRectangle& target) { Utils::GetRect(c, target); });
}

void LocalRectangle::ReactiveSys::OnEnable(LocalRectangle& source) {
  // WorldRectangle is optional here, unlike in the other enable handlers: a LocalRectangle may
  // stand alone and have its world rectangle computed on demand through GetWorldBoundsRect.
  if (auto* target = source.gameObject().GetComponent<WorldRectangle>())
    target->rect = WorldRectangleUtils::GetWorldBoundsRect(source);
}
void LocalRectangle::UpdateWorldFromLocalSys::OnUpdate() {
  ForEach<LocalRectangle, WorldRectangle>([](LocalRectangle& c, WorldRectangle& target) {
    target.rect = WorldRectangleUtils::GetWorldBoundsRect(c);
  });
}

// Explicit instantiations for the components, then for the update and enable systems, emit their
// registration code in this translation unit.
template void engine::ComponentRegistry::Register<WorldRectangle>();
template void engine::ComponentRegistry::Register<WorldRectangleFromScreen>();
template void engine::ComponentRegistry::Register<WorldRectangleFromScreenManualScale>();
template void engine::ComponentRegistry::Register<NormalizedRectangle>();
template void engine::ComponentRegistry::Register<RectangleOffset>();
template void engine::ComponentRegistry::Register<FloatToRectangleOffset>();
template void engine::ComponentRegistry::Register<WorldRectangleFromTransform>();
template void engine::ComponentRegistry::Register<WorldRectangleFromRendererBounds>();
template void engine::ComponentRegistry::Register<WorldRectangleFromColliders>();
template void engine::ComponentRegistry::Register<WorldRectangleFromChildren>();
template void engine::ComponentRegistry::Register<LocalRectangle>();
template void engine::ComponentRegistry::Register<RectangleReference>();
template void SystemRegistry::Register<WorldRectangleFromScreen::UpdateRectSys>(std::string_view);
template void SystemRegistry::Register<FloatToRectangleOffset::Sys>(std::string_view);
template void SystemRegistry::Register<WorldRectangleFromTransform::Sys>(std::string_view);
template void SystemRegistry::Register<WorldRectangleFromRendererBounds::UpdateSys>(std::string_view);
template void SystemRegistry::Register<WorldRectangleFromColliders::UpdateSys>(std::string_view);
template void SystemRegistry::Register<WorldRectangleFromChildren::UpdateSys>(std::string_view);
template void SystemRegistry::Register<LocalRectangle::UpdateWorldFromLocalSys>(std::string_view);
template void SystemRegistry::Register<WorldRectangleFromChildren::ReactiveSys>(std::string_view);
template void SystemRegistry::Register<WorldRectangleFromColliders::ReactiveSys>(std::string_view);
template void SystemRegistry::Register<WorldRectangleFromRendererBounds::ReactiveSys>(std::string_view);
template void SystemRegistry::Register<LocalRectangle::ReactiveSys>(std::string_view);
template void SystemRegistry::Register<WorldRectangleFromScreen::ReactiveSys>(std::string_view);

}  // namespace kestrune
