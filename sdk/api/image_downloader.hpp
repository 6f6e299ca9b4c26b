#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/image.hpp"
#include "toolbox/singleton_component.hpp"

#include <string>

namespace bw {

// Fetches pictures by URL for account screens and ranking rows. No cache and no retry: each call
// downloads again.
class ImageDownloader : public SingletonComponent<ImageDownloader> {
public:
    // Runs SetImageFromURLRoutine on the singleton.
    static void SetImageFromURL(std::string url, engine::Ref<engine::Image> image);
    // Puts a sprite of the whole downloaded texture on `image` (if it still exists), or logs
    // "Failed to load image from URL: " and the transport's error text.
    engine::Routine SetImageFromURLRoutine(std::string url, engine::Ref<engine::Image> image);
};

} // namespace bw
