// Registers the render module's components under their type names for templates and copies:
// "Camera", "Light", "MeshRenderer", "SpriteRenderer", "TrailRenderer", "ParticleEmitter",
// "Animator". Called by the app and by tests.
#pragma once

namespace eng {

void RegisterRenderComponents();

}  // namespace eng
