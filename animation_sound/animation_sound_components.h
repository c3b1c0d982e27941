#pragma once

namespace kestrune {

// The sprite animation and sound components, for scene files.
void RegisterAnimationSoundComponents();

}  // namespace kestrune
