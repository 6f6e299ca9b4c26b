#pragma once

#include "platform/engine/net/http_request.hpp"
#include "platform/engine/render/texture.hpp"

#include <memory>

namespace engine {

// Downloads a PNG or JPEG picture by URL and decodes it into a texture. A body that is no such
// picture, or one wider or taller than MAX_PICTURE_SIDE, ends the request as a data-processing error.
class TextureRequest final : public HttpRequest {
public:
    // The largest texture side most GPUs take; it also keeps a small file from unpacking to gigabytes.
    static constexpr int MAX_PICTURE_SIDE = 8192;
    // A picture of that size stored losslessly can take this much; answers of the backend are smaller.
    static constexpr std::size_t MAX_PICTURE_BYTES = std::size_t{128} << 20;

    explicit TextureRequest(std::string url);

    // Set once the request succeeded; stays valid after the request is gone.
    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }

private:
    std::string ProcessDownload() override;

    std::shared_ptr<Texture2D> _texture;
};

} // namespace engine
