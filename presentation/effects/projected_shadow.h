#pragma once

#include "animation_sound/animation/sprite_animation_player.h"
#include <string>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a shadow object with a sprite renderer: lies on the surface under sourceObject, shrinking
// and fading as it rises and shifting in depth with its height; hidden at and below
// enableThreshold. The surface's local x axis is the ground line, its local y axis up. A shadow
// made from a template names its surface instead (a template can refer to no scene object): with
// targetSurface unset, the first active object of that name in the shadow's scene becomes it.
class ProjectedShadow : public AutoSystemData<ProjectedShadow> {
  KESTRUNE_COMPONENT(ProjectedShadow, AutoSystemData<ProjectedShadow>)

 public:
  static void DescribeFields(engine::FieldSet<ProjectedShadow>& f);
  engine::Handle<engine::GameObject> sourceObject;   // casts the shadow
  engine::Handle<engine::GameObject> targetSurface;  // none: the shadow stays where it is
  std::string targetSurfaceName;                     // empty: no lookup
  float enableThreshold = -2;  // height at and below which it is hidden and fully faded
  float enableFadeEnd = 0;     // height from which it is fully faded in
  float maxScaleDist = 1;      // height at and below which it has full size
  float zeroScaleDist = 10;    // height at and above which it has size 0
  float depthOffset = -0.5f;   // vertical shift per unit of height
  float depthOffsetMin = -2, depthOffsetMax = 2;
  float depthOffsetStart = 0;  // height at which the shift is 0
  bool warnedNoSurface = false;  // a name found nowhere is warned about once and not looked up again

  // UpdateSystems 415.
  struct Sys : SimpleSystem<ProjectedShadow> {
    void OnUpdateInstance(ProjectedShadow& shadow) override;
  };
};

// Beside a ProjectedShadow and a sprite animation player: shows the frame of `anim` (frames for
// rotations 0 to 180 degrees) that matches the source's rotation, so a spinning body's shadow
// turns with it.
class ProjectedShadowAnimation : public AutoSystemData<ProjectedShadowAnimation> {
  KESTRUNE_COMPONENT(ProjectedShadowAnimation, AutoSystemData<ProjectedShadowAnimation>)

 public:
  static void DescribeFields(engine::FieldSet<ProjectedShadowAnimation>& f);
  SpriteAnimationRef anim;
  bool warnedNoFrames = false;  // an animation without frames is warned about once

  // UpdateSystems 416.
  struct Sys : SimpleSystem<ProjectedShadowAnimation> {
    void OnUpdateInstance(ProjectedShadowAnimation& animation) override;
  };
};

struct ProjectedShadowUtils {
  struct Placement {
    float size, fade, shift;
    bool shown;
  };
  // Size, fade, depth shift and visibility at height h above the surface.
  static Placement AtHeight(const ProjectedShadow& shadow, float h);
  // The surface: targetSurface, else the one named, looked up once; none when neither gives one.
  static const engine::GameObject* Surface(ProjectedShadow& shadow);
  // The frame of an animation of frameCount frames (0..180 degrees) for a z rotation in degrees.
  static int FrameForRotation(float degrees, int frameCount);
};

}  // namespace kestrune
