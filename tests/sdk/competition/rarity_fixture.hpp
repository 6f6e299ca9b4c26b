#pragma once

#include "platform/engine/storage/key_value_store.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/headless/log_capture.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/model/json.hpp"
#include "tests/flow/flow_world.hpp"
#include "tests/localbackend/backend_fixture.hpp"

#include <memory>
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

// The game's states and the rarity singleton in a headless world on a fresh store, beside a local backend
// on loopback where players sign up for real. The mode starts in Practice, as in a fresh process.
class RarityFixture : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        engine::PlayerPrefs::SetStore(&_store);
        ZarvoRarity::Reset();
        _flow = std::make_unique<FlowWorld>();
        _flow->EnterEntryState();
        _flow->test.Add<ZarvoRarity>("Zarvo Rarity");
    }
    void TearDown() override {
        _flow.reset();
        engine::PlayerPrefs::SetStore(nullptr);
        BackendFixture::TearDown();
    }

    // Signs a new wallet player up on the backend and hands the token and user record to the client's
    // store, as a completed sign-in leaves them, then announces the sign-in. The returned token lets the
    // test act on the backend as that player.
    std::string SignIn(std::uint8_t walletSeed, const std::string& username) {
        const std::string token = SignUpWallet(TestWallet(walletSeed), username);
        StoreSignedInPlayer(token);
        ZarvoAuth::OnSignedIn.Raise();
        return token;
    }
    void StoreSignedInPlayer(const std::string& token) {
        EncryptedPrefs::SetString("JWT", token);
        EncryptedPrefs::SetString("User", ToJson(Me(token)));
    }

    engine::KeyValueStore _store; // in memory
    std::unique_ptr<FlowWorld> _flow;
    engine::LogCapture _logs;
};

} // namespace bw::test
