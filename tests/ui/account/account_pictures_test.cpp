/*
 * Checks that avatar skins and the profile picture are fetched over HTTP and reach the materials
 * and the image that show them. A loopback server answers three paths with grey pictures 3, 5 and
 * 7 pixels wide, while the default textures are 1 and 2 wide and the authored one is 9, so a width
 * alone tells which picture is on show. Tests publish a changed user through ZarvoUser::UpdateUser
 * and step frames until the download lands. The server's log of requests shows what was fetched,
 * and what was not.
 */
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/common/grey_png.hpp"
#include "tests/common/loopback_http_server.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "toolbox/encrypted_prefs.hpp"
#include "ui/account/avatar_skin_manager.hpp"
#include "ui/account/profile_picture_image_setter.hpp"

namespace bw::test {
namespace {

// The pictures of a player's account, served from a loopback server.
class AccountPicturesTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        _pictures.Answer("/limited.png", {200, bwtest::GreyPng(3), "image/png"});
        _pictures.Answer("/epic.png", {200, bwtest::GreyPng(5), "image/png"});
        _pictures.Answer("/me.png", {200, bwtest::GreyPng(7), "image/png"});
        // WithAvatars and the profile test dereference the current user, so an account has to be
        // signed in before either runs.
        SignUpSocially("ada@example.com", "ada");
    }

    // The signed-in user, now owning a Limited and an Epic avatar with skins (and a Common one without).
    User WithAvatars() const {
        User user = *ZarvoUser::GetUser();
        bw::Wallet& wallet = *user.Wallet;
        // Puts an empty list in place, so the user ends up with exactly the three avatars pushed
        // below.
        wallet.Avatars.emplace();
        // The missing skin is spelled std::string() because the braced list needs pairs of one
        // type. The file names are appended without a slash, so BaseUrl() has to end in one to
        // match the paths answered in SetUp.
        for (auto [rarity, skin] : {std::pair{Rarity::Common, std::string()},
                                    std::pair{Rarity::Limited, _pictures.BaseUrl() + "limited.png"},
                                    std::pair{Rarity::Epic, _pictures.BaseUrl() + "epic.png"}}) {
            Avatar avatar;
            avatar.Rarity = rarity;
            // The Common avatar leaves SkinUrl unset instead of storing an empty address.
            if (!skin.empty()) {
                avatar.SkinUrl = skin;
            }
            wallet.Avatars->push_back(avatar);
        }
        return user;
    }

    AvatarSkinManager& MakeSkins() {
        engine::Scene& scene = _flow->test.world().activeScene();
        return AddConfigured<AvatarSkinManager>("Skins", [&](AvatarSkinManager& skins) {
            skins.limitedMaterial = &scene.AddAsset<engine::Material>("Limited Rider");
            skins.epicMaterial = &scene.AddAsset<engine::Material>("Epic Rider");
            // Both materials start with the same authored texture, which the test later expects
            // back by identity once the manager is disabled.
            skins.limitedMaterial->mainTexture = _authored;
            skins.epicMaterial->mainTexture = _authored;
            skins.limitedTexture = std::make_shared<engine::Texture2D>(engine::Texture2D{1, 1, {}});
            skins.epicTexture = std::make_shared<engine::Texture2D>(engine::Texture2D{2, 1, {}});
        });
    }
    // Gives 0 for a material without a texture, so a wait can poll it at any frame without
    // dereferencing null.
    static int Width(const engine::Ref<engine::Material>& material) {
        return material->mainTexture ? material->mainTexture->width : 0;
    }
    // Compares the whole request target, leading slash included, so "/epic.png" counts and
    // "epic.png" would not.
    int Requests(const std::string& target) const {
        int count = 0;
        for (const bwtest::ReceivedRequest& request : _pictures.Received()) {
            count += request.target == target ? 1 : 0;
        }
        return count;
    }

    bwtest::LoopbackHttpServer _pictures;
    std::shared_ptr<const engine::Texture2D> _authored =
        std::make_shared<engine::Texture2D>(engine::Texture2D{9, 9, {}});
};

TEST_F(AccountPicturesTest, TheDefaultSkinFlagKeepsTheDefaultTextureUntilItIsSwitchedOff) {
    // The Epic flag is on before the manager exists, while the Limited flag is left unset. That
    // makes one material follow the download and the other stay on its default.
    EncryptedPrefs::SetBool("DefaultEpicSkin", true);
    AvatarSkinManager& skins = MakeSkins();
    _flow->test.Step();
    EXPECT_EQ(Width(skins.limitedMaterial), 1);
    EXPECT_EQ(Width(skins.epicMaterial), 2);

    ZarvoUser::UpdateUser(WithAvatars());
    // Waiting for Limited to go from 1 to 3 proves that the update was handled, which gives the
    // Epic checks after it their meaning: width still 2, and no request sent at all.
    ASSERT_TRUE(StepUntil([&] { return Width(skins.limitedMaterial) == 3; }));
    EXPECT_EQ(Width(skins.epicMaterial), 2) << "the Epic flag shows the default texture";
    EXPECT_EQ(Requests("/epic.png"), 0);

    // The switch takes no rarity of its own; it acts on the one selected here.
    ZarvoRarity::SetRarity(Rarity::Epic);
    skins.SwitchCurrentDefaultSkin();
    EXPECT_FALSE(EncryptedPrefs::GetBool("DefaultEpicSkin"));
    ASSERT_TRUE(StepUntil([&] { return Width(skins.epicMaterial) == 5; }));

    // Switching back is checked without stepping a frame, because the default texture is at hand
    // and needs no download.
    skins.SwitchCurrentDefaultSkin();
    EXPECT_TRUE(EncryptedPrefs::GetBool("DefaultEpicSkin"));
    EXPECT_EQ(Width(skins.epicMaterial), 2);

    skins.gameObject().SetActive(false);
    EXPECT_EQ(skins.limitedMaterial->mainTexture, _authored) << "disabling puts the textures back";
    EXPECT_EQ(skins.epicMaterial->mainTexture, _authored);
}

TEST_F(AccountPicturesTest, SkinAddressesAndFlagKeys) {
    // No manager is created here: the static helpers work from a wallet and the stored flags
    // alone.
    const User user = WithAvatars();
    EXPECT_EQ(AvatarSkinManager::SkinUrl(*user.Wallet, Rarity::Epic), _pictures.BaseUrl() + "epic.png");
    EXPECT_EQ(AvatarSkinManager::SkinUrl(*user.Wallet, Rarity::Common), "") << "its avatar has no skin";
    EXPECT_EQ(AvatarSkinManager::DefaultSkinKey(Rarity::Limited), "DefaultLimitedSkin");
    EXPECT_FALSE(AvatarSkinManager::IsDefaultSkin(Rarity::Limited)) << "absent means false";
}

TEST_F(AccountPicturesTest, TheProfilePictureIsDownloadedWhenEnabledAndAtEachUpdate) {
    User user = *ZarvoUser::GetUser();
    user.ProfilePictureUrl = _pictures.BaseUrl() + "me.png";
    ZarvoUser::UpdateUser(user);
    engine::GameObject& object = _flow->test.Create("Profile Picture");
    // The object stays inactive until both the image and the setter are on it, so enabling it is
    // what starts the first download.
    object.SetActive(false);
    engine::Image& image = object.AddComponent<engine::Image>();
    object.AddComponent<ProfilePictureImageSetter>();
    object.SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return image.sprite && image.sprite->width == 7.0f; }));
    // The user and the address are the same as before, so the second request shows that an update
    // downloads again even when nothing changed.
    ZarvoUser::UpdateUser(user);
    ASSERT_TRUE(StepUntil([&] { return Requests("/me.png") == 2; }));
}

} // namespace
} // namespace bw::test
