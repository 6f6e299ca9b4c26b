/*
 * Checks the order in which LinkSocket::Path picks a socket path, one table row per case. The
 * inputs are passed as arguments, so the test does not touch the real environment. A relative or
 * empty path is passed over for the next choice, and the number 1000 ends up in the /tmp folder's
 * name.
 */
#include "app/breezeway/link_socket.hpp"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(LinkSocketTest, TheRunsOwnSocketThenTheRuntimeFolderThenTheDataFolderThenTmp) {
    namespace fs = std::filesystem;
    const fs::path data = "/home/p/.local/share/breezeway";
    // Makes the data folder's candidate 139 characters long, beyond the roughly 108 bytes a Unix
    // socket address holds on Linux, so /tmp is expected instead.
    const std::string longName(120, 'd');
    struct Case {
        const char* given;
        const char* runtime;
        std::optional<fs::path> data;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/t/own.sock", "/run/user/1000", data, "/t/own.sock"},
        {"relative.sock", "/run/user/1000", data, "/run/user/1000/breezeway/deeplink.sock"},
        {nullptr, "/run/user/1000", data, "/run/user/1000/breezeway/deeplink.sock"},
        {nullptr, "", data, data / "run" / "deeplink.sock"},
        {nullptr, "run/user", data, data / "run" / "deeplink.sock"},
        {nullptr, nullptr, data, data / "run" / "deeplink.sock"},
        {nullptr, nullptr, fs::path("/") / longName, "/tmp/breezeway-1000/deeplink.sock"},
        {nullptr, nullptr, std::nullopt, "/tmp/breezeway-1000/deeplink.sock"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkSocket::Path(c.given, c.runtime, c.data, 1000), c.expected)
            << (c.given ? c.given : "(unset)") << " " << (c.runtime ? c.runtime : "(unset)");
    }
}

} // namespace
} // namespace bw
