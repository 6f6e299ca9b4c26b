/*
 * Serves small responses from the loopback server and checks that ImageDownloader turns them into
 * a sprite on an image or a main texture on a material. The PNG is built in memory, so sizes and
 * pixel bytes are known. Success is awaited by stepping frames until the target changes, failure
 * by counting warnings.
 */
#include "platform/engine/render/texture.hpp"
#include "sdk/api/image_downloader.hpp"
#include "tests/sdk/api/api_fixture.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace bw {
namespace {

std::string TwoByOnePng() {
    // Two RGBA pixels: opaque red, then blue with alpha 128.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::string png;
    stbi_write_png_to_func(
        [](void* target, void* data, int size) {
            // Appends, since the writer may deliver its output in more than one piece; `target` is
            // the `&png` passed below.
            static_cast<std::string*>(target)->append(static_cast<const char*>(data),
                                                      static_cast<std::size_t>(size));
        },
        &png, 2, 1, 4, pixels, 2 * 4);
    return png;
}

using ImageDownloaderTest = ApiFixture;

TEST_F(ImageDownloaderTest, PutsAWholeTextureSpriteOnTheImage) {
    server.Answer("/avatar.png", {200, TwoByOnePng(), "image/png"});
    engine::Image& image = world.Add<engine::Image>("Avatar");
    ImageDownloader::SetImageFromURL(server.BaseUrl() + "avatar.png", image);
    StepUntil([&] { return image.sprite != nullptr; });

    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->width, 2.0f);
    EXPECT_EQ(image.sprite->height, 1.0f);
    ASSERT_NE(image.sprite->texture, nullptr);
    // 2 x 1 pixels of 4 bytes make 8, and index 7 is the second pixel's alpha.
    EXPECT_EQ(image.sprite->texture->pixels.size(), 8u);
    EXPECT_EQ(image.sprite->texture->pixels[7], 128);
}

TEST_F(ImageDownloaderTest, PutsTheTextureOnTheMaterialAsItsMainTexture) {
    server.Answer("/skin.png", {200, TwoByOnePng(), "image/png"});
    engine::Material& material = world.world().activeScene().AddAsset<engine::Material>("RiderSkin");
    // Unlike SetImageFromURL, this returns a routine that the caller has to run.
    Run(ImageDownloader::Instance().SetTextureFromUrlRoutine(server.BaseUrl() + "skin.png", material));
    StepUntil([&] { return material.mainTexture != nullptr; });

    ASSERT_NE(material.mainTexture, nullptr);
    EXPECT_EQ(material.GetTexture("_MainTex"), material.mainTexture);
    EXPECT_EQ(material.mainTexture->width, 2);
    EXPECT_EQ(material.mainTexture->height, 1);
    EXPECT_EQ(material.mainTexture->pixels[7], 128);
    EXPECT_TRUE(logs.entries().empty());
}

TEST_F(ImageDownloaderTest, FailedDownloadWarnsWithTheTransportText) {
    server.Answer("/gone.png", {404, "", "text/plain"});
    // The transfer succeeds with status 200, so the failure comes from decoding the HTML.
    server.Answer("/page", {200, "<html></html>", "text/html"});
    engine::Image& image = world.Add<engine::Image>("Avatar");
    engine::Material& material = world.world().activeScene().AddAsset<engine::Material>("RiderSkin");
    ImageDownloader::SetImageFromURL(server.BaseUrl() + "gone.png", image);
    ImageDownloader::SetImageFromURL(server.BaseUrl() + "page", image);
    Run(ImageDownloader::Instance().SetTextureFromUrlRoutine(server.BaseUrl() + "gone.png", material));
    Run(ImageDownloader::Instance().SetTextureFromUrlRoutine(server.BaseUrl() + "page", material));
    // Two addresses for each of two targets give four warnings, two of each text.
    StepUntil([&] { return logs.Count(engine::LogLevel::Warning) == 4; });

    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Failed to load image from URL: HTTP/1.1 404 Not Found"),
              2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Failed to load image from URL: Failed to decode image"),
              2);
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_EQ(material.mainTexture, nullptr);
}

} // namespace
} // namespace bw
