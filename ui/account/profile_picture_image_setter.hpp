#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/image.hpp"
#include "sdk/model/account_records.hpp"

namespace bw {

// Shows the cached user's profile picture on its image, downloaded again at each user update while
// enabled.
class ProfilePictureImageSetter : public engine::Component {
protected:
    void Awake() override { _image = GetComponent<engine::Image>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUserUpdated(const User* user);

    engine::Image* _image = nullptr;
};

} // namespace bw
