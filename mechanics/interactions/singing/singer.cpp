/*
 * Keeps each singer's sound and note in step with its flags. The update pass starts or stops the
 * tone and makes or removes the note, and the late pass moves an existing note onto its singer.
 * Tone and note come from the scale and the instantiator of the first CharacterManager found. The
 * two handles on the singer carry the state between frames: an empty one tells the update pass
 * that something may have to be made.
 */
#include "mechanics/interactions/singing/singer.h"

#include <fmt/format.h>

#include "animation_sound/sound/sound_instance_utils.h"
#include "characters/entity/character_manager.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {

void StopSound(Singer& singer) {
  if (SoundInstance* sound = singer.soundInstance.get()) SoundInstanceUtils::StopAndDestroy(*sound);
  // Emptied even when the sound had already ended, so a singer that resumes starts a fresh tone
  // instead of holding on to the stopped one.
  singer.soundInstance = {};
}

void RemoveNote(Singer& singer) {
  if (engine::GameObject* note = singer.visualInstance.get()) InstantiatorUtils::Destroy(*note);
  singer.visualInstance = nullptr;
}

}  // namespace

void Singer::DescribeFields(engine::FieldSet<Singer>& f) {
  f.Add("tonePitch", &Singer::tonePitch).Add("isSinging", &Singer::isSinging).Add("showNote", &Singer::showNote);
}

void SingerUtils::StopAll(Singer& singer) {
  StopSound(singer);
  RemoveNote(singer);
}

void Singer::UpdateSys::OnUpdateInstance(Singer& singer) {
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  // The sound: a tone that ended is started again while singing.
  if (!singer.isSinging) {
    StopSound(singer);
  } else if (!singer.soundInstance) {
    // The pitch is read only when a tone starts, so a change of `tonePitch` during a tone is heard
    // from the next start.
    const SoundScale* scale = manager ? manager->soundScale.get() : nullptr;
    const Tone* tone = scale ? scale->GetTone(singer.tonePitch) : nullptr;
    if (tone && tone->sound) {
      singer.soundInstance = SoundInstanceUtils::PlayFollowing(tone->sound, &singer.gameObject(), 1, 1);
    } else if (!singer.warnedNoTone_) {
      // The lookup is repeated each frame while no sound is held; the flag keeps that to one
      // warning per singer.
      singer.warnedNoTone_ = true;
      engine::Log::Warning(fmt::format("Singer on '{}': the scene's sound scale has no tone {}; it sings silently",
                                       singer.gameObject().name(), engine::EnumName(singer.tonePitch)));
    }
  }
  // The note.
  if (!singer.isSinging) return RemoveNote(singer);
  if (!singer.showNote || singer.visualInstance) return;
  InstantiatorComponent* notes = manager ? manager->singInstantiator.get() : nullptr;
  if (!notes) {
    if (!singer.warnedNoNote_)
      engine::Log::Warning(fmt::format("Singer on '{}': the scene's CharacterManager has no singInstantiator; no note shown",
                                       singer.gameObject().name()));
    singer.warnedNoNote_ = true;
    return;
  }
  singer.visualInstance = &InstantiatorUtils::Create(*notes, &notes->gameObject(), singer.transform().position());
}

void Singer::LateUpdateSys::OnUpdateInstance(Singer& singer) {
  if (engine::GameObject* note = singer.visualInstance.get()) note->transform().SetPosition(singer.transform().position());
}

void Singer::ReactiveSys::OnDisable(Singer& singer) { SingerUtils::StopAll(singer); }

template void engine::ComponentRegistry::Register<Singer>();
template void SystemRegistry::Register<Singer::UpdateSys>(std::string_view);
template void SystemRegistry::Register<Singer::LateUpdateSys>(std::string_view);
template void SystemRegistry::Register<Singer::ReactiveSys>(std::string_view);

}  // namespace kestrune
