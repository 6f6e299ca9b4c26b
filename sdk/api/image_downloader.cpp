/*
 * Downloads a texture over HTTP and puts it on an image or a material. The two public routines
 * differ just in the callback they supply; DownloadTexture sends the request, waits for it and
 * calls back on success alone. Targets are looked up after the download, since they may be gone by
 * then.
 */
#include "sdk/api/image_downloader.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/net/http_service.hpp"
#include "platform/engine/time/waits.hpp"

#include <memory>

namespace bw {

void ImageDownloader::SetImageFromURL(std::string url, engine::Ref<engine::Image> image) {
    ImageDownloader& downloader = Instance();
    downloader.StartCoroutine(downloader.SetImageFromURLRoutine(std::move(url), image));
}

engine::Routine ImageDownloader::SetImageFromURLRoutine(std::string url, engine::Ref<engine::Image> image) {
    return DownloadTexture(std::move(url), [image](const engine::TextureRequest& request) {
        if (engine::Image* target = image.get()) {
            const engine::Texture2D& texture = *request.Texture();
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = request.Url();
            // The sprite takes the texture's full pixel size: a 128 by 64 texture gives a 128 by
            // 64 sprite.
            sprite->width = static_cast<float>(texture.width);
            sprite->height = static_cast<float>(texture.height);
            sprite->texture = request.Texture();
            target->sprite = std::move(sprite);
        }
    });
}

engine::Routine ImageDownloader::SetTextureFromUrlRoutine(std::string url,
                                                          engine::Ref<engine::Material> material) {
    return DownloadTexture(std::move(url), [material](const engine::TextureRequest& request) {
        if (engine::Material* target = material.get()) {
            target->mainTexture = request.Texture();
        }
    });
}

engine::Routine ImageDownloader::DownloadTexture(std::string url, OnTexture onTexture) {
    // Owned by the routine, so a stopped routine also aborts its download.
    auto request = std::make_unique<engine::TextureRequest>(std::move(url));
    request->Send(engine::HttpService::Current());
    // The reference stays valid while waiting because `request` lives in the coroutine's frame,
    // which outlasts each suspension.
    co_await engine::WaitUntil{[&request] { return request->IsDone(); }};
    if (request->Result() != engine::HttpResult::Success) {
        engine::Log::Warning("Failed to load image from URL: " + request->Error());
        // The callback is skipped, so the target keeps the picture it had.
        co_return;
    }
    onTexture(*request);
}

} // namespace bw
