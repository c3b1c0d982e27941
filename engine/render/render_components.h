#pragma once

namespace kestrune::engine {

// Makes the drawing components known to scene files: Camera, SpriteRenderer.
void RegisterRenderComponents();

}  // namespace kestrune::engine
