/*
 * Swaps the main textures of the Limited and Epic materials. OnEnable records the original
 * textures and subscribes to user updates, Start puts in the default textures, and each update
 * with avatars applies a skin per rarity. OnDisable restores the originals and unsubscribes. The
 * player's choice of the default skin is a stored flag, read again whenever a skin is applied.
 */
#include "ui/account/avatar_skin_manager.hpp"

#include "sdk/account/zarvo_user.hpp"
#include "sdk/api/image_downloader.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/model/enums.hpp"
#include "toolbox/encrypted_prefs.hpp"

namespace bw {

// The rarity's member name is part of the stored key, so renaming a member would cut players off
// from their saved choice.
std::string AvatarSkinManager::DefaultSkinKey(Rarity rarity) {
    return "Default" + std::string(MemberName(rarity)) + "Skin";
}

bool AvatarSkinManager::IsDefaultSkin(Rarity rarity) {
    return EncryptedPrefs::GetBool(DefaultSkinKey(rarity));
}

std::string AvatarSkinManager::SkinUrl(const bw::Wallet& wallet, Rarity rarity) {
    if (wallet.Avatars) {
        for (const Avatar& avatar : *wallet.Avatars) {
            // A missing URL and an empty one are treated alike, and the search moves on to the
            // next avatar of that rarity. The test also guarantees that the dereference below has
            // a value.
            if (avatar.Rarity == rarity && !avatar.SkinUrl.value_or("").empty()) {
                return std::string(*avatar.SkinUrl);
            }
        }
    }
    return "";
}

// The pointer is borrowed from the user's record, so it must not be kept. Null means no user, no
// wallet or no avatar list, and callers then leave the materials as they are.
const bw::Wallet* AvatarSkinManager::WalletWithAvatars(const User* user) {
    return user != nullptr && user->Wallet && user->Wallet->Avatars ? user->Wallet.Get() : nullptr;
}

void AvatarSkinManager::OnEnable() {
    // Recorded before this component replaces any texture, because OnDisable writes these back. A
    // missing material records null.
    _limitedOriginal = limitedMaterial ? limitedMaterial->mainTexture : nullptr;
    _epicOriginal = epicMaterial ? epicMaterial->mainTexture : nullptr;
    ZarvoUser::OnUserUpdated.Add(ActionOf<const User*>::Bind<&AvatarSkinManager::OnUserUpdated>(this));
}

void AvatarSkinManager::OnDisable() {
    if (limitedMaterial) {
        limitedMaterial->mainTexture = _limitedOriginal;
    }
    if (epicMaterial) {
        epicMaterial->mainTexture = _epicOriginal;
    }
    ZarvoUser::OnUserUpdated.Remove(ActionOf<const User*>::Bind<&AvatarSkinManager::OnUserUpdated>(this));
}

void AvatarSkinManager::Start() {
    if (limitedMaterial) {
        limitedMaterial->mainTexture = limitedTexture;
    }
    if (epicMaterial) {
        epicMaterial->mainTexture = epicTexture;
    }
}

void AvatarSkinManager::OnUserUpdated(const User* user) {
    if (const bw::Wallet* wallet = WalletWithAvatars(user)) {
        ApplySkin(*wallet, Rarity::Limited);
        ApplySkin(*wallet, Rarity::Epic);
    }
}

engine::Material* AvatarSkinManager::MaterialOf(Rarity rarity) const {
    switch (rarity) {
    case Rarity::Limited:
        return limitedMaterial.get();
    case Rarity::Epic:
        return epicMaterial.get();
    // Other rarities have no material here; the null makes ApplySkin return early.
    default:
        return nullptr;
    }
}

const AvatarSkinManager::TexturePtr& AvatarSkinManager::DefaultTextureOf(Rarity rarity) const {
    // Anything but Limited gets the Epic texture. ApplySkin gets here only after MaterialOf has
    // ruled out the remaining rarities.
    return rarity == Rarity::Limited ? limitedTexture : epicTexture;
}

void AvatarSkinManager::ApplySkin(const bw::Wallet& wallet, Rarity rarity) {
    engine::Material* material = MaterialOf(rarity);
    if (material == nullptr) {
        return;
    }
    const std::string url = SkinUrl(wallet, rarity);
    // A download needs both a URL and an unset default flag. It runs as a coroutine on this
    // component, whereas the default texture is assigned at once.
    if (!url.empty() && !IsDefaultSkin(rarity)) {
        StartCoroutine(ImageDownloader::Instance().SetTextureFromUrlRoutine(
            url, engine::Ref<engine::Material>(material)));
    } else {
        material->mainTexture = DefaultTextureOf(rarity);
    }
}

void AvatarSkinManager::SwitchCurrentDefaultSkin() {
    const Rarity current = ZarvoRarity::Current();
    // The flag must be flipped before ApplySkin, which reads it again. If it was off, it is now on
    // and the default texture goes in. Without avatars only the stored choice changes, and the
    // material waits for a later user update.
    EncryptedPrefs::SetBool(DefaultSkinKey(current), !IsDefaultSkin(current));
    if (const bw::Wallet* wallet = WalletWithAvatars(ZarvoUser::GetUser())) {
        ApplySkin(*wallet, current);
    }
}

} // namespace bw
