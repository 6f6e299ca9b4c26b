/*
 * Keeps one image in step with the cached user: the update event and a direct call on enabling
 * reach the same handler, which starts the download.
 */
#include "ui/account/profile_picture_image_setter.hpp"

#include "sdk/account/zarvo_user.hpp"
#include "sdk/api/image_downloader.hpp"

namespace bw {

void ProfilePictureImageSetter::OnEnable() {
    ZarvoUser::OnUserUpdated.Add(
        ActionOf<const User*>::Bind<&ProfilePictureImageSetter::OnUserUpdated>(this));
    OnUserUpdated(ZarvoUser::GetUser());
}

void ProfilePictureImageSetter::OnDisable() {
    ZarvoUser::OnUserUpdated.Remove(
        ActionOf<const User*>::Bind<&ProfilePictureImageSetter::OnUserUpdated>(this));
}

void ProfilePictureImageSetter::OnUserUpdated(const User* user) {
    if (user == nullptr || _image == nullptr) {
        return;
    }
    // A user without a picture URL still starts the routine, with an empty string.
    StartCoroutine(ImageDownloader::Instance().SetImageFromURLRoutine(
        std::string(user->ProfilePictureUrl.value_or("")), engine::Ref<engine::Image>(_image)));
}

} // namespace bw
