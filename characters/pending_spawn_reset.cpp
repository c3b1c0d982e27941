#include "characters/pending_spawn_reset.h"

namespace kestrune {

// TEMPORARY: behaves as a settings object without a reset mode, which leaves the positions as
// the caller passed them.
void CharacterSpawnUtils::GetResetPositions(engine::GameObject&, const CameraViewport*, float,
                                            std::span<const glm::vec2>, std::span<glm::vec2>) {}

}  // namespace kestrune
