#pragma once

#include "animation_sound/sound/sound_instance.h"
#include "animation_sound/sound/sound_scale.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A character that sings: while `isSinging` it plays its tone of the scene's scale in a loop,
// and while `showNote` is also set a note floats over it. Clearing `isSinging` stops both.
class Singer : public AutoSystemData<Singer> {
  KESTRUNE_COMPONENT(Singer, AutoSystemData<Singer>)

 public:
  static void DescribeFields(engine::FieldSet<Singer>& f);
  engine::Handle<engine::GameObject> visualInstance;  // the note, made by the manager's singInstantiator
  HeldSoundInstance soundInstance;                    // the tone while it plays
  TonePitch tonePitch = TonePitch::A1;
  bool isSinging = false;
  bool showNote = false;

  // Starts the tone again each time it ends; makes and removes the note.
  struct UpdateSys : SimpleSystem<Singer> {
    void OnUpdateInstance(Singer& singer) override;
  };
  // Moves each note to its singer, after everything that moves characters.
  struct LateUpdateSys : SimpleSystem<Singer> {
    void OnUpdateInstance(Singer& singer) override;
  };
  // A disabled singer loses its note and its tone fades out.
  struct ReactiveSys : ReactiveDisableSystem<Singer> {
    void OnDisable(Singer& singer) override;
  };

 private:
  bool warnedNoTone_ = false;
  bool warnedNoNote_ = false;
};

struct SingerUtils {
  // Stops the tone (with its fade-out) and removes the note.
  static void StopAll(Singer& singer);
};

}  // namespace kestrune
