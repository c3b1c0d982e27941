#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation_sound/sound/sound_scale.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// A little tune: the tones singers take one after another. JSON: {"tones": ["C2", "E2", ...]}.
class SingSequence {
 public:
  static constexpr int kMaxTones = 1000;
  std::vector<TonePitch> tones{TonePitch::A1, TonePitch::C2, TonePitch::E2, TonePitch::Fx2};

  // Refuses (naming the file and field) a file without tones, with more than kMaxTones or with a
  // name that is no tone.
  static std::shared_ptr<SingSequence> LoadAsset(const std::string& path);
};

// Where a singer (or an input scheme) is in its tune.
class SingSequenceState : public AutoSystemData<SingSequenceState> {
  KESTRUNE_COMPONENT(SingSequenceState, AutoSystemData<SingSequenceState>)

 public:
  static void DescribeFields(engine::FieldSet<SingSequenceState>& f);
  engine::AssetRef<SingSequence> sequence;  // none: the default tune
  int currToneId = 0;
};

struct SingSequenceUtils {
  // The next tone id, back to 0 past the last tone.
  static void Next(SingSequenceState& state);
  static TonePitch GetCurrentTonePitch(const SingSequenceState& state);
};

}  // namespace kestrune
