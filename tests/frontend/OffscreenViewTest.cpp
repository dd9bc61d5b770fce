// The offscreen view's picture over its padded rows: every column up to the last holds the frame,
// with no shear from row to row, and the PNG is the picture's own size with the same pixels.
// Sizes it cannot make are refused and logged.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/OffscreenView.h"
#include "frontend/Render3D.h"
#include "frontend/ScenePass.h"

namespace eng::frontend {
namespace {

TEST(OffscreenView, PaddedRowsHoldThePictureToTheLastColumnAndThePngMatches) {
    // 37 pixels make a 148-byte row, which the view pads to 192 bytes.
    constexpr int kW = 37, kH = 9;
    Runtime rt;
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({1, 0, 0, 1});
    // A green wall over the right of the picture, from x = 10 (about column 28) past the edge.
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition({20, 0, 5});
    wall->GetTransform().SetLocalScale({20, 20, 1});
    auto* mr = wall->AddComponent<MeshRenderer>();
    mr->SetMesh("Quad");
    mr->GetMaterial().color = {0, 1, 0, 1};
    mr->GetMaterial().lit = false;

    OffscreenView view(kW, kH);
    ASSERT_TRUE(view.Ok());
    InstallRender3D();
    view.Render(rt);
    SetScenePass({});
    SetCameraTextureSource({});

    auto firstGreen = [&](int y) {
        for (int x = 0; x < kW; ++x)
            if (view.Pixel(x, y) == glm::u8vec4(0, 255, 0, 255)) return x;
        return -1;
    };
    const int edge = firstGreen(0);
    EXPECT_GT(edge, 20);
    EXPECT_LT(edge, kW - 3);
    for (int y = 0; y < kH; ++y) {
        EXPECT_EQ(firstGreen(y), edge) << "row " << y;
        EXPECT_EQ(view.Pixel(0, y), glm::u8vec4(255, 0, 0, 255)) << "row " << y;
        EXPECT_EQ(view.Pixel(kW - 1, y), glm::u8vec4(0, 255, 0, 255)) << "row " << y;
    }
    EXPECT_EQ(view.Pixel(kW, 0), glm::u8vec4(0));
    EXPECT_EQ(view.Pixel(0, kH), glm::u8vec4(0));

    const std::string png =
        (std::filesystem::temp_directory_path() / ("drift-offscreen-" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(view.SavePng(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, kW);
    EXPECT_EQ(back->h, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(back->pixels) + y * back->pitch)[x],
                back->format, &r, &g, &b, &a);
            ASSERT_EQ(glm::u8vec4(r, g, b, a), view.Pixel(x, y)) << x << "," << y;
        }
    SDL_FreeSurface(back);
}

TEST(OffscreenView, SizesItCannotMakeAreRefusedAndLogged) {
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-4, 10}, {1 << 30, 2}}) {
        LogCapture log;
        OffscreenView view(w, h);
        EXPECT_FALSE(view.Ok()) << w << " x " << h;
        EXPECT_TRUE(log.Contains("cannot make an offscreen surface")) << w << " x " << h;
        EXPECT_FALSE(view.SavePng("unused.png"));
        EXPECT_EQ(view.Pixel(0, 0), glm::u8vec4(0));
        Runtime rt;
        view.Render(rt);  // does nothing
    }
}

}  // namespace
}  // namespace eng::frontend
