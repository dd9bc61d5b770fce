// A simple particle effect: particles born at a rate and in bursts from a cone around the
// object's forward axis, moving at a start speed under an optional gravity, growing or shrinking
// and fading over their lifetime, drawn as camera-facing squares. It plays for `duration`
// seconds (again and again when looping). Playing on awake, it restarts from nothing every time
// its object becomes active, which is how effects are replayed. Random numbers come from its own
// generator seeded at each start, so a replay looks the same.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace eng {

class ParticleEmitter : public Renderer {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    void Play();   // from the start, keeping live particles
    void Stop();   // no new particles; live ones finish
    void Clear();  // removes every particle
    // Advances the effect by `dt` seconds (Update calls it with the frame's scaled time).
    void Simulate(float dt);
    bool IsPlaying() const { return m_playing; }
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return int(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    Material& GetMaterial() { return m_material; }

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.3f;
    float endSize = 0.3f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float rateOverTime = 10.0f;
    int burstCount = 0;        // at the start of every cycle
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    float shapeRadius = 0.0f;  // emitting disc radius
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool worldSpace = true;
    uint32_t seed = 1;

    void OnEnabled() override;
    void Update() override;
    void Emit(const CameraInfo& camera, DrawList3D& out) override;
    void Serialize(Archive& ar) override;

private:
    void Spawn(int count);
    float Random01();

    Material m_material;
    std::vector<Particle> m_particles;
    std::mt19937 m_rng;
    bool m_playing = false;
    float m_playTime = 0.0f;   // seconds since Play, delay included
    float m_emitCarry = 0.0f;  // fraction of a particle owed by the rate
    int m_cycle = -1;          // last cycle whose burst was fired
};

}  // namespace eng
