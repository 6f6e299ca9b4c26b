#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/time/routine.hpp"
#include "toolbox/typed_vars.hpp"

namespace bw {

// Moves the graphics quality level one step down when the measured frame rate stays low and one step up
// when it stays high enough, with the target frame rate to match (60 above the lowest level, 30 on it).
// The player's forced-low switch and a pinned level in the scene stop the adaptation.
class QualityManager : public engine::Component {
public:
    engine::Ref<IntVar> averageFPS;
    engine::Ref<BoolVar> isForcedLowQuality;
    int initTargetFPS = 60;
    int initTolerance = 15;
    int intervalOfMeasure = 5;
    int maxSuccessiveFPS = 15;
    bool isForcedQuality = false;
    int forcedQualityLevel = 0;
    bool isLog = false;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("averageFPS", &QualityManager::averageFPS),
                             engine::Setting("isForcedLowQuality", &QualityManager::isForcedLowQuality),
                             engine::Setting("initTargetFPS", &QualityManager::initTargetFPS),
                             engine::Setting("initTolerance", &QualityManager::initTolerance),
                             engine::Setting("intervalOfMeasure", &QualityManager::intervalOfMeasure),
                             engine::Setting("maxSuccessiveFPS", &QualityManager::maxSuccessiveFPS),
                             engine::Setting("isForcedQuality", &QualityManager::isForcedQuality),
                             engine::Setting("forcedQualityLevel", &QualityManager::forcedQualityLevel),
                             engine::Setting("isLog", &QualityManager::isLog));

    void SetQualityLevel();
    void UpdateQualityLevel();
    void OnForcedLowQualityChange();

    int currentQualityLevel() const { return _currentQualityLevel; }
    int targetFPS() const { return _targetFPS; }
    int tolerance() const { return _tolerance; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    bool ForcedLow() const { return isForcedLowQuality && isForcedLowQuality->v(); }
    engine::Routine SetQualityLevelAtEndOfFrame();
    void Examine(int average);

    engine::Ref<engine::Camera> _mainCam;
    int _successiveLowFPS = 0;
    int _successiveHighFPS = 0;
    int _currentQualityLevel = 0;
    int _previousQualityLevel = 0;
    int _targetFPS = 0;
    int _tolerance = 0;
};

} // namespace bw
