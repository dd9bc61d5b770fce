// What one camera sees, handed to a back end: world-space triangles with colour, texture and uv,
// the camera's matrices and picture size, and the fog and lighting to apply. The render
// module fills one list per camera each frame; eng::ProjectDrawList turns a list into screen
// triangles in painter's order, which the front-end's 3D pass rasterizes.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

enum class CameraClearFlags : uint8_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class LightType : uint8_t { Directional = 1, Point = 2 };

struct Vertex3D {
    glm::vec3 position{0.0f};   // world
    glm::vec3 normal{0, 1, 0};  // world, unit length
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

struct Triangle3D {
    Vertex3D v[3];
    int texture = -1;       // index into DrawList3D::textures, -1 for none
    bool lit = true;        // ambient and lights apply
    bool twoSided = false;  // drawn from both sides (sprites, particles, trails)
};

struct LightInfo {
    LightType type = LightType::Directional;
    glm::vec3 direction{0, -1, 0};  // where the light shines (directional)
    glm::vec3 position{0.0f};       // point lights
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

struct CameraInfo {
    glm::mat4 view{1.0f};        // world -> camera space (x right, y up, z forward)
    glm::mat4 projection{1.0f};  // camera space -> clip space (left-handed, w = depth)
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the picture height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int width = 0, height = 0;  // picture pixels
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 background{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0;
    int targetTexture = 0;  // 0: the screen; otherwise the id a raw image shows
    std::string name;
};

struct FogInfo {
    bool enabled = false;
    glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
    float start = 0.0f;
    float end = 300.0f;
    // 1 where there is no fog, 0 at and beyond the end distance.
    float Factor(float distance) const {
        if (!enabled) return 1.0f;
        if (end <= start) return distance < start ? 1.0f : 0.0f;
        return glm::clamp((end - distance) / (end - start), 0.0f, 1.0f);
    }
};

struct DrawList3D {
    CameraInfo camera;
    FogInfo fog;
    glm::vec3 ambient{0.2f};
    std::vector<LightInfo> lights;
    // Picture files on disk. Kept by Clear: a list filled anew every frame finds its files again
    // and makes no new strings.
    std::vector<std::string> textures;
    std::vector<Triangle3D> triangles;

    // Index of `file` in `textures`, added when new; -1 for an empty name.
    int TextureIndex(const std::string& file) {
        if (file.empty()) return -1;
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i] == file) return int(i);
        textures.push_back(file);
        return int(textures.size()) - 1;
    }
    void Clear() {
        lights.clear();
        triangles.clear();
    }
};

}  // namespace eng
