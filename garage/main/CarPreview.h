// CarPreview: the shown car turning on the main page. It loads the car's model under the scene
// object "NewCarRoot", turns it about its vertical axis, and plays the light effects of the phase
// the turn has reached (front lights as the car faces the camera, back lights as it turns away),
// once per change of phase.
//
// The 3D pass draws under the UI, where the main page's backdrop covers it, so the preview has a
// camera of its own ("NewCarRoot/NewCarCamera", seeing only the layer "UICar") that draws into
// the target texture kCameraTexture; a raw image of the main page shows that picture. The root
// stands far below the race world, out of every other camera's view.
#pragma once

#include <array>

#include "engine/core/GameObject.h"

class PlayEffect;

enum class CarLightState {
    None,
    LightStart,
    LightLoop,
    LightEnd,
    LightBackStart,
    LightBackLoop,
    LightBackEnd
};

class CarPreview {
public:
    static constexpr float kStartYaw = 270;
    // The preview camera's picture, shown by the raw image "leftExpandNode/ChangeCar/CarView".
    static constexpr int kCameraTexture = 11;
    static constexpr int kTextureWidth = 200, kTextureHeight = 136;  // about the image's size

    CarPreview() = default;
    CarPreview(const CarPreview&) = delete;
    CarPreview& operator=(const CarPreview&) = delete;

    // Replaces the model by the one of car `carId` (none when the car has no model).
    void Load(int carId);
    // Shows or hides the model's root: it is drawn straight onto the screen by the UI camera, so
    // it is shown only while the main page is.
    void SetShown(bool shown);
    // Turns the model by -rotationSpeed * dt degrees and plays the effects of a new phase.
    void Tick(float dt);
    // The light phase of a local yaw in [0, 360].
    static CarLightState LightPhase(float yaw);

    float rotationSpeed = 24;  // degrees per second
    eng::Ref<eng::GameObject> m_CarModel, m_CarRoot;
    eng::Ref<eng::GameObject> Light_R, Light_L, Light_Back_R, Light_Back_L;
    CarLightState m_CurLightState = CarLightState::None;
    CarLightState m_LastLightState = CarLightState::None;
    float startShowTotalTime = 1;  // lifetime of "car_light_start"

private:
    void MakeRoot();
    void PlayLightEffect(CarLightState state);
    int m_layer = -1;  // "UICar"
    // Each phase's effect on each of its two lamps, built on its first play and played again
    // (the preview turns for as long as the main page shows).
    std::array<std::array<eng::Ref<PlayEffect>, 2>, 7> m_LightEffects;
};
