// RaceCarEffects: the look of a race car around its motion, built once per car from its object's
// named anchors: two wheel trails under the rear wheels ("Wheel_BL_R", "Wheel_BR_L"), exhaust
// puffs at every "texiaoguadian" anchor, spinning wheels that steer into a drift, a drift effect
// behind the car, headlights at "Light_R" and "Light_L" for night tracks, and a planar shadow.
// The car drives it through CarEffects; none of it feeds back into the motion.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "race/car/CarEffects.h"
#include "race/car/CarLightItem.h"
#include "race/car/CarWheel.h"

namespace eng {
class TrailRenderer;
}

class RaceCarEffects : public CarEffects {
public:
    // The wheels a car may have: front, back and the middle pair of six-wheeled cars; a car
    // spins the ones it has.
    static constexpr std::array<const char*, 6> WheelNameList = {"Wheel_FR", "Wheel_FL", "Wheel_BR",
                                                                 "Wheel_BL", "Wheel_ML", "Wheel_MR"};
    static constexpr std::array<const char*, 2> kTrailAnchors = {"Wheel_BL_R", "Wheel_BR_L"};
    static constexpr std::array<const char*, 2> kLightAnchors = {"Light_R", "Light_L"};
    static constexpr const char* kTailGasAnchor = "texiaoguadian";
    static constexpr const char* kTrailEffect = "TrialEffect";
    static constexpr const char* kTailGasEffect = "car_weiqi_1";
    static constexpr const char* kDriftEffect = "TX_TuoWei_1";
    static constexpr const char* kLightEffect = "light_night";
    // The front wheels steer with the car's turn rate (degrees of steer per degree per second of
    // yaw), up to kDriftSteer degrees: straight on they point ahead, in a drift into the turn.
    static constexpr float kDriftSteer = 25.0f;
    static constexpr float kSteerPerYawRate = 0.25f;
    static float SteerForYawRate(float degreesPerSecond);

    void OnStart() override;
    void Update() override;

    void InitEffects(const CarCfg& desc, bool isPlayer) override;
    void ShowTrails(bool show) override;
    void ShowTailGas(bool show) override;
    void SetWheelsSpin(bool spin) override;
    void UpdateWheels(float speed) override;
    void ShowDriftEffect(bool show) override;
    void EnableLight(bool on) override;

    void InitTrails();
    void InitTailGas();
    void InitWheels(float speed);
    void InitDriftEffect();
    void InitLights();

    const std::vector<eng::Ref<eng::TrailRenderer>>& Trails() const { return m_Trails; }
    const std::vector<eng::Ref<eng::GameObject>>& TailGas() const { return m_TailGas; }
    const std::vector<eng::Ref<CarWheel>>& Wheels() const { return m_Wheels; }
    eng::GameObject* DriftEffect() const { return m_DriftEffect.Get(); }
    const std::vector<CarLightItem>& Lights() const { return m_Lights; }
    bool TrailsShown() const { return m_trailsShown; }

private:
    float m_lastYaw = 0;

    std::vector<eng::Ref<eng::TrailRenderer>> m_Trails;
    std::vector<eng::Ref<eng::GameObject>> m_TailGas;
    std::vector<eng::Ref<CarWheel>> m_Wheels;
    eng::Ref<eng::GameObject> m_DriftEffect;
    std::vector<CarLightItem> m_Lights;
    bool m_trailsShown = false;
};
