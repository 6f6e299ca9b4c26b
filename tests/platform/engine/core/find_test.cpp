/*
 * Checks which objects and components the searches return, on one small tree with an inactive
 * branch. The fixture builds the tree and gives each object a marker with its own id, so a result
 * can be read as a list of ids. The tests then search downwards, upwards, across the loaded
 * scenes, and by name, path or tag.
 */
#include "platform/engine/core/world.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

struct Marker : engine::Component {
    int id = 0;
};
// Adds nothing but a type: a search for Marker must find it as well, while a search for
// SpecialMarker must pass over plain markers.
struct SpecialMarker : Marker {};

class FindTest : public testing::Test {
protected:
    // root (Marker 1) -> a (inactive, Marker 2) -> b (Marker 3); root -> c (SpecialMarker 4)
    void SetUp() override {
        root.AddComponent<Marker>().id = 1;
        a.AddComponent<Marker>().id = 2;
        b.AddComponent<Marker>().id = 3;
        c.AddComponent<SpecialMarker>().id = 4;
        // This takes b out of the active hierarchy as well, although b's own flag stays on.
        a.SetActive(false);
    }
    engine::TestWorld world;
    // Members are initialised in the order they are declared, so the world must come first and
    // each parent before its children.
    GameObject& root = world.Create("root");
    GameObject& a = world.Create("a", &root.transform());
    GameObject& b = world.Create("b", &a.transform());
    GameObject& c = world.Create("c", &root.transform());
};

// Keeps the order of the result, so comparing ids also checks the order of the search.
std::vector<int> Ids(const std::vector<Marker*>& markers) {
    std::vector<int> ids;
    for (const Marker* marker : markers) {
        ids.push_back(marker->id);
    }
    return ids;
}

TEST_F(FindTest, ChildrenSearchSkipsInactiveUnlessAsked) {
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 4}));
    // The order is depth first: root, then a with its child b, then c.
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>()->id, 4);
    // The search begins at a itself, which is inactive, and b below it is inactive through a.
    EXPECT_EQ(a.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Marker>(true)->id, 2);
}

TEST_F(FindTest, ParentSearchStartsAtSelf) {
    // The SpecialMarker on c counts as a Marker, so the search ends before it reaches root.
    EXPECT_EQ(c.GetComponentInParent<Marker>()->id, 4);
    EXPECT_EQ(b.GetComponentInParent<Marker>()->id, 1) << "b and a are inactive, so the search skips to root";
    EXPECT_EQ(b.GetComponentInParent<Marker>(true)->id, 3);
    EXPECT_EQ(b.GetComponent<SpecialMarker>(), nullptr);
}

TEST_F(FindTest, FindObjectOfTypeSearchesActiveObjectsOfTheLoadedScenesOnly) {
    GameObject& prefab = world.CreateTemplate("template");
    prefab.AddComponent<SpecialMarker>().id = 9;
    EXPECT_EQ(engine::FindObjectOfType<SpecialMarker>()->id, 4);
    // The two active markers are 1 on root and 4 on c. Including inactive objects adds 2 and 3,
    // but not the template's 9.
    EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 4u) << "templates are never found";
    // The template's marker is now the only other SpecialMarker, so finding nothing shows that it
    // is not used as a fallback.
    c.SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<SpecialMarker>(), nullptr);
}

TEST_F(FindTest, FindByNamePathAndTag) {
    c.tag = "Player";
    EXPECT_EQ(GameObject::Find("c"), &c);
    EXPECT_EQ(GameObject::Find("root/c"), &c);
    EXPECT_EQ(GameObject::Find("b"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(root.transform().Find("a/b"), &b.transform()) << "transform paths include inactive children";
    EXPECT_EQ(root.transform().Find("b"), nullptr) << "a bare name means a direct child";
    EXPECT_EQ(GameObject::FindWithTag("Player"), &c);
    // Only root is counted: c has been given another tag, and a and b are inactive.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);
}

} // namespace
