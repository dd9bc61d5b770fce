/*
 * Draws two PNG pictures for each row of the car table: a larger one with a ground shadow and a
 * smaller one without. RenderAll reads the table into rows, has Shoot draw both pictures of a row
 * and saves them, and the first failure ends the work. Shoot builds a scene of its own with a
 * light, the car and one or two cameras that draw into the same target texture, then reads that
 * texture back as the picture. A picture of width 0 means failure, with the reason in the error
 * string passed down through the calls.
 */
#include "app/CarPictures.h"

#include <cmath>
#include <filesystem>
#include <glm/glm.hpp>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/res/Resources.h"
#include "frontend/CameraPicture.h"

namespace CarPictures {

namespace {

// The id of the one target texture: the cameras draw into it and Shoot reads the picture from it,
// so both sides must use the same number.
constexpr int kTexture = 1;
// The target is this many times larger than the picture on each side: a 130 x 90 picture is drawn
// at 780 x 540.
constexpr int kSupersample = 6;
// Car and shadow sit on layers of their own because each camera's culling mask holds a single
// layer bit, which lets the shadow be drawn first and the car over it.
constexpr int kCarLayer = 29, kShadowLayer = 30;
// The view: from ahead and to the left of the car, looking down a little, orthographic so that
// every level is drawn at one scale.
constexpr float kYaw = 125, kPitch = 24;
constexpr float kOrthoSize = 1.72f;
const glm::vec3 kLookAt{0.05f, 0.5f, 0.0f};

// The culling mask goes by each object's own layer, so a child left on its old layer would be
// missing from the picture.
void SetLayerRecursive(eng::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (const auto& child : go.Children()) SetLayerRecursive(*child, layer);
}

// The shadow and car cameras get the same pose, size and target here; only layer, depth and
// clearing differ, so the two drawings line up.
eng::Camera* AddCamera(const char* name, int layer, float depth, eng::CameraClearFlags clear, int w, int h) {
    eng::GameObject* go = eng::GameObject::Create(name);
    eng::Transform& t = go->GetTransform();
    t.SetEulerAngles({kPitch, kYaw, 0});
    // Steps back 30 units against the view direction, which keeps kLookAt in the centre and well
    // inside the clip range of 1 to 60. The angles must be set first, since Forward depends on
    // them.
    t.SetPosition(kLookAt - t.Forward() * 30.0f);
    eng::Camera* cam = go->AddComponent<eng::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(kOrthoSize);
    cam->SetNearClipPlane(1);
    cam->SetFarClipPlane(60);
    cam->SetClearFlags(clear);
    // Alpha 0 keeps the area around the car see-through.
    cam->SetBackgroundColor({0, 0, 0, 0});
    cam->SetCullingMask(1 << layer);
    cam->SetDepth(depth);
    cam->SetTargetTexture(kTexture, w * kSupersample, h * kSupersample);
    return cam;
}

// One picture of the car template `model`, `w` x `h`, with or without its ground shadow.
eng::frontend::RgbaPicture Shoot(const std::string& model, int w, int h, bool groundShadow,
                                 std::string& error) {
    eng::Runtime rt;
    rt.SetScreenSize(w, h);
    eng::RenderSettings& rs = eng::RenderSettings::Of(rt);
    rs.ambientLight = glm::vec4(0.5f, 0.5f, 0.52f, 1);
    rs.fog = false;
    eng::GameObject* sun = eng::GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50, 150, 0});
    eng::Light* light = sun->AddComponent<eng::Light>();
    light->SetType(eng::LightType::Directional);
    light->SetIntensity(0.75f);

    eng::GameObject* car = eng::Resources::Instantiate("Prefab/Car/" + model, nullptr);
    if (!car) {
        error = "no car template Prefab/Car/" + model;
        return {};
    }
    SetLayerRecursive(*car, kCarLayer);
    if (groundShadow) {
        eng::GameObject* shadow = eng::GameObject::Create("GroundShadow");
        shadow->SetLayer(kShadowLayer);
        shadow->GetTransform().SetPosition({0, 0.01f, 0});
        // Turned 90 degrees about x the quad lies flat, so its local y, scaled to 5.0, runs along
        // the world's z, and 2.6 is its width along x.
        shadow->GetTransform().SetEulerAngles({90, 0, 0});
        shadow->GetTransform().SetLocalScale({2.6f, 5.0f, 1});
        auto* mr = shadow->AddComponent<eng::MeshRenderer>();
        mr->SetMesh("Quad");
        eng::Material& m = mr->GetMaterial();
        m.color = {0, 0, 0, 0.55f};
        m.lit = false;
        m.mainTexture = "Texture/Effect/puff";
        AddCamera("ShadowCamera", kShadowLayer, 0, eng::CameraClearFlags::SolidColor, w, h);
    }
    // Depth 1 puts this camera after the shadow camera at depth 0. With a shadow it must not
    // clear, or the shadow would be wiped; without one it is the only camera and has to clear the
    // target itself.
    AddCamera("CarCamera", kCarLayer, 1,
              groundShadow ? eng::CameraClearFlags::Nothing : eng::CameraClearFlags::SolidColor, w, h);
    eng::frontend::RgbaPicture pic = eng::frontend::RenderCameraPicture(rt, kTexture, w, h, kSupersample);
    if (!pic.width) error = "the car " + model + " was not drawn";
    return pic;
}

struct CarRow {
    std::string model, icon;
};

// The "model" and "icon" columns of the car table. The game's table store lives in a game
// context, which this mode does not start; the table is simple enough to read here: tab-separated
// cells under a header row, an empty cell taking the first row's.
std::vector<CarRow> ReadCarTable() {
    std::vector<CarRow> rows;
    const std::optional<std::string> text = eng::Resources::LoadText("Data/car");
    // A missing table, a missing header and a missing column all give an empty list, which
    // RenderAll reports with one message.
    if (!text) return rows;
    std::istringstream in(*text);
    std::string line;
    // Starts with one cell and adds another at each tab, so empty cells keep their place: "a",
    // tab, tab, "b" gives "a", "" and "b". Carriage returns are dropped, or the last header name
    // of a file with Windows line ends would not match.
    auto cells = [](const std::string& l) {
        std::vector<std::string> out(1);
        for (char c : l) {
            if (c == '\t')
                out.emplace_back();
            else if (c != '\r')
                out.back() += c;
        }
        return out;
    };
    if (!std::getline(in, line)) return rows;
    const std::vector<std::string> header = cells(line);
    // The header's size stands for "not found", as no real index reaches it.
    size_t model = header.size(), icon = header.size();
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "model") model = i;
        if (header[i] == "icon") icon = i;
    }
    if (model == header.size() || icon == header.size()) return rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> c = cells(line);
        // The first cell decides whether a line counts as a row, so blank lines are passed over.
        if (c.empty() || c[0].empty()) continue;
        // A line with fewer cells than the header reads as having empty cells at its end.
        CarRow r{model < c.size() ? c[model] : "", icon < c.size() ? c[icon] : ""};
        // The defaults come from the first row kept; that row has nothing to fall back on, so its
        // own empty cells stay empty.
        if (!rows.empty()) {
            if (r.model.empty()) r.model = rows.front().model;
            if (r.icon.empty()) r.icon = rows.front().icon;
        }
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

bool RenderAll(const std::string& dir, std::string& error) {
    eng::RegisterRenderComponents();  // the car templates are made of mesh renderers
    const std::vector<CarRow> rows = ReadCarTable();
    bool ok = !rows.empty();
    if (!ok) error = "no car table Data/car with the columns model and icon";
    namespace fs = std::filesystem;
    for (const CarRow& row : rows) {
        // A failed save below only clears ok; the loop ends here on the next pass.
        if (!ok) break;
        const std::string& model = row.model;
        const std::string& icon = row.icon;
        eng::frontend::RgbaPicture pic = Shoot(model, kCarWidth, kCarHeight, true, error);
        // The small picture keeps the car's colours: pages that show a locked car tint it black.
        eng::frontend::RgbaPicture sil = Shoot(model, kShadowWidth, kShadowHeight, false, error);
        // Both pictures must have been drawn before either is written, so a car that fails here
        // leaves no new file.
        if (!pic.width || !sil.width) {
            ok = false;
            break;
        }
        const std::string carFile = (fs::path(dir) / "Cars" / (icon + ".png")).string();
        const std::string silFile = (fs::path(dir) / "Shadow" / ("shadow_" + icon + ".png")).string();
        if (!eng::frontend::SavePicturePng(pic, carFile) || !eng::frontend::SavePicturePng(sil, silFile)) {
            error = "cannot write " + carFile;
            ok = false;
        }
    }
    return ok;
}

}  // namespace CarPictures
