/*
 * Hooks the geometry module into the program in two steps: one function hands its systems to a
 * SystemRegistry, the other registers its component types by calling a template once per type. The
 * motion systems among them never call each other; they pass data through components on game
 * objects, so a reader sees this update's values only if the writer ran earlier in the same
 * update. Behaviour attached to a component therefore needs entries in both functions, while plain
 * data such as FollowTarget needs only the component entry.
 */
#include "geometry/components/geometry_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "geometry/components/shapes/bounds_action.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/motion/follow.h"
#include "geometry/components/shapes/line_intersection_to_float.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/positions/place_position.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_1d_generator.h"
#include "geometry/components/positions/position_1d_projections.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/positions/position_filters.h"
#include "geometry/components/positions/position_generator_steps.h"
#include "geometry/components/positions/position_generators.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/shapes/shape_components.h"
#include "geometry/components/motion/slot_tracker.h"
#include "geometry/components/motion/velocity_2d.h"
#include "geometry/components/positions/world_1d_extents.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {

// Takes the registry by reference and adds one entry per system type. Where a component has both
// an update pass and a reactive pass, the two are separate types and so have separate entries, the
// update one in the upper blocks and the reactive one under the last heading.
void RegisterGeometrySystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(Position2DFromTarget::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetPositionInRectangle::Sys));
  registry.Register(KESTRUNE_SYSTEM(CircleComponentFromTransformAndRadius::Sys));
  registry.Register(KESTRUNE_SYSTEM(GeometryShapeStateCheckRectSystem));
  registry.Register(KESTRUNE_SYSTEM(GeometryShapeStateCheckCircleSystem));
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromScreen::UpdateRectSys));
  // Recomputes Direction2D from the transform on each update, overwriting whatever was stored
  // there. On an object that also has a Rotation2D, the direction matches the new angle only once
  // Rotation2DToTransformSystem has written it into the transform.
  registry.Register(KESTRUNE_SYSTEM(Direction2DFromTransformUpdateSystem));
  // Reads the target's transform directly and does not use FollowTarget, so it is independent of
  // the FollowTargetObject and FollowWithJump pair below.
  registry.Register(KESTRUNE_SYSTEM(Follow::Sys));
  registry.Register(KESTRUNE_SYSTEM(BoundsStateGetContainerFromParent::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(BoundsStateSetContainer::Sys));
  registry.Register(KESTRUNE_SYSTEM(BoundsStateUpdateSystem));
  registry.Register(KESTRUNE_SYSTEM(BoundsActionResults::ClearSys));
  registry.Register(KESTRUNE_SYSTEM(BoundsStateForAction::ResetSys));
  registry.Register(KESTRUNE_SYSTEM(BoundsAction_WriteState::Sys));
  registry.Register(KESTRUNE_SYSTEM(AngleMagnitudeToPosition2D::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetPosition2D::Sys));
  registry.Register(KESTRUNE_SYSTEM(Position2DFromNthChild::Sys));
  registry.Register(KESTRUNE_SYSTEM(Position2DFromChildrenCenterOfMass::Sys));
  // First link of the slot chain: it copies a rectangle's width into SlotTracker1D, whose own
  // system then divides Position1D by it. With a width of 20 and a position of 50 the quotient is
  // 2.5, which rounds to the even slot 2. Run the other way round, the tracker would divide by the
  // previous update's width.
  registry.Register(KESTRUNE_SYSTEM(BoundsToSlotTracker1D::Sys));
  registry.Register(KESTRUNE_SYSTEM(SlotTracker1D::Sys));
  registry.Register(KESTRUNE_SYSTEM(RotateAndScalePositions::Sys));
  registry.Register(KESTRUNE_SYSTEM(FloatToRectangleOffset::Sys));
  registry.Register(KESTRUNE_SYSTEM(SaveOutputAngleFromDirection2D::Sys));
  // Writes doFollow and the target values into FollowTarget, which FollowWithJump then reads. If
  // the reader went first, the object would trail its target by one update.
  registry.Register(KESTRUNE_SYSTEM(FollowTargetObject::Sys));
  registry.Register(KESTRUNE_SYSTEM(FollowWithJump::Sys));
  registry.Register(KESTRUNE_SYSTEM(Rotation2DToTransformSystem));
  // Last link of the slot chain: it compares the currSlot and lastSlot that SlotTracker1D has just
  // written. The two differ for one update per change, so this must run once for every run of the
  // tracker or a change could be missed or applied twice.
  registry.Register(KESTRUNE_SYSTEM(SlotTrackerCameraMovement::Sys));
  // Copies a camera's position. If that camera is the one SlotTrackerCameraMovement moves, the
  // copy includes this update's move only when the move has already happened.
  registry.Register(KESTRUNE_SYSTEM(FollowCameraReference::Sys));
  // One-dimensional positions: the line extents (base line block), the crossing (frame 84 and
  // scene set-up), then the position block.
  registry.Register(KESTRUNE_SYSTEM(LineLengthToPhysics1DWorldExtents::Sys));
  registry.Register(KESTRUNE_SYSTEM(LineIntersectionToFloatAlongLine1::Sys));
  registry.Register(KESTRUNE_SYSTEM(PushPositionAlongDir::Sys));
  registry.Register(KESTRUNE_SYSTEM(TransformPos1dOnDirToPos2d::Sys));
  registry.Register(KESTRUNE_SYSTEM(ProjectPos2dOnDirToPos1d::Sys));
  // The rectangle group's members after the screen source.
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromTransform::Sys));
  // This source and the two after it each have a ReactiveSys entry further down as well, so
  // renaming or removing one touches both blocks.
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromRendererBounds::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromColliders::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromChildren::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(LocalRectangle::UpdateWorldFromLocalSys));
  // Reactive systems.
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromChildren::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromColliders::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromRendererBounds::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(LocalRectangle::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(WorldRectangleFromScreen::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(BoundsStateGetContainerFromParent::ReactiveSys));
  // Enabling and disabling are handled by two separate system types, so both entries are needed to
  // cover both events.
  registry.Register(KESTRUNE_SYSTEM(BoundsStateReactiveEnableSystem));
  registry.Register(KESTRUNE_SYSTEM(BoundsStateReactiveDisableSystem));
  // This system and the next have no update counterpart in this list; the radius work they do is
  // tied to the reactive event alone.
  registry.Register(KESTRUNE_SYSTEM(RandomizeRadiusSystem_Reactive));
  registry.Register(KESTRUNE_SYSTEM(CircleColliderRadiusFromRadiusSystem_Reactive));
  // Fills Direction2D as soon as the component is enabled, with the same helper the update system
  // uses. Without it, a reader running before the first update would see the stored default or
  // scene value.
  registry.Register(KESTRUNE_SYSTEM(Direction2DFromTransformReactiveSystem));
}

// Calls Register once for each type. For the direction, follow and slot tracker components, the
// template is explicitly instantiated at the end of their own .cpp files, so adding a component
// there takes two edits: the instantiation beside its code and the call here.
void RegisterGeometryComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // Besides its use by the rectangle sources, this is where BoundsToSlotTracker1D reads a slot
  // width from.
  ComponentRegistry::Register<WorldRectangle>();
  ComponentRegistry::Register<WorldRectangleFromScreen>();
  ComponentRegistry::Register<WorldRectangleFromScreenManualScale>();
  ComponentRegistry::Register<NormalizedRectangle>();
  ComponentRegistry::Register<RectangleOffset>();
  ComponentRegistry::Register<FloatToRectangleOffset>();
  ComponentRegistry::Register<WorldRectangleFromTransform>();
  ComponentRegistry::Register<WorldRectangleFromRendererBounds>();
  ComponentRegistry::Register<WorldRectangleFromColliders>();
  ComponentRegistry::Register<WorldRectangleFromChildren>();
  ComponentRegistry::Register<LocalRectangle>();
  ComponentRegistry::Register<RectangleReference>();
  ComponentRegistry::Register<ShapeObjectReference>();
  ComponentRegistry::Register<GeometryShapeState>();
  ComponentRegistry::Register<CircleComponent>();
  ComponentRegistry::Register<CircleComponentFromTransformAndRadius>();
  ComponentRegistry::Register<CircleColliderRadiusFromRadius>();
  ComponentRegistry::Register<BoundsState>();
  ComponentRegistry::Register<BoundsActionTarget>();
  ComponentRegistry::Register<BoundsActionFilter>();
  ComponentRegistry::Register<BoundsActionIgnore>();
  ComponentRegistry::Register<BoundsActionResults>();
  ComponentRegistry::Register<BoundsAction_WriteState>();
  ComponentRegistry::Register<BoundsStateForAction>();
  ComponentRegistry::Register<BoundsStateGetContainerFromParent>();
  ComponentRegistry::Register<BoundsStateSetContainer>();
  // FollowTargetObject prefers this component's position to the transform's when the followed
  // object has one.
  ComponentRegistry::Register<Position2D>();
  ComponentRegistry::Register<Position2DList>();
  ComponentRegistry::Register<PositionsListReference>();
  ComponentRegistry::Register<Position2DFromTarget>();
  ComponentRegistry::Register<Position2DFromNthChild>();
  ComponentRegistry::Register<Position2DFromChildrenCenterOfMass>();
  ComponentRegistry::Register<RotateAndScalePositions>();
  ComponentRegistry::Register<GridPositionsGenerator>();
  ComponentRegistry::Register<FillRandomPositionsGenerator>();
  ComponentRegistry::Register<TransformPositionsGenerator>();
  ComponentRegistry::Register<PositionFilter_Mode>();
  ComponentRegistry::Register<PositionFilter_VisualRect>();
  ComponentRegistry::Register<PositionFilter_WorldCircle>();
  ComponentRegistry::Register<SortPositions>();
  ComponentRegistry::Register<PositionGeneratorOutputScale>();
  ComponentRegistry::Register<PositionGeneratorOutputOffset>();
  ComponentRegistry::Register<PositionGeneratorResetClosestAtZero>();
  // Starts as (1, 0), so a SlotTrackerCameraMovement on an object with an untouched direction
  // moves the camera along x.
  ComponentRegistry::Register<Direction2D>();
  ComponentRegistry::Register<Direction2DFromTransform>();
  ComponentRegistry::Register<Rotation2D>();
  ComponentRegistry::Register<Follow>();
  ComponentRegistry::Register<FollowCameraReference>();
  // Shared state between the code that picks a target and the code that moves. doFollow starts
  // true, so with no FollowTargetObject to fill it, a FollowWithJump still goes to the stored
  // targetPosition, (0, 0) by default.
  ComponentRegistry::Register<FollowTarget>();
  ComponentRegistry::Register<FollowTargetObject>();
  // Optional data, looked up on the object that has the FollowTargetObject and not on the object
  // being followed.
  ComponentRegistry::Register<FollowTargetOffset>();
  ComponentRegistry::Register<FollowWithJump>();
  // Needs a Position1D on the same object, since that is the value it turns into a slot.
  ComponentRegistry::Register<SlotTracker1D>();
  ComponentRegistry::Register<BoundsToSlotTracker1D>();
  // Needs both a SlotTracker1D and a Direction2D on its own object; the camera itself comes from
  // the CameraGroup.
  ComponentRegistry::Register<SlotTrackerCameraMovement>();
  ComponentRegistry::Register<SetPosition2D>();
  ComponentRegistry::Register<SetPositionInRectangle>();
  ComponentRegistry::Register<AngleMagnitudeToPosition2D>();
  ComponentRegistry::Register<SaveOutputAngleFromDirection2D>();
  ComponentRegistry::Register<Size>();
  ComponentRegistry::Register<RandomizedRadius>();
  ComponentRegistry::Register<PaddingComponent>();
  ComponentRegistry::Register<Radius>();
  // Optional on a followed object: FollowTargetObject copies it into targetVelocity, or writes
  // zero when it is absent.
  ComponentRegistry::Register<Velocity2D>();
  ComponentRegistry::Register<Position1D>();
  ComponentRegistry::Register<Position1DList>();
  ComponentRegistry::Register<World1DExtents>();
  ComponentRegistry::Register<LineLengthToPhysics1DWorldExtents>();
  ComponentRegistry::Register<SubdivideRangePositionGenerator>();
  ComponentRegistry::Register<ProjectPos2dOnDirToPos1d>();
  ComponentRegistry::Register<TransformPos1dOnDirToPos2d>();
  ComponentRegistry::Register<PushPositionAlongDir>();
  ComponentRegistry::Register<LineIntersectionToFloatAlongLine1>();
}

}  // namespace kestrune
