#include "tests/app/settings_backend.hpp"
#include "tests/sdk/shop/backend_balance.hpp"

#include <memory>
#include <nlohmann/json.hpp>

namespace bw::test {
namespace {

// Headless runs that order shop items through the shop's tiles before a short run, against a local backend
// of this test's whose balances the test sets as an operator would.
class OrderRunsTest : public SettingsBackendTest {
protected:
    // A run of a few frames after the options; its result.
    nlohmann::json Play(const std::vector<std::string>& options) const {
        std::vector<std::string> args{"breezeway",           "--headless", "--json", "--local-settings",
                                      "{folder}/local.json", "--frames",   "10"};
        args.insert(args.end(), options.begin(), options.end());
        const ProgramOutput output = Run(args);
        EXPECT_EQ(output.exitCode, 0) << output.err;
        const nlohmann::json result = nlohmann::json::parse(output.out, nullptr, false);
        EXPECT_TRUE(result.is_object()) << output.out << output.err;
        return result.is_object() ? result : nlohmann::json::object();
    }
    // A new account with these balances; the next runs start signed in to it.
    void SignUp(const std::string& name, int gems, int zips) const {
        Play({"--sign-in", "google", "--email", name + "@example.com", "--username", name});
        SetBackendBalance(_folder / "backend.sqlite", name, gems, zips);
    }
    static nlohmann::json Outcome(const char* order, bool created, bool confirmed, const char* status,
                                  const char* feedback) {
        return {{"order", order},
                {"created", created},
                {"confirmed", confirmed},
                {"status", status != nullptr ? nlohmann::json(status) : nlohmann::json(nullptr)},
                {"feedback", feedback}};
    }
};

TEST_F(OrderRunsTest, ALimitedLifeOrderedInTheShopCostsFifteenThousandZips) {
    SignUp("lina", 0, 15500);
    const nlohmann::json run = Play({"--buy", "LifeLimited"});
    ASSERT_EQ(run["orders"], nlohmann::json::array({Outcome("LifeLimited", true, true, "Filled",
                                                            "Thank you for your purchase!")}))
        << run.dump();
    EXPECT_EQ(run["account"]["zips"], 500);
    EXPECT_EQ(run["account"]["gems"], 0);
}

TEST_F(OrderRunsTest, AGemPackGoesThroughTheStoreAndBringsAHundredGems) {
    SignUp("gus", 40, 5000);
    const nlohmann::json run = Play({"--buy", "GemsPackOne", "--buy", "SkinLimited"});
    ASSERT_EQ(
        run["orders"],
        nlohmann::json::array({Outcome("GemsPackOne", true, true, "Filled", "Thank you for your purchase!"),
                               // Paid with the new gems, on the prizes tab, whose thank-you names the prize.
                               Outcome("SkinLimited", true, true, "Filled",
                                       "Thank you for purchasing: Limited Exclusive Skin")}))
        << run.dump();
    EXPECT_EQ(run["account"]["gems"], 40 + 100 - 50);
    EXPECT_EQ(run["account"]["zips"], 5000);
}

TEST_F(OrderRunsTest, ACancelledStorePurchaseConfirmsNothingAndLeavesTheShopFree) {
    SignUp("cyra", 100, 5000);
    const nlohmann::json run = Play({"--store-cancel", "--buy", "GemsPackOne", "--buy", "GemsPackTwo"});
    // The second tile took its tap: the blocker of the first order had gone.
    ASSERT_EQ(
        run["orders"],
        nlohmann::json::array({Outcome("GemsPackOne", true, false, "Pending", "The purchase was cancelled"),
                               Outcome("GemsPackTwo", true, false, "Pending", "The purchase was cancelled")}))
        << run.dump();
    EXPECT_EQ(run["account"]["gems"], 100);
    // The run still plays its level afterwards.
    EXPECT_EQ(run["levelType"], "solo");
    EXPECT_EQ(run["frames"], 10);
}

TEST_F(OrderRunsTest, SignedOutNothingIsOrdered) {
    const nlohmann::json run = Play({"--buy", "ZipsPackOne"});
    EXPECT_EQ(run["orders"], nlohmann::json::array({Outcome("ZipsPackOne", false, false, nullptr, "")}))
        << run.dump();
}

TEST_F(OrderRunsTest, OrdersArePlacedOnlyHeadless) {
    if (!HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const ProgramOutput output = RunWithDisplay({"breezeway", "--buy", "LifeLimited"});
    EXPECT_EQ(output.exitCode, 2) << output.err;
    EXPECT_NE(output.err.find("--buy and --store-cancel need --headless"), std::string::npos) << output.err;
}

} // namespace
} // namespace bw::test
