/*
 * Checks that copying an object copies its whole tree, with references inside the tree pointing
 * into the copy and references out of it left alone. Linker components hold such references and
 * hand them to the engine's remap while the copy is made. Other tests change a template between
 * copies, follow the hooks of a copy, and copy by component or at a given pose. Templates
 * themselves never wake, so the hooks recorded here come from copies.
 */
#include "platform/engine/core/object_remap.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/platform/engine/core/hook_recorder.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;

namespace {

// Holds references into its own tree and out of it; the copy must point into the copy for the former.
class Linker : public engine::Component {
public:
    Ref<GameObject> target;
    Ref<engine::Transform> targetTransform;
    // A raw pointer next to the two Ref members, so that remapping is tested for both forms.
    Linker* sibling = nullptr;
    int setting = 0;
    // Records whether target was already set when Awake ran; if Awake came before the references
    // were copied, it would stay false.
    bool awokeWired = false;

protected:
    void Awake() override { awokeWired = target != nullptr; }
    // A reference that is left out here would go on pointing into the template. Apply changes a
    // reference only when its target was copied too, so one to an outside object can be passed in
    // as well.
    void RemapReferences(const engine::ObjectRemap& remap) override {
        remap.Apply(target);
        remap.Apply(targetTransform);
        remap.Apply(sibling);
    }
};

class InstantiateTest : public testing::Test {
protected:
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    engine::TestWorld world;
};

TEST_F(InstantiateTest, CopiesTheTreeAndPointsInternalReferencesIntoTheCopy) {
    GameObject& outside = world.Create("outside");
    GameObject& prefab = world.CreateTemplate("Enemy");
    prefab.tag = "Enemy";
    prefab.layer = 8;
    GameObject& child = world.Create("Eye", &prefab.transform());
    child.transform().SetLocalPosition({1, 2, 3});
    Linker& rootLinker = prefab.AddComponent<Linker>();
    Linker& childLinker = child.AddComponent<Linker>();
    rootLinker.target = child;
    rootLinker.targetTransform = child.transform();
    rootLinker.sibling = &childLinker;
    rootLinker.setting = 5;
    // The one reference that leaves the tree, and so must come through the copy unchanged.
    childLinker.target = outside;
    EXPECT_FALSE(prefab.activeInHierarchy()) << "templates never run";

    GameObject& parent = world.Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& copy = engine::Instantiate(prefab, &parent.transform());

    EXPECT_EQ(copy.name, "Enemy");
    EXPECT_EQ(copy.tag, "Enemy");
    EXPECT_EQ(copy.layer, 8);
    // The template's own active flag is on; it is held inactive only by being a template, so its
    // copy runs at once.
    EXPECT_TRUE(copy.activeInHierarchy());
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copiedChild = copy.transform().GetChild(0)->gameObject();
    // The child keeps its local (1, 2, 3), and the new parent stands at (10, 0, 0), which adds up
    // to (11, 2, 3).
    EXPECT_EQ(copiedChild.transform().position(), engine::Vector3(11, 2, 3));

    Linker* copiedRoot = copy.GetComponent<Linker>();
    Linker* copiedChildLinker = copiedChild.GetComponent<Linker>();
    ASSERT_NE(copiedRoot, nullptr);
    ASSERT_NE(copiedChildLinker, nullptr);
    EXPECT_EQ(copiedRoot->setting, 5);
    EXPECT_EQ(copiedRoot->target, &copiedChild);
    EXPECT_EQ(copiedRoot->targetTransform, &copiedChild.transform());
    EXPECT_EQ(copiedRoot->sibling, copiedChildLinker);
    EXPECT_EQ(copiedChildLinker->target, &outside) << "references out of the tree stay";
    EXPECT_TRUE(copiedRoot->awokeWired) << "Awake runs on a fully wired copy";
    // Remapping must write to the copy's components, not to the ones copied from.
    EXPECT_EQ(rootLinker.target, &child) << "the template is untouched";
}

// The tree under `root` as names, with the Linker targets of each object in brackets, starred when they lie
// inside that tree: "Gate[Left*;](Left[]()Right[]())".
std::string Shape(const GameObject& object, const engine::Transform& root) {
    std::string shape = object.name + "[";
    // A component of another type still adds its ";", so the number and order of components are
    // compared too.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (const auto* linker = dynamic_cast<const Linker*>(&object.componentAt(i))) {
            // A missing target is written as "-", which sets a Linker without a target apart from
            // a component of another type.
            shape += linker->target != nullptr ? linker->target->name : "-";
            shape += linker->target != nullptr && linker->target->transform().IsChildOf(root) ? "*" : "";
        }
        shape += ";";
    }
    shape += "](";
    for (const engine::Transform* child : object.transform().children()) {
        shape += Shape(child->gameObject(), root);
    }
    return shape + ")";
}
// Starts the walk with the object as its own root, against which the targets are then tested.
std::string Shape(const GameObject& root) {
    return Shape(root, root.transform());
}

// A copy is made before the first change and again after each one, so a plan kept from an earlier
// copy would give an outdated shape.
TEST_F(InstantiateTest, CopiesFollowATemplateChangedSinceTheLastCopy) {
    GameObject& prefab = world.CreateTemplate("Gate");
    GameObject& left = world.Create("Left", &prefab.transform());
    GameObject& right = world.Create("Right", &prefab.transform());
    prefab.AddComponent<Linker>().target = left;

    // Each change, then a copy that must have the template's shape, its references into its own tree.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"none", [] {}},
        {"a component added", [&] { right.AddComponent<Linker>().target = right; }},
        {"a child added",
         [&] { world.Create("Bar", &left.transform()).AddComponent<Linker>().target = prefab; }},
        {"children reordered", [&] { right.transform().SetAsFirstSibling(); }},
        {"a component removed", [&] { engine::DestroyImmediate(*prefab.GetComponent<Linker>()); }},
        {"a child removed", [&] { engine::DestroyImmediate(left); }},
    };
    for (const auto& [change, apply] : changes) {
        apply();
        GameObject& copy = engine::Instantiate(prefab);
        // Names are the same in the copy and the template, so the star is what shows a reference
        // still pointing into the template: it would be missing from the copy's shape.
        EXPECT_EQ(Shape(copy), Shape(prefab)) << change;
    }
}

TEST_F(InstantiateTest, CopiesRunTheirOwnLifecycleAndInactiveCopiesWait) {
    GameObject& prefab = world.CreateTemplate("Pickup");
    prefab.AddComponent<HookRecorder>(journal, "p");
    EXPECT_TRUE(journal.empty());

    engine::Instantiate(prefab);
    // Both hooks have run by the time Instantiate returns, with no step of the world in between.
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));

    journal.clear();
    // The copy takes over the template's own inactive flag, so Awake has to wait for the SetActive
    // below.
    prefab.SetActive(false);
    GameObject& dormant = engine::Instantiate(prefab);
    EXPECT_TRUE(journal.empty());
    dormant.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));
}

TEST_F(InstantiateTest, InstantiateByComponentReturnsTheCopiedComponentAtAPose) {
    GameObject& prefab = world.CreateTemplate("Marker");
    prefab.AddComponent<Linker>();
    // With two components of the same type, returning the first Linker of the copy would give a
    // setting of 0 instead of 9.
    Linker& second = prefab.AddComponent<Linker>();
    second.setting = 9;
    Linker& copy = engine::Instantiate(second);
    EXPECT_EQ(copy.setting, 9);
    EXPECT_NE(&copy.gameObject(), &prefab);

    GameObject& placed =
        engine::Instantiate(prefab, engine::Vector3(0, 5, 0), engine::Quaternion::Euler(0, 90, 0), nullptr);
    EXPECT_EQ(placed.transform().position(), engine::Vector3(0, 5, 0));
    // A quarter turn about the y axis brings the forward direction onto +x.
    EXPECT_NEAR(placed.transform().forward().x, 1.0f, 1e-5f);
}

} // namespace
