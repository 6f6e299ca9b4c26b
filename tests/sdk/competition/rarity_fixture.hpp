#pragma once

#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/sdk/account/account_fixture.hpp"

#include <vector>

namespace bw::test {

// Every mode announced while it lives, in order.
class RarityRecorder {
public:
    RarityRecorder() { ZarvoRarity::OnRarityChanged.Add(_handler); }
    ~RarityRecorder() { ZarvoRarity::OnRarityChanged.Remove(_handler); }
    RarityRecorder(const RarityRecorder&) = delete;
    RarityRecorder& operator=(const RarityRecorder&) = delete;

    std::vector<Rarity> seen;

private:
    ActionOf<Rarity> _handler{[this](Rarity rarity) { seen.push_back(rarity); }};
};

// The account services and the rarity singleton in a headless game against a local backend on loopback,
// where players sign up for real through the login page's stand-in. The mode starts in Practice, as in a
// fresh process.
class RarityFixture : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        ZarvoRarity::Reset();
        _flow->test.Add<ZarvoRarity>("Zarvo Rarity");
    }

    // A new social player signs up and in; the token lets the test act on the backend as that player.
    std::string SignIn(const std::string& username) {
        SignUpSocially(username + "@example.com", username);
        return ZarvoAuth::StoredJwt().value_or("");
    }
    // The cached user record fetched again from the backend, as after a purchase or a claim.
    void RefreshUser() {
        bool refreshed = false;
        _user->RefreshLocalUser([&refreshed] { refreshed = true; });
        ASSERT_TRUE(StepUntil([&refreshed] { return refreshed; })) << Errors();
    }
};

} // namespace bw::test
