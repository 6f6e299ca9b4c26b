/*
 * Keeps trigger and bool values by hashed name and turns a trigger that has a clip into a tween of
 * the object's scale. SetTrigger asks the controller for a clip: without one the trigger is stored
 * until reset, with one Play replaces the running sequence. Setting, resetting and rebinding also
 * go through Record into a fixed ring, which calls() unrolls for TriggerNames.
 */
#include "platform/engine/render/animator.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

// Shared by all animators. Entries are never erased, so the views HashToString returns stay valid
// as the map grows.
std::unordered_map<int, std::string>& KnownNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    const auto id = static_cast<int>(hash);
    // If two names share a hash, the first one registered stays.
    KnownNames().try_emplace(id, name);
    return id;
}

std::string_view Animator::HashToString(int id) {
    auto found = KnownNames().find(id);
    return found == KnownNames().end() ? std::string_view() : std::string_view(found->second);
}

void Animator::SetTrigger(int id) {
    Record({CallKind::SetTrigger, id, true});
    const AnimationClip* clip = controller ? controller->ClipFor(id) : nullptr;
    if (clip == nullptr) {
        _triggers[id] = true;
        return;
    }
    // Consumed by its clip: an entry is cleared, none is made (an absent trigger reads as not set).
    if (auto found = _triggers.find(id); found != _triggers.end()) {
        found->second = false;
    }
    Play(*clip);
}

void Animator::Play(const AnimationClip& clip) {
    // Finds the earlier sequence by the target that SetTarget gives it below.
    DOKill(this);
    Transform& animated = transform();
    Sequence sequence = DOTween::Sequence();
    float at = 0.0f;
    for (const ScaleKey& key : clip.scaleKeys) {
        // Key times are absolute but tweens take durations: keys at 0, 0.2 and 0.5 last 0, 0.2 and
        // 0.3 seconds. A key out of time order gets a duration of zero.
        sequence.Append(DOScale(animated, key.scale, std::max(0.0f, key.time - at)));
        at = std::max(at, key.time);
    }
    if (clip.deactivateAtEnd) {
        // Held as a Ref and checked when the callback runs, since the object may be gone by then.
        Ref<GameObject> animatedObject(gameObject());
        sequence.AppendCallback([animatedObject] {
            if (animatedObject) {
                animatedObject->SetActive(false);
            }
        });
    }
    sequence.SetTarget(this).SetLink(gameObject());
}

void Animator::ResetTrigger(int id) {
    _triggers[id] = false;
    Record({CallKind::ResetTrigger, id, false});
}

bool Animator::IsTriggerSet(int id) const {
    auto found = _triggers.find(id);
    return found != _triggers.end() && found->second;
}

void Animator::SetBool(int id, bool value) {
    _bools[id] = value;
    Record({CallKind::SetBool, id, value});
}

bool Animator::GetBool(int id) const {
    auto found = _bools.find(id);
    return found != _bools.end() && found->second;
}

void Animator::Rebind() {
    _triggers.clear();
    _bools.clear();
    Record({CallKind::Rebind, 0, false});
}

void Animator::Record(const Call& call) {
    _calls[_callCount % CALL_HISTORY] = call;
    ++_callCount;
}

std::vector<Animator::Call> Animator::calls() const {
    // After 40 calls, 32 are kept: `i` runs from 8 to 39, reading slots 8 to 31 and then 0 to 7,
    // so the oldest comes first.
    const std::size_t kept = std::min(_callCount, CALL_HISTORY);
    std::vector<Call> ordered;
    ordered.reserve(kept);
    for (std::size_t i = _callCount - kept; i < _callCount; ++i) {
        ordered.push_back(_calls[i % CALL_HISTORY]);
    }
    return ordered;
}

std::vector<std::string> Animator::TriggerNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls()) {
        if (call.kind == CallKind::SetTrigger) {
            names.emplace_back(HashToString(call.id));
        }
    }
    return names;
}

} // namespace engine
