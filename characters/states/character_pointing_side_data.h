#pragma once

#include <memory>
#include <string>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"

namespace kestrune {

// One pointing arm: the range of view angles it covers and its animations. Angles are degrees,
// counter-clockwise; the range runs counter-clockwise from minBase to maxBase.
//
// An asset: a file under pointing/ (format in assets/README.md). min and max are derived when it
// loads and are refused in the file.
struct CharacterPointingSideData {
  float interval = 22.5f;  // widens the range by half an interval on each side
  float minBase = 0;
  float maxBase = 0;
  SpriteAnimationRef pointingAnim;         // arm held out
  SpriteAnimationRef standToPointingAnim;  // raising the arm
  SpriteAnimationRef pointingToStandAnim;  // lowering the arm
  SpriteAnimationRef minExitAnim;          // leaving the range past min, toward the other arm
  SpriteAnimationRef maxExitAnim;          // leaving the range past max
  SpriteAnimationRef pointingBoilAnim;     // held-out variant while talking at pointingBoilAngle
  float pointingBoilAngle = 0;             // look angle of the talking variant
  float min = 0;                           // minBase - interval / 2
  float max = 0;                           // maxBase + interval / 2

  // The widest arc an arm may cover with its exit angles and the validity margin: one turn
  // would make its two ends the same angle.
  static constexpr float kMaxArc = 359;

  float minExitAngle() const { return min - interval / 2; }
  float maxExitAngle() const { return max + interval / 2; }

  // Where angle lies on the counter-clockwise arc from min - margin to max + margin: 0 at or
  // before its start, 1 at or after its end.
  float GetLerp(float angle, float margin) const;
  bool ReachedMin(float angle) const { return GetLerp(angle, 0) <= 0; }
  bool ReachedMax(float angle) const { return GetLerp(angle, 0) >= 1; }
  // Strictly inside the range widened by a tenth of a degree.
  bool IsValid(float angle) const;
  float ClampAngle(float angle) const;
  void UpdateDerived();

  // The authored fields only: the derived min and max are unknown keys in a file.
  static void DescribeFields(engine::FieldSet<CharacterPointingSideData>& f);
  // Throws naming the file and the field for a bad file: an animation left out, an interval
  // outside 0..90, or a range that with its exit angles covers kMaxArc degrees or more.
  static std::shared_ptr<CharacterPointingSideData> LoadAsset(const std::string& path);
};

using CharacterPointingSideDataRef = engine::AssetRef<CharacterPointingSideData>;

}  // namespace kestrune
