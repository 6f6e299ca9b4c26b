#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/button.hpp"

namespace bw {

// A button component that takes the button on its own object when created and answers its clicks while
// enabled.
class OwnButtonClick : public engine::Component {
public:
    virtual void OnClick() = 0;

protected:
    void Awake() override { _button = GetComponent<engine::Button>(); }
    void OnEnable() override {
        if (_button != nullptr) {
            _button->onClick.AddListener([this] { OnClick(); }, this);
        }
    }
    void OnDisable() override {
        if (_button != nullptr) {
            _button->onClick.RemoveListeners(this);
        }
    }

    engine::Button* _button = nullptr;
};

} // namespace bw
