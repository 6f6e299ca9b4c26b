/*
 * Opens the social page chosen by link when the button on the same object is clicked. Without a
 * socials asset, or without a button, a click does nothing.
 */
#include "ui/social_link_button.hpp"

#include "platform/engine/ui/button.hpp"

namespace bw {

void SocialLinkButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { Open(); }, this);
    }
}

void SocialLinkButton::Open() const {
    if (!socials) {
        return;
    }
    switch (link) {
    case Link::Twitter:
        socials->OpenTwitter();
        break;
    case Link::Discord:
        socials->OpenDiscord();
        break;
    case Link::Zarvo:
        socials->OpenZarvo();
        break;
    }
}

} // namespace bw
