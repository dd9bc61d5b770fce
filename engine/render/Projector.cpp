/*
 * Turns a world-space draw list into shaded screen triangles sorted far to near. ProjectDrawList
 * drops what cannot be seen, clips the rest to the near and far planes, and lights it by one
 * normal per source triangle. Textured polygons go through EmitTiled, others straight to
 * EmitPolygon; both end in EmitTriangle, which splits what is large for its distance and has
 * Finish project and shade the corners. Points stay in camera space until Finish, so cutting and
 * splitting can interpolate linearly. LightVertex and ShadeVertex offer the same lighting for
 * single vertices.
 */
#include "engine/render/Projector.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A vertex while it is clipped and split: camera-space and world positions and the attributes.
struct CV {
    // z grows away from the camera and is the depth used for clipping, fog and sorting.
    glm::vec3 view;
    // Carried along because point lights are evaluated at the cut and split corners.
    glm::vec3 world;
    glm::vec4 color;
    glm::vec2 uv;
};

CV Lerp(const CV& a, const CV& b, float t) {
    return CV{glm::mix(a.view, b.view, t), glm::mix(a.world, b.world, t), glm::mix(a.color, b.color, t),
              glm::mix(a.uv, b.uv, t)};
}

// Ambient light and the directional lights on a surface facing `normal`.
glm::vec3 DirectionalLight(const DrawList3D& list, const glm::vec3& normal) {
    glm::vec3 light = list.ambient;
    for (const LightInfo& l : list.lights)
        if (l.type == LightType::Directional) {
            // The direction is the way the light travels, so it is negated to compare with the
            // normal. The floor of 0 keeps a light behind the surface from taking brightness away.
            float ndotl = std::max(0.0f, glm::dot(normal, -glm::normalize(l.direction)));
            light += l.color * (l.intensity * ndotl);
        }
    return light;
}

// The point lights at `worldPos` on a surface facing `normal`.
glm::vec3 PointLight(const DrawList3D& list, const glm::vec3& worldPos, const glm::vec3& normal) {
    glm::vec3 light(0.0f);
    for (const LightInfo& l : list.lights) {
        if (l.type != LightType::Point) continue;
        glm::vec3 toLight = l.position - worldPos;
        float d = glm::length(toLight);
        // Leaves before the division below, which a range of 0 would break.
        if (d >= l.range || l.range <= 0) continue;
        float fall = 1.0f - d / l.range;
        // At the light's own position there is no direction to compare, so the surface counts as
        // facing it.
        float ndotl = d > 1e-6f ? std::max(0.0f, glm::dot(normal, toLight / d)) : 1.0f;
        // Squared, so light fades fast and reaches 0 smoothly: with range 10, a point 5 away has
        // fall 0.5 and gets a quarter of the intensity.
        light += l.color * (l.intensity * ndotl * fall * fall);
    }
    return light;
}

// Light scales the rgb and saturates at 1; alpha is only clamped.
glm::vec4 Lit(const glm::vec4& color, const glm::vec3& light) {
    return glm::clamp(glm::vec4(glm::min(glm::vec3(color) * light, glm::vec3(1.0f)), color.a),
                      glm::vec4(0.0f), glm::vec4(1.0f));
}

glm::vec4 Fogged(const FogInfo& fog, const glm::vec4& color, float depth) {
    if (!fog.enabled) return color;
    // The share of the surface colour that remains: 1 shows no fog, 0 only fog.
    float f = fog.Factor(depth);
    return glm::clamp(glm::vec4(glm::mix(glm::vec3(fog.color), glm::vec3(color), f), color.a),
                      glm::vec4(0.0f), glm::vec4(1.0f));
}

// The normal a triangle is lit with: the mean of its corners' normals, or where they cancel out,
// the normal of its front face (clockwise corners).
glm::vec3 FaceNormal(const Triangle3D& t) {
    glm::vec3 n = t.v[0].normal + t.v[1].normal + t.v[2].normal;
    float len = glm::length(n);
    if (len > 1e-6f) return n / len;
    n = glm::cross(t.v[1].position - t.v[0].position, t.v[2].position - t.v[0].position);
    len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
}

bool WithinTolerance(const glm::vec4& a, const glm::vec4& b, const glm::vec4& c, float tolerance) {
    glm::vec4 spread = glm::max(a, glm::max(b, c)) - glm::min(a, glm::min(b, c));
    return std::max(std::max(spread.x, spread.y), std::max(spread.z, spread.w)) <= tolerance;
}

// Gives the triangle one colour (and one fog amount) where its corners differ by no more than the
// tolerance, so that the back end fills it with a single colour.
void Flatten(ScreenTriangle& t, float tolerance) {
    ScreenVertex* v = t.v;
    if (WithinTolerance(v[0].color, v[1].color, v[2].color, tolerance)) {
        glm::vec4 mean = (v[0].color + v[1].color + v[2].color) / 3.0f;
        v[0].color = v[1].color = v[2].color = mean;
    }
    // A single float fills all four channels, so the colour test serves for fog as well.
    if (WithinTolerance(glm::vec4(v[0].fog), glm::vec4(v[1].fog), glm::vec4(v[2].fog), tolerance)) {
        float mean = (v[0].fog + v[1].fog + v[2].fog) / 3.0f;
        v[0].fog = v[1].fog = v[2].fog = mean;
    }
}

// Cutting a convex polygon with a plane adds at most one corner. A triangle cut by near, far and
// the four sides of a tile has at most 3 + 6 = 9, so the bounds checks in Clip drop nothing.
constexpr int kMaxPoly = 16;

struct Poly {
    CV v[kMaxPoly];
    int n = 0;
};

// Keeps the part of `in` where dist(v) >= 0.
template <class F>
void Clip(const Poly& in, Poly& out, F dist) {
    // Emptied before `in` is read, so the two must be different objects.
    out.n = 0;
    if (in.n == 0) return;
    for (int i = 0; i < in.n; ++i) {
        const CV& a = in.v[i];
        const CV& b = in.v[(i + 1) % in.n];
        float da = dist(a), db = dist(b);
        if (da >= 0 && out.n < kMaxPoly) out.v[out.n++] = a;
        // The edge crosses the plane, so a new corner is placed where the distance is 0: from da =
        // 1 to db = -3 that is t = 1 / 4. The signs differ, so the divisor cannot be 0.
        if ((da >= 0) != (db >= 0) && out.n < kMaxPoly) out.v[out.n++] = Lerp(a, b, da / (da - db));
    }
}

struct Context {
    // This and the next two are references, so a Context must not outlive the ProjectDrawList call
    // that made it.
    const DrawList3D& list;
    const ProjectOptions& opt;
    std::vector<ScreenTriangle>& out;
    int texture;
    bool lit;
    glm::vec3 normal;     // the face's (FaceNormal)
    glm::vec3 faceLight;  // ambient and directional light on the face
    bool pointLights;     // the list has point lights
};

ScreenVertex Finish(const Context& c, const CV& v) {
    const CameraInfo& cam = c.list.camera;
    glm::vec4 clip = cam.projection * glm::vec4(v.view, 1.0f);
    // Keeps the division finite for a w of almost 0.
    float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    ScreenVertex s;
    // Maps -1..1 to pixels, with y turned over because rows count downwards: x/w = 0.5 on a
    // picture 800 wide gives 1.5 * 0.5 * 800 = 600.
    s.position = {(clip.x / w + 1.0f) * 0.5f * float(cam.width),
                  (1.0f - clip.y / w) * 0.5f * float(cam.height)};
    // Point light is worked out per corner, as it changes across a face; the ambient and
    // directional part is the same everywhere and comes ready in faceLight.
    glm::vec4 color = c.lit ? Lit(v.color, c.pointLights ? c.faceLight + PointLight(c.list, v.world, c.normal)
                                                         : c.faceLight)
                            : glm::clamp(v.color, glm::vec4(0.0f), glm::vec4(1.0f));
    // With a texture the final colour is not known yet, so the fog amount is handed on separately;
    // without one it is mixed in here.
    if (c.texture >= 0) {
        s.color = color;
        s.fog = 1.0f - c.list.fog.Factor(v.view.z);
    } else {
        s.color = Fogged(c.list.fog, color, v.view.z);
    }
    // Tiled pieces may stray past 0..1 by the tolerance used in EmitTiled, and polygons it left
    // uncut by much more.
    s.uv = glm::clamp(v.uv, glm::vec2(0.0f), glm::vec2(1.0f));
    return s;
}

// Finish passes on no depth per corner, so uv and colour can only be interpolated linearly on
// screen, which is wrong in perspective. Halving the longest edge that is too long for its
// distance keeps that error small. Orthographic views have no such error and are never split.
void EmitTriangle(const Context& c, const CV& a, const CV& b, const CV& d, int level) {
    if (!c.list.camera.orthographic && level < c.opt.maxSplitLevels) {
        const CV* p[3] = {&a, &b, &d};
        int longest = -1;
        float best = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const CV& u = *p[i];
            const CV& v = *p[(i + 1) % 3];
            float len = glm::length(u.view - v.view);
            // The nearer end decides: with a splitRatio of 0.5, an edge of length 3 whose nearer
            // end is at depth 4 is over the limit of 2 and gets split.
            float nearZ = std::max(std::min(u.view.z, v.view.z), c.list.camera.nearClip);
            if (len > c.opt.splitRatio * nearZ && len > best) {
                best = len;
                longest = i;
            }
        }
        if (longest >= 0) {
            const CV& u = *p[longest];
            const CV& v = *p[(longest + 1) % 3];
            const CV& w = *p[(longest + 2) % 3];
            CV m = Lerp(u, v, 0.5f);
            // Both halves keep the corner order. The level limit bounds the output to
            // 2^maxSplitLevels triangles for each one that comes in.
            EmitTriangle(c, u, m, w, level + 1);
            EmitTriangle(c, m, v, w, level + 1);
            return;
        }
    }
    ScreenTriangle t;
    t.v[0] = Finish(c, a);
    t.v[1] = Finish(c, b);
    t.v[2] = Finish(c, d);
    Flatten(t, c.opt.flatTolerance);
    t.texture = c.texture;
    // The farthest corner is the sort key, so a triangle that reaches far back is drawn early.
    t.depth = std::max({a.view.z, b.view.z, d.view.z});
    // The position in the output is unique, which gives triangles of equal depth a fixed order.
    t.sequence = uint32_t(c.out.size());
    c.out.push_back(t);
}

// A fan around the first corner, valid because clipping keeps the polygon convex: five corners
// give three triangles, fewer than three give none.
void EmitPolygon(const Context& c, const Poly& p) {
    for (int i = 1; i + 1 < p.n; ++i) EmitTriangle(c, p.v[0], p.v[i], p.v[i + 1], 0);
}

// Cuts `p` along whole uv repeats so each piece maps into one copy of the texture.
void EmitTiled(const Context& c, const Poly& p) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < p.n; ++i) {
        lo = glm::min(lo, p.v[i].uv);
        hi = glm::max(hi, p.v[i].uv);
    }
    // Stops rounding from opening an extra tile: a highest u of 1.00001 still ends at 1, and a
    // lowest of 0.99999 starts at 1.
    const float eps = 1e-4f;
    int u0 = int(std::floor(lo.x + eps)), u1 = int(std::ceil(hi.x - eps));
    int v0 = int(std::floor(lo.y + eps)), v1 = int(std::ceil(hi.y - eps));
    // At least one tile each way: where every u is exactly 1, both bounds come out as 1 and the
    // loop would draw nothing.
    u1 = std::max(u1, u0 + 1);
    v1 = std::max(v1, v0 + 1);
    // Multiplied in 64 bits, since two large repeat counts can overflow an int.
    if (int64_t(u1 - u0) * int64_t(v1 - v0) > c.opt.maxTiles) {
        EmitPolygon(c, p);  // too many repeats to cut: the picture is stretched instead
        return;
    }
    Poly a, b, piece;
    for (int u = u0; u < u1; ++u) {
        Clip(p, a, [u](const CV& v) { return v.uv.x - float(u); });
        Clip(a, b, [u](const CV& v) { return float(u + 1) - v.uv.x; });
        if (b.n < 3) continue;
        for (int w = v0; w < v1; ++w) {
            // `b` holds the column's strip and is needed again for every row, so only `a` is
            // overwritten here.
            Clip(b, a, [w](const CV& v) { return v.uv.y - float(w); });
            Clip(a, piece, [w](const CV& v) { return float(w + 1) - v.uv.y; });
            if (piece.n < 3) continue;
            // Moves the piece into the first copy: u from 2 to 3 becomes 0 to 1.
            for (int i = 0; i < piece.n; ++i) piece.v[i].uv -= glm::vec2(float(u), float(w));
            EmitPolygon(c, piece);
        }
    }
}

}  // namespace

glm::vec4 LightVertex(const DrawList3D& list, const glm::vec3& worldPos, const glm::vec3& normal,
                      glm::vec4 color, bool lit) {
    if (lit) return Lit(color, DirectionalLight(list, normal) + PointLight(list, worldPos, normal));
    return glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
}

glm::vec4 ShadeVertex(const DrawList3D& list, const glm::vec3& worldPos, const glm::vec3& normal,
                      glm::vec4 color, bool lit, float depth) {
    return Fogged(list.fog, LightVertex(list, worldPos, normal, color, lit), depth);
}

void ProjectDrawList(const DrawList3D& list, std::vector<ScreenTriangle>& out,
                     const ProjectOptions& options) {
    // Keeps the capacity, so a vector reused each frame soon stops allocating.
    out.clear();
    const CameraInfo& cam = list.camera;
    if (cam.width <= 0 || cam.height <= 0) return;
    out.reserve(list.triangles.size());
    const float nearZ = cam.nearClip, farZ = cam.farClip;
    Poly poly, nearClipped, clipped;
    const bool pointLights = std::any_of(list.lights.begin(), list.lights.end(),
                                         [](const LightInfo& l) { return l.type == LightType::Point; });
    for (const Triangle3D& t : list.triangles) {
        glm::vec3 vp[3];
        for (int i = 0; i < 3; ++i) vp[i] = glm::vec3(cam.view * glm::vec4(t.v[i].position, 1.0f));
        // Everything on one side of a clip plane: nothing to draw.
        if (vp[0].z < nearZ && vp[1].z < nearZ && vp[2].z < nearZ) continue;
        if (vp[0].z > farZ && vp[1].z > farZ && vp[2].z > farZ) continue;
        // Entirely beyond one side of the picture.
        glm::vec4 cp[3];
        for (int i = 0; i < 3; ++i) cp[i] = cam.projection * glm::vec4(vp[i], 1.0f);
        // Compares with w instead of dividing, since a corner behind the eye has a negative w and
        // would change sides. All three corners must be beyond the same side; a triangle across a
        // corner of the picture goes on.
        auto allOutside = [&](auto outside) { return outside(cp[0]) && outside(cp[1]) && outside(cp[2]); };
        if (allOutside([](const glm::vec4& c) { return c.x > c.w; }) ||
            allOutside([](const glm::vec4& c) { return c.x < -c.w; }) ||
            allOutside([](const glm::vec4& c) { return c.y > c.w; }) ||
            allOutside([](const glm::vec4& c) { return c.y < -c.w; }))
            continue;
        if (!t.twoSided) {
            // Clockwise front faces: their face normal points back at the eye.
            glm::vec3 n = glm::cross(vp[1] - vp[0], vp[2] - vp[0]);
            // In perspective the eye is the origin, so vp[0] is the line of sight; in an
            // orthographic view every line of sight runs along z. Edge-on and zero-area triangles
            // give 0 and are dropped too.
            float facing = cam.orthographic ? n.z : glm::dot(n, vp[0]);
            if (facing >= 0) continue;
        }
        poly.n = 3;
        for (int i = 0; i < 3; ++i) poly.v[i] = CV{vp[i], t.v[i].position, t.v[i].color, t.v[i].uv};
        // Must come before the projection in Finish, which divides by a w that gets to 0 at the
        // eye.
        Clip(poly, nearClipped, [nearZ](const CV& v) { return v.view.z - nearZ; });
        Clip(nearClipped, clipped, [farZ](const CV& v) { return farZ - v.view.z; });
        if (clipped.n < 3) continue;
        // An index outside the texture list draws as plain colour.
        bool textured = t.texture >= 0 && size_t(t.texture) < list.textures.size();
        // Taken from the whole triangle before cutting, so all its pieces are lit alike and show
        // no seams.
        glm::vec3 normal = FaceNormal(t);
        Context c{list,
                  options,
                  out,
                  textured ? t.texture : -1,
                  t.lit,
                  normal,
                  t.lit ? DirectionalLight(list, normal) : glm::vec3(0.0f),
                  pointLights};
        if (textured)
            EmitTiled(c, clipped);
        else
            EmitPolygon(c, clipped);
    }
    // Far to near, in emission order at equal depth (std::sort needs no buffer, unlike
    // std::stable_sort).
    std::sort(out.begin(), out.end(), [](const ScreenTriangle& a, const ScreenTriangle& b) {
        return a.depth > b.depth || (a.depth == b.depth && a.sequence < b.sequence);
    });
}

}  // namespace eng
