#pragma once

#include "platform/engine/tween/tween_core.hpp"

#include <functional>
#include <vector>

namespace engine {

// A timeline of tweens and callbacks. The sequence drives its steps itself: a step is never stepped by the
// service, and a step's start values are read when the timeline first reaches it.
class SequenceCore final : public TweenCore {
public:
    // False (and nothing changes) for a step that already started, sits in another sequence, or is this one.
    bool Insert(double atSec, TweenCore& step);
    void InsertCallback(double atSec, std::function<void()> callback);
    double EndSec() const { return _endSec; }
    double LastStartSec() const { return _lastStartSec; }
    void ExtendTo(double endSec);

    double LoopDuration() const override { return _endSec; }

    template <typename Visit>
    void ForEachStep(Visit visit) const {
        for (const Item& item : _items) {
            if (item.step != nullptr) {
                visit(*item.step);
            }
        }
    }

protected:
    void Capture(bool) override {}
    void Render(double from, double to, int loop, bool passStart, bool withCallbacks) override;
    void ResetForNewPass() override;
    void BeginIncrementalPass() override;
    void Clear() override;

private:
    struct Item {
        double startSec = 0.0;
        TweenCore* step = nullptr; // null for a callback
        std::function<void()> callback;
    };

    void Add(Item item);
    bool RenderForward(Item& item, double from, double to, bool passStart, bool withCallbacks);
    bool RenderBackward(Item& item, double from, double to, bool withCallbacks);

    std::vector<Item> _items; // by start time, then in the order they were added
    double _endSec = 0.0;
    double _lastStartSec = 0.0;
};

} // namespace engine
