/*
 * Hands the camera and the sprite, mesh and particle renderers to the component registry in one
 * call; their abstract base Renderer is not registered here.
 */
#include "engine/render/render_components.h"

#include "engine/core/objects/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace kestrune::engine {

void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<SpriteRenderer>();
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<ParticleSystem>();
}

}  // namespace kestrune::engine
