#include "tests/app/dropping_proxy.hpp"
#include "tests/common/loopback_http_server.hpp"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

int PortOf(const std::string& baseUrl) {
    return std::stoi(baseUrl.substr(baseUrl.rfind(':') + 1));
}

// The proxy the retry test puts in front of the backend: everything passes but the first request that
// begins as given, whose connection is lost before the server hears of it.
TEST(DroppingProxyTest, LosesTheFirstRequestThatBeginsAsGivenAndPassesEverythingElseOnKeptConnections) {
    bwtest::LoopbackHttpServer server;
    server.Answer("/levels/1", {.status = 200, .body = R"({"id":"1"})"});
    DroppingProxy proxy(PortOf(server.BaseUrl()), "PATCH /levels/");
    httplib::Client client("127.0.0.1", proxy.Port());
    client.set_keep_alive(true);

    EXPECT_EQ(client.Get("/levels/1")->status, 200);
    EXPECT_EQ(client.Patch("/users/1", "{}", "application/json")->status, 200) << "another path passes";
    const httplib::Result lost = client.Patch("/levels/1", R"({"score":1})", "application/json");
    EXPECT_FALSE(lost) << "the connection closed without an answer";
    const httplib::Result again = client.Patch("/levels/1", R"({"score":1})", "application/json");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, R"({"id":"1"})");
    EXPECT_EQ(client.Get("/levels/1")->status, 200);

    std::vector<std::string> heard;
    for (const bwtest::ReceivedRequest& request : server.Received()) {
        heard.push_back(request.method);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"GET", "PATCH", "PATCH", "GET"}));
    EXPECT_EQ(proxy.Dropped(), 1);
    EXPECT_EQ(proxy.Passed(), 1);
}

// A collector down for a while: the first requests so beginning are lost, the ones after pass.
TEST(DroppingProxyTest, LosesAsManyRequestsAsItIsToldAndPassesTheNext) {
    bwtest::LoopbackHttpServer server;
    server.Answer("/collect", {.status = 200, .body = "{}"});
    DroppingProxy proxy(PortOf(server.BaseUrl()), "POST /collect", 2);
    httplib::Client client("127.0.0.1", proxy.Port());
    EXPECT_FALSE(client.Post("/collect", "{}", "application/json"));
    EXPECT_FALSE(client.Post("/collect", "{}", "application/json"));
    const httplib::Result passed = client.Post("/collect", "{}", "application/json");
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->status, 200);
    EXPECT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(proxy.Dropped(), 2);
    EXPECT_EQ(proxy.Passed(), 1);
}

} // namespace
} // namespace bw::test
