/*
 * Checks loading and unloading of scenes, and the creation of components and assets by registered
 * name. The fixture installs a loader that fills a scene with one asset and one object named after
 * it, so that "Home" gives "HomeCounter" and "HomeObject". These write their hooks to a shared
 * journal, which shows when the old scene's contents go and the new ones arrive. A load asked for
 * between frames happens at once; one asked for during a frame waits until the frame is over.
 */
#include "platform/engine/core/type_registry.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using engine::World;
using testing::ElementsAre;

namespace {

// The asset and component hooks write through this pointer without a null check, so SetUp aims it
// at the test's journal before the first scene is loaded.
std::vector<std::string>* s_journal = nullptr;

class Counter : public engine::DataAsset {
public:
    int value = 0;

protected:
    void OnEnable() override { s_journal->push_back(name + ".OnEnable"); }
    void OnDisable() override { s_journal->push_back(name + ".OnDisable"); }
};

class Spawner : public engine::Component {
public:
    std::string sceneToLoad;

protected:
    void Update() override {
        if (!sceneToLoad.empty()) {
            World::Current().LoadScene(sceneToLoad);
            // Cleared so that the request is made once, even if this component lives on to update
            // again.
            sceneToLoad.clear();
            // Written after LoadScene has returned, so its place ahead of the OnDestroy line
            // proves that the call only queued the load.
            s_journal->push_back("requested");
        }
    }
    void OnDestroy() override { s_journal->push_back(gameObject().name + ".OnDestroy"); }
};

class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        s_journal = &journal;
        world.world().SetSceneLoader([this](engine::Scene& scene) {
            if (scene.name() == "missing") {
                // Returning false reports a failed load to the world, before anything has been
                // added to the scene.
                return false;
            }
            scene.AddAsset<Counter>(scene.name() + "Counter");
            // No scene is named here, yet the object has to land in the one being loaded; the
            // unload test depends on that.
            world.Add<Spawner>(scene.name() + "Object");
            return true;
        });
    }
    // Declared before the world and so destroyed after it, because hooks that run while the world
    // is torn down still write here.
    std::vector<std::string> journal;
    engine::TestWorld world;
};

TEST_F(SceneTest, SingleLoadReplacesObjectsAndAssetsButKeepsPersistentOnes) {
    World& w = world.world();
    w.LoadScene("Home");
    GameObject& keeper = world.Create("keeper");
    // The Spawner would write "keeper.OnDestroy" if the load removed this object, so the exact
    // list below also proves that it stayed.
    keeper.AddComponent<Spawner>();
    engine::DontDestroyOnLoad(keeper);
    EXPECT_EQ(&keeper.scene(), &w.persistentScene());
    ASSERT_NE(w.FindAsset<Counter>("HomeCounter"), nullptr);
    journal.clear();

    w.LoadScene("Level");
    // Old objects go first, then the old assets, and only then is the new scene filled, so an
    // object can still use its assets in OnDestroy.
    EXPECT_THAT(journal,
                ElementsAre("HomeObject.OnDestroy", "HomeCounter.OnDisable", "LevelCounter.OnEnable"));
    EXPECT_EQ(w.activeScene().name(), "Level");
    EXPECT_EQ(w.FindAsset<Counter>("HomeCounter"), nullptr);
    EXPECT_NE(GameObject::Find("LevelObject"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
}

TEST_F(SceneTest, LoadRequestedDuringAFrameHappensAfterTheFrame) {
    World& w = world.world();
    w.LoadScene("Home");
    // Set between frames and read by the Spawner's Update during the step below.
    GameObject::Find("HomeObject")->GetComponent<Spawner>()->sceneToLoad = "Level";
    journal.clear();
    world.Step();
    EXPECT_THAT(journal, ElementsAre("requested", "HomeObject.OnDestroy", "HomeCounter.OnDisable",
                                     "LevelCounter.OnEnable"));
}

TEST_F(SceneTest, FailedLoadLogsAndLeavesAnEmptyActiveScene) {
    engine::LogCapture log;
    World& w = world.world();
    w.LoadScene("missing");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'missing' could not be loaded"), 1);
    // The failed scene is not kept under its name, but a regular scene takes its place as the
    // active one, so objects can still be created and stepped.
    EXPECT_EQ(w.FindScene("missing"), nullptr);
    EXPECT_EQ(w.activeScene().kind(), engine::Scene::Kind::Regular);
    world.Create("still works");
    world.Step();
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
    World& w = world.world();
    w.LoadScene("Home");
    w.LoadScene("Overlay", World::LoadMode::Additive);
    EXPECT_EQ(w.activeScene().name(), "Home");
    // Held as a Ref, because after the unload it reads null where a plain pointer would dangle.
    Ref<GameObject> overlayObject(GameObject::Find("OverlayObject"));
    ASSERT_NE(overlayObject, nullptr);
    w.UnloadScene(*w.FindScene("Overlay"));
    EXPECT_EQ(overlayObject, nullptr);
    EXPECT_NE(GameObject::Find("HomeObject"), nullptr);
}

TEST_F(SceneTest, RegistriesCreateComponentsAndAssetsByName) {
    engine::ComponentRegistry().Register<Spawner>("Spawner");
    engine::AssetRegistry().Register<Counter>("Counter");
    const engine::TypeInfo* spawnerType = engine::ComponentRegistry().Find("Spawner");
    ASSERT_NE(spawnerType, nullptr);
    GameObject& object = world.Create("made by name");
    EXPECT_NE(dynamic_cast<Spawner*>(object.AddComponent(*spawnerType)), nullptr);
    // The type info found by name and the one reported by the component must be the same object,
    // not just equal.
    EXPECT_EQ(&object.GetComponent<Spawner>()->typeInfo(), spawnerType);

    auto asset = engine::Scene::CreateAsset(*engine::AssetRegistry().Find("Counter"), "Lives");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name, "Lives");
    // Asking for an asset with a component's type gives null instead of an object of the wrong
    // kind.
    EXPECT_EQ(engine::Scene::CreateAsset(*spawnerType, "not an asset"), nullptr);
    EXPECT_EQ(engine::ComponentRegistry().Find("Unknown"), nullptr);

    engine::LogCapture log;
    // The name is already taken by Spawner, so this second registration must be reported as an
    // error.
    engine::ComponentRegistry().Register<Counter>("Spawner");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "already registered"), 1);
}

} // namespace
