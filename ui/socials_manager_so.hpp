#pragma once

#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"

#include <string>

namespace bw {

// The maker's social pages, opened in the system browser.
class SocialsManagerSO : public engine::DataAsset {
public:
    static constexpr const char* TWITTER_PROFILE = "https://twitter.com/";

    std::string twitterName;
    std::string discordName;
    std::string discordInviteLink;
    std::string guideLink;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("twitterName", &SocialsManagerSO::twitterName),
                             engine::Setting("discordName", &SocialsManagerSO::discordName),
                             engine::Setting("discordInviteLink", &SocialsManagerSO::discordInviteLink),
                             engine::Setting("guideLink", &SocialsManagerSO::guideLink));

    void OpenTwitter() const;
    void OpenDiscord() const;
    void OpenZarvo() const;

private:
    // An unset link is reported instead of opening an empty page.
    void Open(const std::string& url, const char* what) const;
};

} // namespace bw
