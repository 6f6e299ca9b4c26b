#pragma once

#include "platform/engine/tween/tween.hpp"

#include <functional>

namespace engine {

class SequenceCore;

// A handle to a sequence: a timeline of tweens, intervals and callbacks played as one tween.
//     Sequence s = DOTween::Sequence();
//     s.Append(DOLocalMove(t, up, 0.5f)).Join(DOScale(t, 2.0f, 0.5f)).AppendCallback([] { ... });
// Steps are placed while the sequence has not started yet; a step that already started, or already
// belongs to a sequence, is refused with a warning.
class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;

    operator Tween() const { return Tween(Live()); }

    // At the current end of the timeline.
    Sequence& Append(const Tween& step);
    // At the start of the step placed last, so both play together.
    Sequence& Join(const Tween& step);
    Sequence& Insert(float atSec, const Tween& step);
    Sequence& AppendInterval(float intervalSec);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSec, std::function<void()> callback);

private:
    SequenceCore* Timeline() const;
    Sequence& Place(double atSec, const Tween& step);
};

} // namespace engine
