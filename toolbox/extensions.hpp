#pragma once

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/math/random.hpp"
#include "toolbox/value_text.hpp"

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
}

namespace bw {

// Static helpers: index arithmetic, random picks, shuffling, and the text formats of currency and time.
struct Extensions {
    static float Normalize(float x, float min, float max) { return (x - min) / (max - min); }
    static bool CollidesWith(int layerMask, int layer) {
        return (static_cast<unsigned>(layerMask) >> (static_cast<unsigned>(layer) % 32u) & 1u) != 0;
    }

    // A copy of `first` without, for each element of `second` that it contains, the first equal element left.
    template <class T>
    static std::vector<T> Except(const std::vector<T>& first, const std::vector<T>& second) {
        std::vector<T> result = first;
        for (const T& item : second) {
            for (auto it = result.begin(); it != result.end(); ++it) {
                if (*it == item) {
                    result.erase(it);
                    break;
                }
            }
        }
        return result;
    }

    // Gives `rect` the width and height of `other`'s rectangle, keeping rect's own anchors, and other's
    // anchored position.
    static void SetSizeWithCurrentAnchors(engine::RectTransform& rect, const engine::RectTransform& other);

    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class K, class V>
    static const std::pair<const K, V>& GetRandom(const std::map<K, V>& dictionary) {
        auto it = dictionary.begin();
        std::advance(it, engine::Random::Range(0, static_cast<int>(dictionary.size())));
        return *it;
    }
    // A float in [v.x, v.y], both ends included.
    static float RandomInside(const engine::Vector2& v) { return engine::Random::Range(v.x, v.y); }
    // An int in [min, max), upper end excluded.
    static int RandomInside(int min, int max) { return engine::Random::Range(min, max); }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // True when `component` is set or could be found on c's game object; warns when not found.
    template <class T>
    static bool LazyGetComponent(const engine::Component& c, T*& component) {
        if (component != nullptr) {
            return true;
        }
        component = c.GetComponent<T>();
        if (component == nullptr) {
            engine::Log::Warning("Component of type " + WithoutNamespace(FullTypeName(typeid(T))) +
                                 " not found on " + c.gameObject().name);
            return false;
        }
        return true;
    }
    template <class T>
    static T& GetOrAddComponent(const engine::Component& c) {
        if (T* found = c.GetComponent<T>()) {
            return *found;
        }
        return c.gameObject().AddComponent<T>();
    }

    // Steps the index left or right and wraps it into [0, maxIndex).
    static void MoveIndex(int& index, bool left, int maxIndex);
    // Wraps the index into [0, maxIndex); a negative remainder becomes maxIndex - 1.
    static void ModIndex(int& index, int maxIndex);
    template <class T>
    static T AtModIndex(const std::vector<T>& array, int index) {
        if (array.empty()) {
            engine::Log::Warning("AtModIndex called on empty array");
            return T{};
        }
        ModIndex(index, static_cast<int>(array.size()));
        return array[static_cast<std::size_t>(index)];
    }

    // "1,234.5<sprite index=1>": grouped, at most two decimals, then the zip (isDoge) or gem icon.
    static std::string ToCurrencyString(float value, bool isDoge);
    static std::string ToCurrencyString(double value, bool isDoge) {
        return ToCurrencyString(static_cast<float>(value), isDoge);
    }
    // "2:05" for 125.7 seconds.
    static std::string ToTimeString(float seconds);
    // "1D 02:03:04"; the day part only when showZeroDay or at least one day.
    static std::string ToTimeString(std::chrono::seconds span, bool showZeroDay);
};

} // namespace bw
