#pragma once

#include "platform/engine/ui/rect_transform.hpp"
#include "tests/sdk/account/account_fixture.hpp"
#include "ui/popup_singleton.hpp"

#include <string>

namespace bw::test {

// The account services against the local backend, with the popups of the screen map (each a background
// and a body) and the competition and brawl-results states next to the home and shop ones.
class AccountScreenFixture : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        AddPopupsAndStates();
    }
    // The game starts again over the same store and backend.
    void RestartWithPopups() {
        RestartGame();
        AddPopupsAndStates();
    }

    void AddPopupsAndStates() {
        AddCompetitionStates();
        engine::GameObject& object = _flow->test.Create("Popups");
        object.SetActive(false);
        PopupSingleton& popups = object.AddComponent<PopupSingleton>();
        popups.settingPopup = &MakePopup("Settings");
        popups.signInPopup = &MakePopup("Sign In");
        popups.registerPopup = &MakePopup("Register");
        popups.profilePopup = &MakePopup("Profile");
        popups.deleteAccountPopup = &MakePopup("Delete Account");
        popups.notificationsPopup = &MakePopup("Notifications");
        popups.lostConnectionPopup = &MakePopup("Lost Connection");
        object.SetActive(true);
    }

    PopupController& MakePopup(const std::string& name) {
        engine::GameObject& object = _flow->test.Create(name);
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>();
        PopupController& popup = object.AddComponent<PopupController>();
        engine::GameObject& background = _flow->test.Create("Background", &object.transform());
        background.AddComponent<engine::RectTransform>();
        popup.background = &background.AddComponent<engine::Image>();
        engine::GameObject& body = _flow->test.Create("Body", &object.transform());
        body.AddComponent<engine::RectTransform>();
        popup.body = &body;
        object.SetActive(true);
        return popup;
    }

    void AddCompetitionStates() {
        engine::Scene& scene = _flow->test.world().activeScene();
        _flow->gameState.zarvoCompete = &scene.AddAsset<GameStateSO>("ZarvoCompete");
        _flow->gameState.zarvoBrawlResults = &scene.AddAsset<GameStateSO>("ZarvoBrawlResults");
        for (GameStateSO* state : {GameState::ZarvoCompete(), GameState::ZarvoBrawlResults()}) {
            state->validNextStates = {_flow->zarvoPlay};
            _flow->zarvoPlay->validNextStates.push_back(state);
            _flow->zarvoShop->validNextStates.push_back(state);
        }
    }

    // A component on a new object that is inactive while `configure` sets it up, so it first runs set.
    template <class T, class Configure>
    T& AddConfigured(const std::string& name, Configure configure) {
        engine::GameObject& object = _flow->test.Create(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        configure(component);
        object.SetActive(true);
        return component;
    }

    static bool Shown(Popup popup) { return PopupSingleton::IsShown(popup); }

    // The backend address of every environment, as the settings file would give it.
    static void PointTheGameAt(const std::string& apiUrl) {
        ZarvoSettings settings = ZarvoProperties::Instance();
        for (ZarvoEnvironment* environment : {&settings.temp, &settings.development, &settings.production}) {
            environment->apiURL = apiUrl;
        }
        ZarvoProperties::Instance().Apply(settings);
    }
};

} // namespace bw::test
