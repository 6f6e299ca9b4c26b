#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/text.hpp"

#include <string>

namespace bw {

// Shows every sign-in or sign-up error in its label while enabled.
class ZarvoAuthErrorTextListener : public engine::Component {
protected:
    void Awake() override { _text = GetComponent<engine::Text>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAuthError(std::string message);

    engine::Text* _text = nullptr;
};

} // namespace bw
