#pragma once

#include "platform/engine/net/http_request.hpp"
#include "platform/engine/render/texture.hpp"

#include <memory>

namespace engine {

// Downloads a PNG or JPEG picture by URL and decodes it into a texture. A body that is no such
// picture ends the request as a data-processing error.
class TextureRequest final : public HttpRequest {
public:
    explicit TextureRequest(std::string url);

    // Set once the request succeeded; stays valid after the request is gone.
    const std::shared_ptr<Texture2D>& Texture() const { return _texture; }

private:
    std::string ProcessDownload() override;

    std::shared_ptr<Texture2D> _texture;
};

} // namespace engine
