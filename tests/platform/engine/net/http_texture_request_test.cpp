/*
 * Downloads pictures from a loopback server and checks the texture, result kind and error text
 * each request ends with. The pictures are encoded in memory, so the expected pixels are known
 * without files on disk. Each download is sent and then polled to its end before its result is
 * read. Unreadable or oversized bodies and a missing picture must all leave the texture null.
 */
#include "platform/engine/net/http_transport.hpp"
#include "platform/engine/net/texture_request.hpp"
#include "tests/common/loopback_http_server.hpp"
#include "tests/common/poll_until.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {

using bwtest::LoopbackHttpServer;

// Write callback for stb_image_write, which may hand over one picture in several pieces. It
// therefore appends, and the target string must start out empty.
void AppendBytes(void* target, void* data, int size) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A 3x2 picture whose pixels differ, so a decoder that swaps rows or channels is caught.
const std::vector<std::uint8_t> PIXELS = {255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,
                                          10,  20, 30, 128, 40, 50,  60, 0,   255, 255, 255, 255};

std::string EncodePng() {
    std::string png;
    // The last argument is the row stride in bytes: 3 pixels of 4 channels make 12.
    stbi_write_png_to_func(AppendBytes, &png, 3, 2, 4, PIXELS.data(), 3 * 4);
    return png;
}

std::string EncodeJpeg() {
    std::string jpeg;
    // Here the last argument is the quality, not a stride. Even at 100 JPEG is lossy, so the test
    // compares its size and alpha but not its colours.
    stbi_write_jpg_to_func(AppendBytes, &jpeg, 3, 2, 4, PIXELS.data(), 100);
    return jpeg;
}

// Returns once the request is done, whether it succeeded or failed, so callers check the result
// before they touch the texture.
void Download(HttpTransport& transport, TextureRequest& request) {
    request.Send(transport);
    bwtest::StepUntil([&] { transport.Poll(); }, [&] { return request.IsDone(); });
}

TEST(TextureRequest, DecodesPngAndJpegIntoRgbaPixels) {
    LoopbackHttpServer server;
    server.Answer("/avatar.png", {200, EncodePng(), "image/png"});
    server.Answer("/avatar.jpg", {200, EncodeJpeg(), "image/jpeg"});
    HttpTransport transport;
    TextureRequest png(server.BaseUrl() + "avatar.png");
    TextureRequest jpeg(server.BaseUrl() + "avatar.jpg");
    Download(transport, png);
    Download(transport, jpeg);

    ASSERT_EQ(png.Result(), HttpResult::Success) << png.Error();
    ASSERT_NE(png.Texture(), nullptr);
    EXPECT_EQ(png.Texture()->width, 3);
    EXPECT_EQ(png.Texture()->height, 2);
    // An exact match also shows that alpha leaves the colours alone: (40, 50, 60, 0) keeps its
    // colour under zero alpha, and (10, 20, 30, 128) is not premultiplied.
    EXPECT_EQ(png.Texture()->pixels, PIXELS);

    ASSERT_EQ(jpeg.Result(), HttpResult::Success) << jpeg.Error();
    ASSERT_NE(jpeg.Texture(), nullptr);
    EXPECT_EQ(jpeg.Texture()->width, 3);
    EXPECT_EQ(jpeg.Texture()->height, 2);
    EXPECT_EQ(jpeg.Texture()->pixels.size(), 3u * 2u * 4u);
    EXPECT_EQ(jpeg.Texture()->pixels[3], 255); // JPEG has no alpha: opaque
}

std::string EncodeBlankPng(int width, int height) {
    // The cast comes first so that the whole product is computed as std::size_t. The zeroed pixels
    // are all alike, which is why even a very wide picture packs into a small body.
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    std::string png;
    stbi_write_png_to_func(AppendBytes, &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

TEST(TextureRequest, BodyThatIsNoPictureOrTooLargeAPictureIsADataProcessingError) {
    LoopbackHttpServer server;
    server.Answer("/page", {200, "<html>not a picture</html>", "text/html"});
    // A few hundred bytes that would unpack to more than any texture the GPU takes.
    server.Answer("/wide.png", {200, EncodeBlankPng(TextureRequest::MAX_PICTURE_SIDE + 1, 1), "image/png"});
    // The limit is inclusive: a side of exactly the maximum must still decode, while one pixel
    // more is refused above.
    server.Answer("/widest.png", {200, EncodeBlankPng(TextureRequest::MAX_PICTURE_SIDE, 1), "image/png"});
    HttpTransport transport;
    for (const char* path : {"page", "wide.png"}) {
        TextureRequest request(server.BaseUrl() + path);
        Download(transport, request);

        // The server answered 200 both times, so the failure has to come from the decoding step
        // and not from the status.
        EXPECT_EQ(request.Result(), HttpResult::DataProcessingError) << path;
        EXPECT_EQ(request.Texture(), nullptr) << path;
        EXPECT_NE(request.Error().find("Failed to decode image"), std::string::npos) << request.Error();
    }
    TextureRequest widest(server.BaseUrl() + "widest.png");
    Download(transport, widest);
    ASSERT_EQ(widest.Result(), HttpResult::Success) << widest.Error();
    EXPECT_EQ(widest.Texture()->width, TextureRequest::MAX_PICTURE_SIDE);
}

TEST(TextureRequest, MissingPictureIsAProtocolErrorWithoutTexture) {
    LoopbackHttpServer server;
    server.Answer("/gone.png", {404, "", "text/plain"});
    HttpTransport transport;
    TextureRequest request(server.BaseUrl() + "gone.png");
    Download(transport, request);

    EXPECT_EQ(request.Result(), HttpResult::ProtocolError);
    EXPECT_EQ(request.Error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(request.Texture(), nullptr);
}

} // namespace
} // namespace engine
