#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/material.hpp"
#include "sdk/model/account_records.hpp"

#include <memory>
#include <string>

namespace bw {

// The rider's Limited and Epic skins: the skin of the player's avatar of that rarity, downloaded, unless
// the player chose the default skin for it (stored under "Default{0}Skin").
class AvatarSkinManager : public engine::Component {
public:
    using TexturePtr = std::shared_ptr<const engine::Texture2D>;

    engine::Ref<engine::Material> limitedMaterial;
    engine::Ref<engine::Material> epicMaterial;
    // Scene files have no texture values yet: the default textures are set in code.
    TexturePtr limitedTexture;
    TexturePtr epicTexture;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("limitedMaterial", &AvatarSkinManager::limitedMaterial),
                             engine::Setting("epicMaterial", &AvatarSkinManager::epicMaterial));

    // "DefaultLimitedSkin", "DefaultEpicSkin"...
    static std::string DefaultSkinKey(Rarity rarity);
    static bool IsDefaultSkin(Rarity rarity);
    // The skin of the first avatar of `rarity` in the wallet that has one; "" when none has.
    static std::string SkinUrl(const bw::Wallet& wallet, Rarity rarity);

    void SwitchCurrentDefaultSkin();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnUserUpdated(const User* user);
    void ApplySkin(const bw::Wallet& wallet, Rarity rarity);
    engine::Material* MaterialOf(Rarity rarity) const;
    const TexturePtr& DefaultTextureOf(Rarity rarity) const;
    static const bw::Wallet* WalletWithAvatars(const User* user);

    TexturePtr _limitedOriginal;
    TexturePtr _epicOriginal;
};

} // namespace bw
