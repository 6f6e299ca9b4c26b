/*
 * Moves the engine's quality level up or down to keep the average frame rate near a target. Awake
 * sets the initial target, and Start launches a coroutine that picks the first level at the end of
 * the frame. Update then passes the average to Examine at intervals, which shifts the level by one
 * after enough samples in a row on the same side. Level changes go through UpdateQualityLevel,
 * which also sets the target and tolerance that later samples are judged by.
 */
#include "services/quality_manager.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/render/quality_settings.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/time/waits.hpp"

namespace bw {

void QualityManager::Awake() {
    if (!_mainCam) {
        _mainCam = engine::Ref<engine::Camera>(engine::Camera::main());
        if (!_mainCam) {
            engine::Log::Error("There is no main camera!", this);
            SetEnabled(false);
        }
    }
    _targetFPS = initTargetFPS;
    _tolerance = initTolerance;
    engine::QualitySettings::SetTargetFrameRate(initTargetFPS);
}

void QualityManager::OnEnable() {
    if (isForcedLowQuality) {
        isForcedLowQuality->AddOnChange(Action::Bind<&QualityManager::OnForcedLowQualityChange>(this));
    }
}

void QualityManager::OnDisable() {
    if (isForcedLowQuality) {
        isForcedLowQuality->RemoveOnChange(Action::Bind<&QualityManager::OnForcedLowQualityChange>(this));
    }
}

void QualityManager::Start() {
    StartCoroutine(SetQualityLevelAtEndOfFrame());
}

engine::Routine QualityManager::SetQualityLevelAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    SetQualityLevel();
}

void QualityManager::SetQualityLevel() {
    if (isForcedQuality) {
        _currentQualityLevel = forcedQualityLevel;
    } else if (ForcedLow()) {
        _currentQualityLevel = 0;
    } else {
        _currentQualityLevel = engine::QualitySettings::GetQualityLevel();
    }
    UpdateQualityLevel();
}

void QualityManager::UpdateQualityLevel() {
    const bool lowest = _currentQualityLevel <= 0;
    _targetFPS = lowest ? 30 : 60;
    engine::QualitySettings::SetTargetFrameRate(_targetFPS);
    _tolerance = lowest ? initTolerance / 2 : initTolerance;
    // Forced low quality wins here even over a forced level.
    engine::QualitySettings::SetQualityLevel(ForcedLow() ? 0 : _currentQualityLevel, true);
    if (isLog) {
        const auto& names = engine::QualitySettings::names();
        // A level outside the list of names is logged as a number.
        const bool named = _currentQualityLevel >= 0 && _currentQualityLevel < static_cast<int>(names.size());
        engine::Log::Message("Quality level set to " +
                                 (named ? names[static_cast<std::size_t>(_currentQualityLevel)]
                                        : std::to_string(_currentQualityLevel)),
                             this);
    }
}

void QualityManager::Update() {
    // The interval must be positive because it is the divisor below.
    if (ForcedLow() || isForcedQuality || !averageFPS || intervalOfMeasure <= 0) {
        return;
    }
    if (engine::Time::frameCount() % intervalOfMeasure == 0) {
        Examine(averageFPS->v());
    }
}

void QualityManager::Examine(int average) {
    const int highest = static_cast<int>(engine::QualitySettings::names().size()) - 1;
    // With a target of 60 and a tolerance of 5, an average of 54 counts as low and 55 as high.
    if (average < _targetFPS - _tolerance) {
        ++_successiveLowFPS;
        // A sample on one side restarts the other side's count, so only unbroken runs change the
        // level.
        _successiveHighFPS = 0;
        if (_currentQualityLevel > 0 && _successiveLowFPS >= maxSuccessiveFPS) {
            // Starting again from zero gives the new level a full run of samples before the next
            // drop.
            _successiveLowFPS = 0;
            --_currentQualityLevel;
            UpdateQualityLevel();
        }
        return;
    }
    _successiveLowFPS = 0;
    ++_successiveHighFPS;
    if (_currentQualityLevel < highest && _successiveHighFPS >= maxSuccessiveFPS) {
        _successiveHighFPS = 0;
        ++_currentQualityLevel;
        UpdateQualityLevel();
    }
}

void QualityManager::OnForcedLowQualityChange() {
    if (ForcedLow()) {
        // Saved first, as SetQualityLevel overwrites the current level; switching the force off
        // restores it.
        _previousQualityLevel = _currentQualityLevel;
        SetQualityLevel();
    } else {
        _currentQualityLevel = _previousQualityLevel;
        UpdateQualityLevel();
    }
}

} // namespace bw
