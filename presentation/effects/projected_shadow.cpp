/*
 * Places a shadow by working in the surface's local space, where the source's y is its height and
 * its x picks the ground point. AtHeight turns the height into size, fade, shift and visibility,
 * which the shadow system writes to the object's transform and renderer. The animation system
 * reads sourceObject from the ProjectedShadow beside it and picks a frame from that object's
 * rotation. The two warned flags keep a lasting setup problem from being logged on every update.
 */
#include "presentation/effects/projected_shadow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "animation_sound/animation/sprite_animation.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

namespace {
constexpr float kMaxDistance = 1e6f;

// Where h lies between a (0) and b (1), clamped; equal ends give 1 at and past them.
float InverseLerp01(float a, float b, float h) {
  // Equal ends would divide by zero below. The ends may also run downwards: a = 10, b = 1, h = 4
  // gives -6 / -9, about 0.67.
  if (a == b) return h >= b ? 1.0f : 0.0f;
  return std::clamp((h - a) / (b - a), 0.0f, 1.0f);
}

// Depth first, a parent before its children, with an exact name match. An inactive object ends the
// search of its whole subtree.
engine::GameObject* FindActive(engine::GameObject& object, const std::string& name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (engine::GameObject* child : object.children())
    if (engine::GameObject* found = FindActive(*child, name)) return found;
  return nullptr;
}
}  // namespace

void ProjectedShadow::DescribeFields(engine::FieldSet<ProjectedShadow>& f) {
  const engine::NumberRange distance{-kMaxDistance, kMaxDistance};
  f.Add("sourceObject", &ProjectedShadow::sourceObject)
      .Add("targetSurface", &ProjectedShadow::targetSurface)
      .Add("targetSurfaceName", &ProjectedShadow::targetSurfaceName)
      .Add("enableThreshold", &ProjectedShadow::enableThreshold, distance)
      .Add("enableFadeEnd", &ProjectedShadow::enableFadeEnd, distance)
      .Add("maxScaleDist", &ProjectedShadow::maxScaleDist, distance)
      .Add("zeroScaleDist", &ProjectedShadow::zeroScaleDist, distance)
      .Add("depthOffset", &ProjectedShadow::depthOffset, {-1e3, 1e3})
      .Add("depthOffsetMin", &ProjectedShadow::depthOffsetMin, distance)
      .Add("depthOffsetMax", &ProjectedShadow::depthOffsetMax, distance)
      .Add("depthOffsetStart", &ProjectedShadow::depthOffsetStart, distance);
}

void ProjectedShadowAnimation::DescribeFields(engine::FieldSet<ProjectedShadowAnimation>& f) {
  f.Add("anim", &ProjectedShadowAnimation::anim);
}

ProjectedShadowUtils::Placement ProjectedShadowUtils::AtHeight(const ProjectedShadow& s, float h) {
  Placement p;
  // The far distance is passed as the 0 end, so size falls as h grows. With the default fields, h
  // = 4 gives size 0.67, fade 1 and shift -2; h = -1 gives size 1, fade 0.5 and shift 0.5.
  p.size = InverseLerp01(s.zeroScaleDist, s.maxScaleDist, h);
  p.fade = InverseLerp01(s.enableThreshold, s.enableFadeEnd, h);
  // min before max, so that clamps authored the wrong way round still give a value in them.
  p.shift = std::min(std::max((h - s.depthOffsetStart) * s.depthOffset, s.depthOffsetMin), s.depthOffsetMax);
  // Strictly above, so at the threshold itself the shadow is hidden, where a fade range running
  // upwards has also reached 0.
  p.shown = h > s.enableThreshold;
  return p;
}

const engine::GameObject* ProjectedShadowUtils::Surface(ProjectedShadow& shadow) {
  // Checked before the warned flag, so a surface assigned directly still works after a failed
  // lookup by name.
  if (const engine::GameObject* surface = shadow.targetSurface.get()) return surface;
  if (shadow.targetSurfaceName.empty() || shadow.warnedNoSurface) return nullptr;
  engine::GameObject& object = shadow.gameObject();
  for (engine::GameObject* root : object.scene().roots())
    if (engine::GameObject* found = FindActive(*root, shadow.targetSurfaceName)) {
      // Stored in the handle so that later updates return at the top and don't walk the scene
      // again.
      shadow.targetSurface = found;
      return found;
    }
  engine::Log::Warning(fmt::format("ProjectedShadow on {}: targetSurfaceName '{}' names no active object of its "
                                   "scene; the shadow stays where it is",
                                   object.name(), shadow.targetSurfaceName));
  shadow.warnedNoSurface = true;
  return nullptr;
}

// Turns to either side share frames, because only the size of the angle counts. With 19 frames,
// 270 degrees folds to -90, then 0.5 * 18 gives frame 9, the same as for 90; 180 gives the last
// frame, 18.
int ProjectedShadowUtils::FrameForRotation(float degrees, int frameCount) {
  if (frameCount <= 0 || !std::isfinite(degrees)) return 0;
  // The signed angle from 0 to z, -180..180, then its size.
  float a = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its argument, so the remainder can lie anywhere between -360 and 360
  // and both folds are needed: -200 becomes 160.
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  const float u = std::fabs(a) / 180.0f;
  return static_cast<int>(std::nearbyint(u * static_cast<float>(frameCount - 1)));
}

void ProjectedShadow::Sys::OnUpdateInstance(ProjectedShadow& shadow) {
  engine::GameObject& object = shadow.gameObject();
  auto& renderer = RequireComponent<engine::SpriteRenderer>(object, "ProjectedShadow");
  const engine::GameObject* surface = ProjectedShadowUtils::Surface(shadow);
  if (!surface) return;
  const engine::GameObject& source = RequireObject(shadow.sourceObject, object, "ProjectedShadow.sourceObject");
  // The height is in the surface's local units, so the distances in ProjectedShadow are measured
  // in those too, while the shift below is added along world y.
  const glm::vec3 local = surface->transform().InverseTransformPoint(source.transform().position());
  const float h = local.y;
  if (!std::isfinite(h) || !std::isfinite(local.x)) return;  // a degenerate surface scale
  // Dropping local y and z projects the source at right angles to the surface's own x axis, so on
  // a tilted surface the shadow is not straight below the source in world space.
  const glm::vec3 ground = surface->transform().TransformPoint({local.x, 0, 0});
  const ProjectedShadowUtils::Placement p = ProjectedShadowUtils::AtHeight(shadow, h);
  object.transform().SetPosition(ground + glm::vec3(0, p.shift, 0));
  // The fade acts through the scale; no colour is changed here. Size 1 with fade 0.5 draws the
  // shadow at half size.
  const float scale = p.size * p.fade;
  object.transform().SetLocalScale({scale, scale, scale});
  if (renderer.enabled() != p.shown) renderer.SetEnabled(p.shown);
}

void ProjectedShadowAnimation::Sys::OnUpdateInstance(ProjectedShadowAnimation& animation) {
  const engine::GameObject& object = animation.gameObject();
  const auto* shadow = object.GetComponent<ProjectedShadow>();
  auto* player = object.GetComponent<SpriteAnimationPlayer>();
  if (!shadow || !player) return;
  // Done before the checks below, so the player is stopped even when anim or the source is
  // missing. The frame is meant to come from the rotation, not from elapsed time.
  player->isPlaying = false;
  const SpriteAnimation* anim = animation.anim.get();
  const engine::GameObject* source = shadow->sourceObject.get();
  if (!anim || !source) return;
  // FrameForRotation gives 0 for an empty animation, which would not be a valid frame, so this
  // case has to end here.
  if (anim->frames.empty()) {
    if (!animation.warnedNoFrames)
      engine::Log::Warning("ProjectedShadowAnimation on " + object.name() + ": anim has no frames; the shadow keeps its picture");
    animation.warnedNoFrames = true;
    return;
  }
  const int frame =
      ProjectedShadowUtils::FrameForRotation(source->transform().rotationZ(), static_cast<int>(anim->frames.size()));
  SpriteAnimationPlayerUtils::ClearAndPlay(*player, animation.anim, AnimationPlayDirection::Forward, frame, {});
}

// Explicit instantiations: they compile Register for these types in this file, which includes the
// registration headers.
template void engine::ComponentRegistry::Register<ProjectedShadow>();
template void engine::ComponentRegistry::Register<ProjectedShadowAnimation>();
template void SystemRegistry::Register<ProjectedShadow::Sys>(std::string_view);
template void SystemRegistry::Register<ProjectedShadowAnimation::Sys>(std::string_view);

}  // namespace kestrune
