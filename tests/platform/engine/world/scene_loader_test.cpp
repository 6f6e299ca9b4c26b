/*
 * Loads JSON scenes and templates into a test world and checks the objects, settings and
 * references that result. Types must be registered and the asset folder set before a load, which
 * the fixture's constructor does; small files are written to a scratch folder and passed by
 * absolute path. Probe, with a setting of every kind, is the component that most tests look at.
 * The rule behind the refusal tests is that a file loads whole or leaves nothing behind: they
 * compare root, asset and object counts and read the problem list, which belongs to the latest
 * load.
 */
#include "platform/engine/core/layers.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/object_dump.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/common/expect_near.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using namespace engine;

enum class Mood { Calm, Angry };
// The unnamed parameter serves only to select this overload by type. The texts are what a file
// must write for the value, and they appear in this order in the error for an unknown one.
constexpr std::array<EnumEntry<Mood>, 2> EnumEntries(Mood) {
    return {{{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}}};
}

// A plain struct with its own Settings table can be nested inside a component's settings, here as
// the elements of a list.
struct Palette {
    Color fog;
    float hue = 0.0f;
    static constexpr auto Settings =
        MakeSettings(Setting("fog", &Palette::fog), Setting("hue", &Palette::hue));
};

// A named data asset that can refer to another of its own type, which makes chains of assets
// testable. Components share it through Ref and never get a copy of their own.
class ProbeCounter : public DataAsset {
public:
    int initialValue = 0;
    Ref<ProbeCounter> next;
    static constexpr auto Settings = MakeSettings(Setting("initialValue", &ProbeCounter::initialValue),
                                                  Setting("next", &ProbeCounter::next));
};

// A component with a setting of every kind.
class Probe : public Component {
public:
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Color tint;
    Quaternion turn;
    std::vector<int> levels;
    std::vector<Palette> palettes;
    std::map<std::string, float> weights;
    Ref<ProbeCounter> counter;
    Ref<GameObject> cubeTemplate;
    Ref<Transform> target;
    Ref<Probe> peer;
    std::vector<Ref<Transform>> stack;

    int awakeSawCount = -1; // settings must be in place before Awake

    // A field is known to the loader by the name in this table. One left out could not be set from
    // a file and would be reported there as an unknown setting.
    static constexpr auto Settings = MakeSettings(
        Setting("speed", &Probe::speed), Setting("count", &Probe::count), Setting("flag", &Probe::flag),
        Setting("label", &Probe::label), Setting("mood", &Probe::mood), Setting("offset", &Probe::offset),
        Setting("tint", &Probe::tint), Setting("turn", &Probe::turn), Setting("levels", &Probe::levels),
        Setting("palettes", &Probe::palettes), Setting("weights", &Probe::weights),
        Setting("counter", &Probe::counter), Setting("cubeTemplate", &Probe::cubeTemplate),
        Setting("target", &Probe::target), Setting("peer", &Probe::peer), Setting("stack", &Probe::stack));

protected:
    // Keeps what count was at this moment, so a test can tell whether settings came before or
    // after Awake.
    void Awake() override { awakeSawCount = count; }
};

using bwtest::ExpectNear;

class SceneLoaderTest : public ::testing::Test {
protected:
    // The world and the log are members, so they already exist when this body runs. Registration
    // has to come before any load, or Probe and ProbeCounter would be unknown types.
    SceneLoaderTest() {
        RegisterEngineTypes();
        RegisterComponent<Probe>("Probe");
        RegisterAsset<ProbeCounter>("ProbeCounter");
        Scenes().SetAssetFolder(std::string(BW_TEST_DATA_DIR) + "/data");
    }
    // Harmless for tests that wrote nothing, as removing a folder that does not exist is no error.
    ~SceneLoaderTest() override { std::filesystem::remove_all(_scratch); }

    // Writes `text` to a scratch file (an absolute path, which the loader takes as it is).
    std::string WriteScene(const std::string& text, const std::string& name = "broken.json") {
        // Builds missing parents as well. The name of a parameterised test contains a slash, which
        // makes its scratch path two folders deep.
        std::filesystem::create_directories(_scratch);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(_scratch / name) << text;
        return (_scratch / name).generic_string();
    }

    static std::string ReadAsset(const std::string& file) {
        std::ifstream stream(Scenes().assetFolder() / file);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    TestWorld test;
    LogCapture log;
    // Process id and test name together keep tests that run at the same time out of each other's
    // files.
    std::filesystem::path _scratch = std::filesystem::temp_directory_path() /
                                     ("bw_scene_loader_" + std::to_string(::getpid()) + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// One file exercises each setting type, references in several directions and a template, all
// checked against values known from the test data.
TEST_F(SceneLoaderTest, LoadsEveryKindOfSettingAndWiresReferences) {
    Scene& scene = test.world().activeScene();
    ASSERT_TRUE(Scenes().LoadInto(scene, "scenes/level.json"))
        << ::testing::PrintToString(Scenes().problems());

    GameObject* rider = GameObject::Find("Rider");
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->tag, "Player");
    ExpectNear(rider->transform().localPosition(), {1, 2, 3});
    ExpectNear(rider->transform().localEulerAngles(), {0, 90, 0});
    ExpectNear(rider->transform().localScale(), {2, 2, 2});

    auto* probe = rider->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // Already the value from the file and not -1 or 0, so settings were applied before Awake ran.
    EXPECT_EQ(probe->awakeSawCount, 3);
    EXPECT_FLOAT_EQ(probe->speed, 12.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "rider");
    EXPECT_EQ(probe->mood, Mood::Angry);
    ExpectNear(probe->offset, {0, 1, -2});
    // Colours are written as hex bytes, so a component of 80 hex is 128 / 255, about 0.502.
    EXPECT_NEAR(probe->tint.g, 128.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(probe->tint.a, 128.0f / 255.0f, 1e-4f);
    ExpectNear(probe->turn.eulerAngles(), {0, 0, 90});
    EXPECT_EQ(probe->levels, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(probe->palettes.size(), 2u);
    EXPECT_NEAR(probe->palettes[0].fog.b, 0x30 / 255.0f, 1e-4f);
    EXPECT_EQ(probe->palettes[1].fog, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(probe->weights.at("far"), 0.25f);

    ASSERT_TRUE(probe->counter);
    EXPECT_EQ(probe->counter->initialValue, 7);
    // Compared by address: the chained asset must be the very one that the scene holds under that
    // name.
    EXPECT_EQ(probe->counter->next.get(), scene.FindAsset<ProbeCounter>("Lives"));

    Transform* stack = rider->transform().Find("Stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(probe->target.get(), stack->Find("Top"));
    EXPECT_FALSE(stack->Find("Top")->gameObject().activeSelf());
    EXPECT_EQ(probe->peer.get(), stack->gameObject().GetComponent<Probe>());
    // A list of references keeps its order, and an entry may point back at the object that holds
    // the component.
    EXPECT_EQ(probe->stack, (std::vector<Ref<Transform>>{stack, stack->Find("Top"), &rider->transform()}));
    EXPECT_EQ(stack->gameObject().GetComponent<Probe>()->target.get(),
              &GameObject::Find("Camera")->transform());
    // The two probes point at each other, so whichever comes first in the file refers to an object
    // that comes later.
    EXPECT_EQ(stack->gameObject().GetComponent<Probe>()->peer.get(), probe);
    EXPECT_FALSE(rider->GetComponent<BoxCollider>()->enabled());

    ASSERT_TRUE(probe->cubeTemplate);
    // The template itself stays in the separate templates scene; loading a file that names it puts
    // no copy into the active scene.
    EXPECT_EQ(&probe->cubeTemplate->scene(), &test.world().templates());
    EXPECT_EQ(probe->cubeTemplate->layer, Layers::IGNORE_RAYCAST);
}

TEST_F(SceneLoaderTest, InstantiatedTemplateCopiesPointIntoThemselves) {
    GameObject* cube = Scenes().LoadTemplate("templates/cube.json");
    ASSERT_NE(cube, nullptr) << ::testing::PrintToString(Scenes().problems());
    // The path is normalised before the lookup, so another spelling of it gives the same object.
    EXPECT_EQ(Scenes().LoadTemplate("templates/./cube.json"), cube) << "a template loads once";

    GameObject& first = Instantiate(*cube);
    GameObject& second = Instantiate(*cube);
    // A copy must not point back into the template. References to the root, to a child and within
    // a list are each checked to land in the copy itself.
    for (GameObject* copy : {&first, &second}) {
        Transform* body = copy->transform().Find("Body");
        ASSERT_NE(body, nullptr);
        auto* rootProbe = copy->GetComponent<Probe>();
        auto* bodyProbe = body->gameObject().GetComponent<Probe>();
        EXPECT_EQ(rootProbe->target.get(), body);
        EXPECT_EQ(rootProbe->peer.get(), bodyProbe);
        EXPECT_EQ(bodyProbe->peer.get(), rootProbe);
        EXPECT_EQ(bodyProbe->target.get(), &copy->transform());
        EXPECT_EQ(bodyProbe->stack, (std::vector<Ref<Transform>>{&copy->transform(), body}));
        // Data assets are shared, never copied.
        EXPECT_EQ(rootProbe->counter.get(), test.world().templates().FindAsset<ProbeCounter>("CubeCount"));
        EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->radius(), 0.75f);
    }
    // Both copies passed the same checks; this makes sure that they do not share one body.
    EXPECT_NE(first.GetComponent<Probe>()->target.get(), second.GetComponent<Probe>()->target.get());
}

// Copying divides references in two: those to objects inside the copied tree move to the copy,
// while those to outside objects, such as the camera or a template, stay as they are.
TEST_F(SceneLoaderTest, CopyOfASceneTreeKeepsReferencesThatLeaveIt) {
    ASSERT_TRUE(Scenes().LoadInto(test.world().activeScene(), "scenes/level.json"));
    GameObject* rider = GameObject::Find("Rider");
    GameObject& copy = Instantiate(*rider);
    auto* probe = copy.GetComponent<Probe>();
    Transform* copiedStack = copy.transform().Find("Stack");
    EXPECT_EQ(probe->peer.get(), copiedStack->gameObject().GetComponent<Probe>());
    EXPECT_EQ(copiedStack->gameObject().GetComponent<Probe>()->target.get(),
              &GameObject::Find("Camera")->transform());
    EXPECT_EQ(probe->cubeTemplate.get(), rider->GetComponent<Probe>()->cubeTemplate.get());
}

// A dump writes references as paths from the root and assets by name. That is enough to load it
// again, because neither depends on addresses in memory.
TEST_F(SceneLoaderTest, DumpReadsBackAsTheSameTree) {
    GameObject* cube = Scenes().LoadTemplate("templates/cube.json");
    ASSERT_NE(cube, nullptr);
    const std::string dump = DumpObjectTree(*cube);
    EXPECT_NE(dump.find("\"target\": \"/Cube/Body\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"counter\": \"CubeCount\""), std::string::npos) << dump;

    // The dump is a template file itself (its data assets are found in the loaded templates).
    GameObject* reloaded = Scenes().LoadTemplate(WriteScene(dump, "dumped.json"));
    ASSERT_NE(reloaded, nullptr) << ::testing::PrintToString(Scenes().problems());
    // Comparing the two texts covers everything that the dump writes, without naming each field.
    EXPECT_EQ(DumpObjectTree(*reloaded), dump);
}

// A child may be placed from a template and given its own name and transform. Its inner references
// stay within the copy, and the rest of the file can reach into it by path, as Watcher does with
// /World/Pickup/Body.
TEST_F(SceneLoaderTest, ChildTemplateCopiesAreWiredLikeTheirTemplate) {
    const std::string file = WriteScene(R"({"objects": [{"name": "World", "children": [
        {"name": "Pickup", "template": "templates/cube.json", "transform": {"position": [0, 0, 5]}},
        {"name": "Watcher", "components": [{"type": "Probe", "settings": {"target": "/World/Pickup/Body"}}]}
      ]}]})");
    ASSERT_TRUE(Scenes().LoadInto(test.world().activeScene(), file))
        << ::testing::PrintToString(Scenes().problems());
    GameObject* pickup = GameObject::Find("World/Pickup");
    ASSERT_NE(pickup, nullptr);
    ExpectNear(pickup->transform().position(), {0, 0, 5});
    Transform* body = pickup->transform().Find("Body");
    EXPECT_EQ(pickup->GetComponent<Probe>()->target.get(), body) << "references inside the copy stay inside";
    EXPECT_EQ(GameObject::Find("World/Watcher")->GetComponent<Probe>()->target.get(), body);
    EXPECT_TRUE(pickup->activeInHierarchy());

    // A root object may not be a template copy, and the message names both the file and the
    // object.
    const std::string root =
        WriteScene(R"({"objects": [{"name": "Lone", "template": "templates/cube.json"}]})", "root_copy.json");
    EXPECT_FALSE(Scenes().LoadInto(test.world().activeScene(), root));
    EXPECT_EQ(Scenes().problems().front(),
              root + ": Lone: a template copy must be the child of another object");
}

// The panel asks for an asset named Lives that it does not define itself, so the name has to be
// found in the scene file that places the panel.
TEST_F(SceneLoaderTest, ATemplateSeesTheDataAssetsOfTheFileThatPlacesIt) {
    const std::string panel = WriteScene(R"({"object": {"name": "Panel", "children": [
        {"name": "Toggle", "components": [{"type": "Probe", "settings": {"counter": "Lives"}}]}]}})",
                                         "panel.json");
    // Builds the placing file around the panel's path. The extra text goes in after the panel as a
    // further child, which lets one caller break the file and the other leave it sound.
    const auto scene = [&](const std::string& name, const std::string& extra) {
        return WriteScene(
            R"({"assets": [{"type": "ProbeCounter", "name": "Lives", "settings": {"initialValue": 3}}],
            "objects": [{"name": "UI", "children": [{"name": "Panel", "template": ")" +
                panel + R"("})" + extra + "]}]}",
            name);
    };
    // A numeric name spoils the file, but only beside a panel that is sound in itself.
    EXPECT_FALSE(Scenes().LoadInto(test.world().activeScene(), scene("refused.json", R"(, {"name": 5})")));
    // Were the panel kept, the load below would reuse it with a counter from the refused file's
    // assets.
    EXPECT_EQ(test.world().templates().rootCount(), 0)
        << "a refused file takes the templates it loaded along";

    ASSERT_TRUE(Scenes().LoadInto(test.world().activeScene(), scene("accepted.json", "")))
        << ::testing::PrintToString(Scenes().problems());
    const Probe* toggle = GameObject::Find("UI/Panel/Toggle")->GetComponent<Probe>();
    ASSERT_TRUE(toggle->counter) << "the template was read again, seeing this file's assets";
    // The same asset as in the scene, not an equal one: the first load's Lives also had the value
    // 3, so the value alone would prove little.
    EXPECT_EQ(toggle->counter.get(), test.world().activeScene().FindAsset<ProbeCounter>("Lives"));
    EXPECT_EQ(toggle->counter->initialValue, 3);
}

// Two problems are expected in order: first the template that cannot be read, then the setting
// that needed it, so the report leads from the cause to the place to correct.
TEST_F(SceneLoaderTest, MissingTemplateRefusesTheFileThatNamesIt) {
    const std::string file = WriteScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe",
        "settings": {"cubeTemplate": {"template": "templates/none.json"}}}]}]})");
    EXPECT_FALSE(Scenes().LoadInto(test.world().activeScene(), file));
    EXPECT_EQ(Scenes().problems(),
              (std::vector<std::string>{
                  "templates/none.json: cannot read the file in " + Scenes().assetFolder().string(),
                  file + ": A: Probe.cubeTemplate: template 'templates/none.json' could not be loaded"}));
}

// One broken file with its expected report. The name becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    const char* text;
    std::vector<const char*> problems; // each a line of the report, in order
};

// Takes the whole loader fixture and adds the parameter, so each broken file gets a new world and
// its own scratch folder.
class SceneLoaderRefusal : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// The expected lines leave out the file's path, which is known only at run time and is put in
// front here.
TEST_P(SceneLoaderRefusal, RefusesWholeFileNamingEachProblem) {
    const BrokenCase& broken = GetParam();
    const std::string file = WriteScene(broken.text);
    Scene& scene = test.world().activeScene();
    // Counts the whole world and not just the scene, so objects left behind elsewhere would show
    // too.
    const std::size_t objectsBefore = test.world().objectCount();

    EXPECT_FALSE(Scenes().LoadInto(scene, file));

    const auto& problems = Scenes().problems();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(problems.size(), broken.problems.size()) << ::testing::PrintToString(problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i], file + ": " + broken.problems[i]);
        EXPECT_TRUE(log.Contains(problems[i]));
    }
    // Nothing of the file may remain, not even the parts that were sound.
    EXPECT_EQ(scene.rootCount(), 0);
    EXPECT_TRUE(scene.assets().empty());
    EXPECT_EQ(test.world().objectCount(), objectsBefore);
}

// Problems within one component are expected in alphabetical order of the setting names, not as
// written: in WrongKinds the palettes come before tint, though the file has them last. In the
// reference case the list entry "." is not reported, as it names the object itself, while ".."
// fails because A has no parent.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, SceneLoaderRefusal,
    ::testing::Values(
        BrokenCase{"NotJson", R"({"objects": [)", {"not valid JSON"}},
        BrokenCase{"UnknownSetting",
                   R"({"objects": [{"name": "A", "children": [{"name": "B",
                       "components": [{"type": "Probe", "settings": {"sped": 2}}]}]}]})",
                   {"A/B: Probe.sped: unknown setting of Probe"}},
        BrokenCase{"EveryBadReferenceReported",
                   R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {
                       "target": "Missing", "peer": "/A", "stack": ["..", "."], "counter": "Nope"}}]}]})",
                   {"A: Probe.counter: no data asset named 'Nope'", "A: Probe.stack[0]: no object at '..'",
                    "A: Probe.target: no object at 'Missing'"}},
        BrokenCase{
            "WrongKinds",
            R"({"objects": [{"name": "A", "layer": "Nowhere", "components": [{"type": "Probe", "settings": {
                       "count": 1.5, "mood": "Happy", "tint": "red", "turn": [0, 0, 0, 0],
                       "palettes": [{"fog": "#FFF", "hue": "x"}]}}]}]})",
            {"A: unknown layer \"Nowhere\"", "A: Probe.count: expected an integer",
             "A: Probe.mood: expected one of Calm, Angry",
             "A: Probe.palettes[0].fog: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"",
             "A: Probe.palettes[0].hue: expected a number",
             "A: Probe.tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"",
             "A: Probe.turn: expected a rotation [x, y, z, w] or {\"euler\": [x, y, z]}"}},
        BrokenCase{"UnknownTypesAndKeys",
                   R"({"assets": [{"type": "Nothing", "name": "X"}], "objects": [{"name": "A", "colour": 1,
                       "components": [{"type": "Rocket"}, {"type": "Probe", "settings": {"peer": "/A"}}]}]})",
                   {"assets[0]: unknown data asset type 'Nothing'", "A: unknown key 'colour'",
                    "A: components[0]: unknown component type 'Rocket'"}},
        BrokenCase{"ComponentMissingOnTarget",
                   R"({"objects": [{"name": "A", "components": [{"type": "Probe", "settings": {"peer": "B"}}],
                       "children": [{"name": "B"}]}]})",
                   {"A: Probe.peer: 'B' has no Probe"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Arrays `levels` deep inside the file's object: the asset list is the second level.
std::string NestedAssets(int levels) {
    // The outer object is level one and each bracket adds one more: 64 gives the object and 63
    // arrays. Needs at least 2, since with 1 there would be no list at all.
    return R"({"assets": )" + std::string(std::size_t(levels - 1), '[') +
           std::string(std::size_t(levels - 1), ']') + "}";
}

// Objects nested through their children, `levels` deep in all (each object and its list are two levels).
std::string NestedChildren(int levels) {
    // The file's object, its list and the innermost object make three levels, and each pass adds
    // two. For 63 that is 30 passes: 3 + 60 = 63. Only odd numbers from 3 come out exact; 64 would
    // give 65.
    std::string text = R"({"objects": [)";
    for (int level = 3; level < levels; level += 2) {
        text += R"({"children": [)";
    }
    text += "{}";
    // Must run exactly as often as the loop above, or the brackets would not match.
    for (int level = 3; level < levels; level += 2) {
        text += "]}";
    }
    return text + "]}";
}

TEST_F(SceneLoaderTest, FilesNestedDeeperThanSixtyFourLevelsAreRefusedUnread) {
    const std::string tooDeep = "nested deeper than 64 levels";
    // Sits on both sides of the limit. At 64 levels the file is read and refused for its content,
    // at 65 for its depth alone, and the very deep one must be refused without exhausting the
    // stack.
    const std::pair<std::string, std::string> cases[] = {
        {NestedAssets(64), R"(assets[0]: an asset needs a "type" and a "name")"},
        {NestedAssets(65), tooDeep},
        {NestedChildren(30001), tooDeep},
    };
    Scene& scene = test.world().activeScene();
    for (const auto& [text, problem] : cases) {
        const std::string file = WriteScene(text);
        EXPECT_FALSE(Scenes().LoadInto(scene, file));
        EXPECT_EQ(Scenes().problems(), (std::vector<std::string>{file + ": " + problem}));
        EXPECT_EQ(scene.rootCount(), 0);
    }
    // The deepest odd number within the limit. It shows that legal nesting through children still
    // loads, as a single root with the others beneath it.
    EXPECT_TRUE(Scenes().LoadInto(scene, WriteScene(NestedChildren(63))));
    EXPECT_EQ(scene.rootCount(), 1);
}

// Damages a good file at random 300 times. It does not predict whether a variant loads, only that
// the outcome is complete: accepted with at least one root, or refused with a reason and nothing
// left over.
TEST_F(SceneLoaderTest, MutatedFilesLoadWholeOrNotAtAll) {
    const std::string valid = ReadAsset("scenes/level.json");
    // Some pieces break the JSON itself; others are valid values that end up where another kind is
    // expected.
    const std::string pieces[] = {
        "{",         "}",  "[",    "]",      ",",     ":",    "\"",
        "null",      "-1", "1e99", "\"..\"", "\"/\"", "true", "{\"template\": \"scenes/level.json\"}",
        "\"Score\"", "0.5"};
    // Templates stay loaded once read, whatever becomes of the file that named them.
    ASSERT_NE(Scenes().LoadTemplate("templates/cube.json"), nullptr);
    // A fixed seed makes every run try the same files, so a failure can be repeated.
    Random::Seed(20261222);
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = valid;
        // The upper bound is exclusive, as the index into pieces below also requires, so a round
        // makes one to three edits.
        for (int edit = Random::Range(1, 4); edit > 0; --edit) {
            // Drawn from the current length, because an earlier edit may have changed it. The
            // position must lie within the text, while erase and substr shorten a length that runs
            // past the end.
            const auto at = static_cast<std::size_t>(Random::Range(0, static_cast<int>(text.size())));
            const auto length = static_cast<std::size_t>(Random::Range(0, 12));
            switch (Random::Range(0, 3)) {
            case 0:
                text.erase(at, length);
                break;
            case 1:
                text.insert(at, pieces[Random::Range(0, static_cast<int>(std::size(pieces)))]);
                break;
            default:
                // Repeats up to eleven characters in place, which can double a key, a bracket or
                // part of a number. substr returns a copy, so inserting into the same string is
                // well defined.
                text.insert(at, text.substr(at, length));
                break;
            }
        }
        Scene& scene = test.world().CreateScene("fuzz" + std::to_string(round));
        // Taken after the scene is made and with the cube template already loaded, so a refused
        // file must bring the count back to exactly this.
        const std::size_t objectsBefore = test.world().objectCount();
        const bool accepted = Scenes().LoadInto(scene, WriteScene(text));
        if (accepted) {
            ++loaded;
            EXPECT_GT(scene.rootCount(), 0) << text;
        } else {
            EXPECT_FALSE(Scenes().problems().empty());
            EXPECT_EQ(scene.rootCount(), 0) << text;
            EXPECT_TRUE(scene.assets().empty()) << text;
            EXPECT_EQ(test.world().objectCount(), objectsBefore) << text;
        }
        // Takes an accepted file's objects out again, so they do not pile up over the rounds.
        test.world().UnloadScene(scene);
        test.Step();
    }
    // Guards the test itself: if every variant were refused, the accepted branch would never have
    // been checked.
    EXPECT_GT(loaded, 0) << "some mutations (inside strings, duplicated values) still make a sound file";
}

} // namespace
