/*
 * Simulates particles and draws each as two triangles. Update hands the frame time to Simulate,
 * which first ages, moves and removes live particles and then, while playing, spawns bursts and
 * what the rate owes. Play resets the emission clock (m_playTime, m_emitCarry, m_cycle) and the
 * generator, but particles go on moving after Stop. Spawn, Simulate and Emit all read worldSpace
 * to know which space the positions are in, so switching it gives live particles another meaning.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

void ParticleEmitter::Play() {
    m_playing = true;
    m_playTime = 0.0f;
    m_emitCarry = 0.0f;
    // Differs from cycle 0, so the first cycle's burst fires too.
    m_cycle = -1;
    m_rng.seed(seed);
}

void ParticleEmitter::Stop() {
    m_playing = false;
}

void ParticleEmitter::Clear() {
    m_particles.clear();
}

void ParticleEmitter::OnEnabled() {
    Clear();
    if (playOnAwake)
        Play();
    else
        m_playing = false;
}

void ParticleEmitter::Update() {
    Simulate(eng::Time::DeltaTime());
}

float ParticleEmitter::Random01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_rng);
}

void ParticleEmitter::Spawn(int count) {
    const Transform& t = GetTransform();
    glm::quat rot = t.Rotation();
    glm::vec3 origin = t.Position();
    float maxAngle = glm::radians(glm::clamp(shapeAngle, 0.0f, 90.0f));
    // Room at once for as many as live at a time (what the rate keeps alive and the bursts of
    // the cycles a particle outlives): the particles come and go every frame, the room stays.
    if (count > 0 && m_particles.capacity() == 0) {
        const float lifetime = std::max(1e-3f, startLifetime);
        // A particle that lives 2.5 s with 1 s cycles can see bursts of ceil(2.5) + 1 = 4 cycles.
        const float cycles = loop ? std::ceil(lifetime / std::max(1e-3f, duration)) + 1.0f : 1.0f;
        // The defaults give 10 per second * 1 s with no burst, so 10 alive and room for 11.
        const float live = std::max(0.0f, rateOverTime) * lifetime + float(std::max(0, burstCount)) * cycles;
        m_particles.reserve(std::size_t(std::clamp(int(std::ceil(live)) + 1, 1, std::max(1, maxParticles))));
    }
    // Particles over the limit are dropped, not put off to a later step.
    for (int i = 0; i < count && int(m_particles.size()) < maxParticles; ++i) {
        float a = Random01() * 6.2831853f;
        // The square root spreads directions over the cone's width instead of crowding them at the
        // axis: with 25 degrees, a random 0.25 gives 12.5 degrees, not 6.25.
        float theta = maxAngle * std::sqrt(Random01());
        glm::vec3 localDir(std::sin(theta) * std::cos(a), std::sin(theta) * std::sin(a), std::cos(theta));
        float r = shapeRadius * std::sqrt(Random01());
        // Uses the same angle as the direction, so a particle leaves the disc outwards, away from
        // the axis.
        glm::vec3 localPos(r * std::cos(a), r * std::sin(a), 0.0f);
        Particle p;
        // World-space particles stay behind when the object moves; local ones follow it, because
        // Emit applies the object's transform.
        p.position = worldSpace ? origin + rot * localPos : localPos;
        p.velocity = (worldSpace ? rot * localDir : localDir) * startSpeed;
        p.age = 0.0f;
        // Kept above zero because Emit divides by it.
        p.lifetime = std::max(1e-3f, startLifetime);
        m_particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the live particles.
    glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // Local velocities are in the object's space, so gravity is turned into it to keep pointing
    // down in the world.
    if (!worldSpace) gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
    // Comes after the moving, so live particles finish, and before the spawning, so new ones are
    // first drawn at age 0 where they were born.
    if (!m_playing) return;
    float before = m_playTime - startDelay;
    m_playTime += dt;
    float now = m_playTime - startDelay;
    if (now < 0) return;
    float length = std::max(1e-3f, duration);
    // The usual end is at the bottom; this catches an effect already past its length, as when
    // duration is shortened while it plays.
    if (!loop && before >= length) {
        m_playing = false;
        return;
    }
    int cycle = int(std::floor(now / length));
    // The last step may reach past the length, which would count as cycle 1 and fire a second
    // burst.
    if (!loop) cycle = 0;
    if (cycle != m_cycle) {
        m_cycle = cycle;
        Spawn(burstCount);
    }
    // The part of the step that lies before the end of the delay emits nothing.
    float emitFrom = std::max(0.0f, before);
    float emitTo = loop ? now : std::min(now, length);
    // Carries fractions over between steps: at 10 per second and steps of 0.016 s each adds 0.16,
    // so the seventh reaches 1.12, spawns one and keeps 0.12.
    m_emitCarry += std::max(0.0f, emitTo - emitFrom) * rateOverTime;
    int n = int(m_emitCarry);
    m_emitCarry -= float(n);
    Spawn(n);
    if (!loop && now >= length) m_playing = false;
}

void ParticleEmitter::Emit(const CameraInfo& camera, DrawList3D& out) {
    if (m_particles.empty()) return;
    // The first two rows of the view matrix (glm indexes columns first) are the camera's right and
    // up axes in world space, which turn the squares towards it.
    glm::vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    glm::vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
    glm::mat4 local = worldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorld();
    int texture = out.TextureIndex(m_material.MainTextureFile());
    glm::vec3 normal = -camera.forward;
    for (const auto& p : m_particles) {
        float t = glm::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float half = glm::mix(startSize, endSize, t) * 0.5f;
        glm::vec4 color = glm::mix(startColor, endColor, t) * m_material.color;
        glm::vec3 c = glm::vec3(local * glm::vec4(p.position, 1.0f));
        auto corner = [&](float x, float y, float u, float v) {
            return Vertex3D{c + right * (x * half) + up * (y * half), normal, color, {u, v}};
        };
        Vertex3D bl = corner(-1, -1, 0, 1), tl = corner(-1, 1, 0, 0), tr = corner(1, 1, 1, 0),
                 br = corner(1, -1, 1, 1);
        PushTriangle(out, bl, tl, tr, texture, false, true);
        PushTriangle(out, bl, tr, br, texture, false, true);
    }
}

void ParticleEmitter::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    ar("duration", duration);
    ar("loop", loop);
    ar("playOnAwake", playOnAwake);
    ar("startDelay", startDelay);
    ar("startLifetime", startLifetime);
    ar("startSpeed", startSpeed);
    ar("startSize", startSize);
    ar("endSize", endSize);
    ar("startColor", startColor);
    ar("endColor", endColor);
    ar("rateOverTime", rateOverTime);
    ar("burstCount", burstCount);
    ar("shapeAngle", shapeAngle);
    ar("shapeRadius", shapeRadius);
    ar("gravityModifier", gravityModifier);
    ar("maxParticles", maxParticles);
    ar("worldSpace", worldSpace);
    // Read by Play, so a new seed has no effect until the next start.
    ar("seed", seed);
    ar.Nested("material", m_material);
}

}  // namespace eng
