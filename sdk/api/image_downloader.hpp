#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/net/texture_request.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/image.hpp"
#include "toolbox/singleton_component.hpp"

#include <functional>
#include <string>

namespace bw {

// Fetches pictures by URL for account screens and ranking rows. No cache and no retry: each call
// downloads again. A failed download logs "Failed to load image from URL: " and the transport's error text.
class ImageDownloader : public SingletonComponent<ImageDownloader> {
public:
    // Runs SetImageFromURLRoutine on the singleton.
    static void SetImageFromURL(std::string url, engine::Ref<engine::Image> image);
    // Puts a sprite of the whole downloaded texture on `image` (if it still exists).
    engine::Routine SetImageFromURLRoutine(std::string url, engine::Ref<engine::Image> image);
    // Makes the downloaded texture the main texture of `material` (if it still exists).
    engine::Routine SetTextureFromUrlRoutine(std::string url, engine::Ref<engine::Material> material);

private:
    using OnTexture = std::function<void(const engine::TextureRequest&)>;
    static engine::Routine DownloadTexture(std::string url, OnTexture onTexture);
};

} // namespace bw
