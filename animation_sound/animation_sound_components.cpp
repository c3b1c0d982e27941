#include "animation_sound/animation_sound_components.h"

#include "animation_sound/flip_book_preview.h"
#include "engine/core/component_registry.h"

namespace kestrune {

void RegisterAnimationSoundComponents() { engine::ComponentRegistry::Register<FlipBookPreview>(); }

}  // namespace kestrune
