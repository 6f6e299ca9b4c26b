#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/engine/tween/tween_core.hpp"

#include <functional>

namespace engine {

// How a tweened value changes: the change from a start to an end, and the value at a fraction of it
// (fractions above 1 carry on for incremental loops and overshooting eases).
template <typename T>
struct TweenValueTraits {
    static T Change(const T& start, const T& end) { return end - start; }
    static T At(const T& start, const T& change, double fraction) {
        return start + change * static_cast<float>(fraction);
    }
};

// Rotations change by a delta rotation and follow the shortest arc.
template <>
struct TweenValueTraits<Quaternion> {
    static Quaternion Change(const Quaternion& start, const Quaternion& end) {
        glm::quat delta = glm::inverse(glm::quat(start)) * glm::quat(end);
        return delta.w < 0.0f ? -delta : delta;
    }
    static Quaternion At(const Quaternion& start, const Quaternion& change, double fraction) {
        const float angle = glm::angle(glm::quat(change));
        if (angle < 1e-6f) {
            return start;
        }
        const glm::quat step =
            glm::angleAxis(angle * static_cast<float>(fraction), glm::axis(glm::quat(change)));
        return glm::normalize(glm::quat(start) * step);
    }
};

// A tween of one value read and written through a getter and a setter.
template <typename T>
class ValueTween : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;

    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T endValue{};

    void ApplyFrom() override {
        _from = true;
        Capture(false);
        _capturedEarly = true;
        setter(_start);
    }

protected:
    void Capture(bool keepChange) override {
        if (_capturedEarly) {
            _capturedEarly = false;
            return;
        }
        const T current = getter();
        if (keepChange) {
            _start = current;
        } else if (_from) {
            _start = relative ? Traits::At(current, endValue, 1.0) : endValue;
            _change = Traits::Change(_start, current);
        } else {
            _start = current;
            _change = relative ? endValue : Traits::Change(current, endValue);
        }
    }

    void Render(double, double to, int loop, bool, bool) override {
        const double fraction = Fraction(to);
        const int passes = loopType == LoopType::Incremental ? loop : 0;
        setter(Traits::At(_start, _change, passes + fraction));
    }

    void Clear() override {
        TweenCore::Clear();
        getter = nullptr;
        setter = nullptr;
        endValue = T{};
        _from = false;
        _capturedEarly = false;
    }

private:
    T _start{};
    T _change{};
    bool _from = false;
    bool _capturedEarly = false;
};

} // namespace engine
