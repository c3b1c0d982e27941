/*
 * Checks how world rectangles are worked out from a camera's view, colliders, child objects, a
 * local rectangle, renderer bounds and a transform. A test puts a source on an object, runs its
 * update and compares the resulting x, y, width and height in world units. Screen and child
 * sources take padding from a separate component, while the collider source has its own. Screen
 * and renderer sources that lack something they depend on throw.
 */
#include "geometry/components/shapes/world_rectangle.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "geometry/components/shapes/padding_component.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_zoom.h"
#include "scenes/values/float_value.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

class WorldRectangleSources : public testing::GeometryFixture {
 protected:
  // A camera group whose first camera sees 16 x 9 world units centred on (10, 0).
  CameraZoom& MakeCamera() {
    engine::GameObject& camera = Make("Camera");
    // The rectangle is relative to the origin, so -8 to 8 around 10 becomes 2 to 18 in x.
    camera.AddComponent<CameraViewport>().viewRect.rectangle = Rectangle(-8, -4.5f, 16, 9);
    camera.GetComponent<CameraViewport>()->viewRect.origin = {10, 0};
    auto& zoom = camera.AddComponent<CameraZoom>();
    Make("Cameras").AddComponent<CameraGroup>().firstCameraObject = &camera;
    return zoom;
  }
};

TEST_F(WorldRectangleSources, ScreenRectangleWithScaleNormalisedPartPaddingAndOffset) {
  struct Case {
    const char* name;
    bool manualScale;
    Rectangle normalized;  // width 0: no NormalizedRectangle
    Padding padding;
    glm::vec2 offset;
    Rectangle expected;
  };
  // The normalised part is taken first, then padding, then the offset. Padding reads top, bottom,
  // left, right: the right half {10, -4.5, 8, 9} with {1, 2, 3, 4} grows 3 to the left and 2 down,
  // to {7, -6.5, 15, 12}. In the last row padding gives {1, -5.5, 18, 11}, which the offset moves
  // to {6, -6.5, 18, 11}.
  const Case cases[] = {
      {"plain screen", false, {}, {}, {0, 0}, {2, -4.5f, 16, 9}},
      {"manual scale cancels zoom 2", true, {}, {}, {0, 0}, {-6, -9, 32, 18}},
      {"right half", false, {0.5f, 0, 0.5f, 1}, {}, {0, 0}, {10, -4.5f, 8, 9}},
      {"twice as wide, to the right", false, {0, 0, 2, 1}, {}, {0, 0}, {2, -4.5f, 32, 9}},
      {"padding after the part", false, {0.5f, 0, 0.5f, 1}, {1, 2, 3, 4}, {0, 0}, {7, -6.5f, 15, 12}},
      {"offset moves the centre last", false, {}, {1, 1, 1, 1}, {5, -1}, {6, -6.5f, 18, 11}},
  };
  CameraZoom& zoom = MakeCamera();
  // Only the row with manual scale reacts to this: 16 x 9 doubles to 32 x 18 about the centre (10,
  // 0).
  zoom.zoom = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& object = Make(c.name);
    auto& rect = object.AddComponent<WorldRectangle>();
    auto& source = object.AddComponent<WorldRectangleFromScreen>();
    if (c.manualScale) object.AddComponent<WorldRectangleFromScreenManualScale>();
    if (c.normalized.width != 0)
      object.AddComponent<NormalizedRectangle>().normalizedRectangle = c.normalized;
    object.AddComponent<PaddingComponent>().padding = c.padding;
    object.AddComponent<RectangleOffset>().offset = c.offset;
    WorldRectangleUtils::UpdateWorldRectFromScreen(source);
    testing::ExpectRect(rect.rect, c.expected);
  }
}

TEST_F(WorldRectangleSources, ScreenSourceWithoutCameraGroupOrRectangleFails) {
  engine::GameObject& object = Make("Screen");
  auto& source = object.AddComponent<WorldRectangleFromScreen>();
  EXPECT_THROW(WorldRectangleUtils::UpdateWorldRectFromScreen(source), std::runtime_error);  // no rectangle
  // From here the camera group is what is still lacking, so the second throw is due to that.
  object.AddComponent<WorldRectangle>();
  EXPECT_THROW(WorldRectangleUtils::UpdateWorldRectFromScreen(source),
               std::runtime_error);  // no camera group
}

// The colliders' exact shapes, not the broad phase's fattened boxes; a destroyed collider drops
// out of the union, and an empty list stands at the object with no padding.
TEST_F(WorldRectangleSources, CollidersUnionTheirShapesAndAnEmptyListIsThePosition) {
  engine::GameObject& boxObject = MakeAt("Box", {1, 2});
  auto& box = boxObject.AddComponent<engine::BoxCollider2D>();
  box.size = glm::vec2(2, 4);
  engine::GameObject& circleObject = MakeAt("Circle", {6, 0});
  auto& circle = circleObject.AddComponent<engine::CircleCollider2D>();
  circle.radius = 1;

  engine::GameObject& object = MakeAt("Union", {-3, -3});
  auto& rect = object.AddComponent<WorldRectangle>();
  auto& source = object.AddComponent<WorldRectangleFromColliders>();
  source.padding = {0.5f, 1};
  source.colliders = {&box, &circle};
  WorldRectangleUtils::UpdateBoundsFromColliders(source, rect);
  // The box spans 0 to 2 by 0 to 4 and the circle 5 to 7 by -1 to 1, so the union is 0 to 7 by -1
  // to 4 before padding.
  testing::ExpectRect(rect.rect, Rectangle::MinMaxRect(0 - 0.5f, -1 - 1, 7 + 0.5f, 4 + 1));

  source.colliders.clear();
  WorldRectangleUtils::UpdateBoundsFromColliders(source, rect);
  testing::ExpectRect(rect.rect, {-3, -3, 0, 0});
}

TEST_F(WorldRectangleSources, ChildrenUnionTheirRectanglesOrTheirPositions) {
  engine::GameObject& parent = MakeAt("Parent", {0, 0});
  auto& rect = parent.AddComponent<WorldRectangle>();
  auto& source = parent.AddComponent<WorldRectangleFromChildren>();
  ChildAt(parent, "Point", {-2, 5});
  engine::GameObject& boxed = ChildAt(parent, "Boxed", {0, 0});
  boxed.AddComponent<WorldRectangle>().rect = Rectangle(1, 1, 2, 1);
  // Not a direct child, so it must stay out of the union; (100, 100) would stretch the result
  // visibly.
  ChildAt(boxed, "Grandchild", {100, 100});
  parent.AddComponent<PaddingComponent>().padding = {1, 1, 1, 1};

  WorldRectangleFromChildren::Utils::GetRect(source, rect);
  // Point (-2, 5) joined with the box 1 to 3 by 1 to 2 gives -2 to 3 by 1 to 5, and padding adds 1
  // on each side.
  testing::ExpectRect(rect.rect, Rectangle::MinMaxRect(-3, 0, 4, 6));
}

// Without children the own rectangle is the base; padding it again on every update would grow
// it without end, so the padding goes onto the base the source last read.
TEST_F(WorldRectangleSources, ChildlessPaddedRectangleDoesNotGrowEveryUpdate) {
  engine::GameObject& object = Make("Alone");
  auto& rect = object.AddComponent<WorldRectangle>();
  rect.rect = Rectangle(0, 0, 4, 2);
  object.AddComponent<PaddingComponent>().padding = {1, 1, 1, 1};
  auto& source = object.AddComponent<WorldRectangleFromChildren>();
  // Padding the previous output each time would reach {-5, -5, 14, 12} after five runs.
  for (int i = 0; i < 5; ++i) WorldRectangleFromChildren::Utils::GetRect(source, rect);
  testing::ExpectRect(rect.rect, {-1, -1, 6, 4});

  rect.rect = Rectangle(10, 10, 2, 2);  // rewritten by something else: a fresh base
  // The first call has to notice the outside write; the second must recognise the source's own
  // output and pad {10, 10, 2, 2} again.
  WorldRectangleFromChildren::Utils::GetRect(source, rect);
  WorldRectangleFromChildren::Utils::GetRect(source, rect);
  testing::ExpectRect(rect.rect, {9, 9, 4, 4});
}

TEST_F(WorldRectangleSources, LocalRectangleIsScaledAboutItsOwnCentre) {
  engine::GameObject& object = MakeAt("Local", {10, 0});
  object.transform().SetLocalScale({2, 2, 1});
  auto& local = object.AddComponent<LocalRectangle>();
  local.rect = Rectangle(1, 0, 2, 2);
  // The centre (2, 1) moves with the object to (12, 1) and the size doubles to 4 x 4, hence the
  // corner (10, -1). Scaling about the object's origin would put the corner at (12, 0).
  testing::ExpectRect(WorldRectangleUtils::GetWorldBoundsRect(local), {10, -1, 4, 4});
}

// The renderer's world box in the plane; without a renderer the source fails.
TEST_F(WorldRectangleSources, RendererBoundsInThePlane) {
  engine::GameObject& object = MakeAt("Mesh", {5, 5});
  object.transform().SetLocalScale({2, 1, 1});
  auto& rect = object.AddComponent<WorldRectangle>();
  object.AddComponent<WorldRectangleFromRendererBounds>();
  WorldRectangleFromRendererBounds::UpdateSys system;
  EXPECT_THROW(system.OnUpdate(), std::runtime_error);
  // Doubled in x, the mesh spans -2 to 2 by 0 to 2, and at (5, 5) that is 3 to 7 by 5 to 7. The z
  // extent is dropped.
  object.AddComponent<engine::MeshRenderer>().mesh.positions = {{-1, 0, 3}, {1, 2, -3}};
  system.OnUpdate();
  testing::ExpectRect(rect.rect, {3, 5, 4, 2});
}

TEST_F(WorldRectangleSources, TransformSourceOfAPlainTransformIsItsPosition) {
  engine::GameObject& object = MakeAt("Plain", {3, -4});
  auto& rect = object.AddComponent<WorldRectangle>();
  // A size left from before must be overwritten with zero, not kept.
  rect.rect = Rectangle(0, 0, 5, 5);
  object.AddComponent<WorldRectangleFromTransform>();
  WorldRectangleFromTransform::Sys().OnUpdate();
  testing::ExpectRect(rect.rect, {3, -4, 0, 0});
}

// A stretched element inside a 10 x 6 world-space canvas, 1 in from each side: 8 x 4 about its
// centre pivot, moved by its world position.
TEST_F(WorldRectangleSources, TransformSourceOfARectangleTransformIsItsLocalRectangleAtItsPosition) {
  engine::GameObject& canvas = MakeAt("Canvas", {0, 0});
  canvas.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
  canvas.AddComponent<engine::RectTransform>().sizeDelta = {10, 6};
  engine::GameObject& element = engine::GameObject::Create("Element", canvas);
  element.transform().SetPosition({3, -4, 0});
  auto& rt = element.AddComponent<engine::RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // With stretched anchors sizeDelta is added to the parent's size: 10 - 2 by 6 - 2. Half of 8 x 4
  // taken from (3, -4) gives the lower left corner (-1, -6).
  rt.sizeDelta = {-2, -2};
  auto& rect = element.AddComponent<WorldRectangle>();
  element.AddComponent<WorldRectangleFromTransform>();
  WorldRectangleFromTransform::Sys().OnUpdate();
  testing::ExpectRect(rect.rect, {-1, -6, 8, 4});
}

TEST_F(WorldRectangleSources, FloatOffsetWritesOneAxisAndRefusesAnUnknownMode) {
  engine::GameObject& valueObject = Make("Value");
  valueObject.AddComponent<FloatValue>().value = 7;
  engine::GameObject& object = Make("Offset");
  auto& offset = object.AddComponent<RectangleOffset>();
  // x gets a value of its own so that mode Y can be seen to leave it alone.
  offset.offset = {1, 2};
  auto& writer = object.AddComponent<FloatToRectangleOffset>();
  writer.floatValueObject = &valueObject;
  writer.mode = FloatToRectangleOffset::Mode::Y;
  FloatToRectangleOffset::Sys system;
  system.OnUpdate();
  EXPECT_EQ(offset.offset, glm::vec2(1, 7));
  // 2 matches no known mode. The mode is read again on each update, so the same system now throws.
  writer.mode = static_cast<FloatToRectangleOffset::Mode>(2);
  EXPECT_THROW(system.OnUpdate(), std::out_of_range);
}

}  // namespace
}  // namespace kestrune
