/*
 * Ties each render component type to a string key in the one shared ComponentRegistry. It has to
 * run before a template that names one of these types is built, and a changed key cuts off
 * templates that still use the old one.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

void RegisterRenderComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<Camera>("Camera");
    r.Add<Light>("Light");
    r.Add<MeshRenderer>("MeshRenderer");
    r.Add<SpriteRenderer>("SpriteRenderer");
    r.Add<TrailRenderer>("TrailRenderer");
    r.Add<ParticleEmitter>("ParticleEmitter");
    r.Add<Animator>("Animator");
}

}  // namespace eng
