/*
 * Declares a button component that pairs an asset of page links with the choice of one of them,
 * both exposed as settings.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "ui/socials_manager_so.hpp"

#include <array>

namespace bw {

// A button that opens one of the social pages.
class SocialLinkButton : public engine::Component {
public:
    enum class Link { Twitter = 0, Discord = 1, Zarvo = 2 };

    engine::Ref<SocialsManagerSO> socials;
    Link link = Link::Twitter;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("socials", &SocialLinkButton::socials),
                             engine::Setting("link", &SocialLinkButton::link));

    void Open() const;

protected:
    void Awake() override;
};

// A new page needs an entry here, a larger array size and a case in Open, which does nothing for a
// value it does not list.
constexpr std::array<engine::EnumEntry<SocialLinkButton::Link>, 3> EnumEntries(SocialLinkButton::Link) {
    return {{{SocialLinkButton::Link::Twitter, "Twitter"},
             {SocialLinkButton::Link::Discord, "Discord"},
             {SocialLinkButton::Link::Zarvo, "Zarvo"}}};
}

} // namespace bw
