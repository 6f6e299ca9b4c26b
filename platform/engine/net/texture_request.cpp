/*
 * Fetches a picture over HTTP and, once its bytes are in, has stb_image decode them and copies the
 * pixels into a shared Texture2D. An empty string from ProcessDownload means success; other text
 * is the error.
 */
#include "platform/engine/net/texture_request.hpp"

#include <limits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
// Expands inside stb_image's code, outside the engine namespace, hence the qualified name.
#define STBI_MAX_DIMENSIONS engine::TextureRequest::MAX_PICTURE_SIDE
#include <stb_image.h>

namespace engine {

TextureRequest::TextureRequest(std::string url) : HttpRequest("GET", std::move(url)) {
    SetFollowRedirects(true);
    SetMaxDownloadBytes(MAX_PICTURE_BYTES);
}

std::string TextureRequest::ProcessDownload() {
    const std::string& bytes = DownloadText();
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return "Image too large";
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds, which the size of the copy below
    // relies on.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return std::string("Failed to decode image: ") + stbi_failure_reason();
    }
    auto texture = std::make_shared<Texture2D>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    _texture = std::move(texture);
    return {};
}

} // namespace engine
