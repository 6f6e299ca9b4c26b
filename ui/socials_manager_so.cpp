/*
 * Turns the configured name and links into addresses and opens them through one common method,
 * which logs the missing setting's name when the address is empty.
 */
#include "ui/socials_manager_so.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/input/device.hpp"

namespace bw {

void SocialsManagerSO::OpenTwitter() const {
    // An empty name must give an empty address; the bare profile prefix would pass the check in
    // Open.
    Open(twitterName.empty() ? std::string() : TWITTER_PROFILE + twitterName, "twitterName");
}

void SocialsManagerSO::OpenDiscord() const {
    Open(discordInviteLink, "discordInviteLink");
}

void SocialsManagerSO::OpenZarvo() const {
    Open(guideLink, "guideLink");
}

void SocialsManagerSO::Open(const std::string& url, const char* what) const {
    if (url.empty()) {
        engine::Log::Warning(std::string("SocialsManagerSO: ") + what + " is not set", this);
        return;
    }
    engine::Application::OpenURL(url);
}

} // namespace bw
